// The one dialog procedure body that every settings dialog runs over its own description.
#pragma once

#include "dialogs/dialog_table.h"
#include "toolkit/core/types.h"

namespace dialogs {

// Answers the initialise, command, close and help-request messages of the described dialog
// with 1 (edit notifications other than focus changes with 0) and every other message with 0.
BOOL DialogProcedure(const DialogDescription& dialog, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace dialogs
