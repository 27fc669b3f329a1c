// A dialog's answer to a help request.
#pragma once

#include "toolkit/core/types.h"

// Shows the help topic of the context number for the dialog, through the shell's help call.
void ShowDialogHelp(HWND dialog, DWORD helpContext);
