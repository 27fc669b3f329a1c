// Writing the settings record as a control file.
#pragma once

#include <cstdio>

#include "settings/switch_table.h"
#include "toolkit/core/types.h"

namespace settings {

// The first file of a run: switches only; its source files go to the second.
inline constexpr const char* kRunSwitchFile = "$VANTO1$.tmp";
inline constexpr const char* kRunSourceFile = "$VANTO2$.tmp";

// Writes the file named by saveName (for a run, the two run files), then sets openName; false
// (the problem reported to the user) when the file could not be completely written.
bool SaveControlFile(HWND owner);

// Writes the lines of the table entries that belong to one place, in table order.
void WriteControlLines(std::FILE* out, WritePlace place, HWND owner);

// Writes everything a user's control file holds: switches, "@" lines, source files.
void WriteControlText(std::FILE* out, HWND owner);

}  // namespace settings
