// A dialog's answer to a help request.
#pragma once

#include "toolkit/core/types.h"

namespace dialogs {

// Shows the help topic of the context number for the dialog, through the help call the dialog host connects.
void ShowDialogHelp(HWND dialog, DWORD helpContext);

}  // namespace dialogs
