#include "shell/shell_state.h"

#include "dialogs/dialog_host.h"
#include "shell/help_entry.h"

namespace shell {

ShellState& Shell() {
  static ShellState state;
  return state;
}

namespace {

HWND MainWindow() { return Shell().mainWindow; }

void ShowHelp(HWND dialog, DWORD helpContext) {
  HelpCall(dialog, Shell().helpFileName.c_str(), HELP_CONTEXT, helpContext);
}

// Whatever uses the shell's state has its dialogs centred on the main window and their help
// shown from the shell's help file: the connection is made as the state comes to be.
[[maybe_unused]] const bool dialogsConnected = (dialogs::SetDialogHost({MainWindow, ShowHelp}), true);

}  // namespace

}  // namespace shell
