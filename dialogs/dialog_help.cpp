#include "dialogs/dialog_help.h"

#include "shell/help_entry.h"
#include "shell/shell_state.h"

void ShowDialogHelp(HWND dialog, DWORD helpContext) {
  HelpCall(dialog, shellState.helpFileName.c_str(), HELP_CONTEXT, helpContext);
}
