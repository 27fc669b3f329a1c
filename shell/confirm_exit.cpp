/*
 * Asks for confirmation and posts WM_QUIT only on Yes; after any other answer the application
 * simply keeps running.
 */
#include "shell/main_window.h"
#include "shell/shell_build.h"
#include "toolkit/core/kit.h"

namespace shell {

void ConfirmExit(HWND window) {
  const int answer = MessageBox(window, "Are you sure you wish to exit this application?", "Exit",
                                CurrentShellBuild().exitBoxStyle);
  if (answer == IDYES) PostMessage(window, WM_QUIT, 0, 0);
}

}  // namespace shell
