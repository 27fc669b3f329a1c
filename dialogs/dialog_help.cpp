/*
 * Forwards a help request to the dialog host, doing nothing without a help function.
 */
#include "dialogs/dialog_help.h"

#include "dialogs/dialog_host.h"

namespace dialogs {

void ShowDialogHelp(HWND dialog, DWORD helpContext) {
  if (const DialogHost& host = CurrentDialogHost(); host.showHelp != nullptr) host.showHelp(dialog, helpContext);
}

}  // namespace dialogs
