/*
 * Directs the main window's messages: commands go to RunMenuCommand, menu tracking and help
 * requests to the help dispatch. The message hook is installed on creation and removed on closing.
 */
#include "shell/main_window.h"

#include "shell/commands.h"
#include "dialogs/help_request.h"
#include "shell/help_dispatch.h"
#include "shell/help_entry.h"
#include "shell/shell_build.h"
#include "shell/shell_state.h"
#include "toolkit/core/kit.h"

namespace shell {
namespace {

void SetHelpFileName() {
  Shell().helpFileName.Assign(CurrentShellBuild().helpFileName);
}

void CloseMainWindow(HWND window) {
  // Tested before the handle is cleared below; closing any other window of this procedure does not
  // end the message loop.
  if (window == Shell().mainWindow) PostQuitMessage(0);
  RemoveMainHook();
  // Sent while the window still exists, since it is the call's owner.
  HelpCall(window, nullptr, HELP_QUIT, 0);
  Shell().mainWindow = 0;
  DestroyWindow(window);
}

}  // namespace

LRESULT WNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      InstallMainHook();
      return 0;
    case WM_SETFOCUS:
      // Gaining the focus puts the build's help file name back.
      SetHelpFileName();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      // The empty paint marks the window as drawn; without it WM_PAINT would keep coming.
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_CLOSE:
      CloseMainWindow(window);
      return 0;
    case WM_COMMAND:
      return RunMenuCommand(window, wParam) ? 0 : DefWindowProc(window, message, wParam, lParam);
    case WM_DESTROY:
    case WM_MOVE:
    case WM_SIZE:
      return 0;
    case WM_MENUSELECT:
      RememberMenuSelection(wParam, lParam);
      return 0;
    case WM_ENTERIDLE:
      CheckMenuIdle(window, wParam);
      return 0;
    case dialogs::WM_HELPREQUEST:
      AnswerMenuHelp(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace shell
