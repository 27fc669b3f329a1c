// The menu commands of the main window, as one table.
#pragma once

#include "toolkit/core/types.h"

namespace shell {

// Carries out (or, after F1 in a menu, gives help for) a menu command; false for a number that
// is no menu command.
bool RunMenuCommand(HWND window, WPARAM command);

}  // namespace shell
