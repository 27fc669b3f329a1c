// Reading a control file into the settings record, for the front end: the core and its entry
// points whose problems are shown in message boxes (the settings library).
#pragma once

#include <cstdio>

#include "settings/control_reader_core.h"
#include "toolkit/core/types.h"

namespace settings {

int LoadControlFile(HWND owner);
bool ReadControlFile(HWND owner, const char* path);
void ReadControlStream(HWND owner, std::FILE* file);

}  // namespace settings
