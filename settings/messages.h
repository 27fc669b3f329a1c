// The settings core's problem texts and how they are put together.
#pragma once

#include <cstdint>

#include "settings/problem_sink.h"

namespace settings {

inline constexpr const char* kFileOpenFailed = "File could not be opened";
inline constexpr const char* kFileCloseFailed = "File could not be closed";

// Reports an error: the text immediately followed by the number.
void ReportError(ProblemSink& problems, const char* text, std::int16_t number);

// Reports an error with the text alone.
void ReportSwitchProblem(ProblemSink& problems, const char* text);

// Reports that a file could not be opened or closed.
void ReportFileProblem(ProblemSink& problems, const char* text);

}  // namespace settings
