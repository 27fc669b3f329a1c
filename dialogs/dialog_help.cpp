#include "dialogs/dialog_help.h"

#include "dialogs/dialog_host.h"

void ShowDialogHelp(HWND dialog, DWORD helpContext) {
  if (const DialogHost& host = CurrentDialogHost(); host.showHelp != nullptr) host.showHelp(dialog, helpContext);
}
