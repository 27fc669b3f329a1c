// The settings core's message boxes.
#pragma once

#include <cstdint>

#include "toolkit/core/types.h"

inline constexpr const char* kFileOpenFailed = "File could not be opened";
inline constexpr const char* kFileCloseFailed = "File could not be closed";

// Shows an "Error" box with the stop icon: the text immediately followed by the number.
void ReportError(HWND owner, const char* text, std::int16_t number);

// Shows an "Error" box with the stop icon and the text alone.
void ReportSwitchProblem(HWND owner, const char* text);

// Shows an "EXCLAIM" box with the exclamation icon: a file could not be opened or closed.
void ReportFileProblem(HWND owner, const char* text);
