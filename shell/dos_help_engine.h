// The terminal build's help engine: the help viewer.
#pragma once

#include "toolkit/core/types.h"

namespace shell {

BOOL DosHelpEngine(HWND owner, const char* file, WORD command, LPARAM datum);

}  // namespace shell
