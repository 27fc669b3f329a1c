/*
 * Creates the main window, runs the message loop until the quit message and hands back the quit
 * code. The class name and instance go into the shared shell state first, since creating the
 * window and loading a failure text read them from there. The options are reset before the command
 * line's file name is put in them, and the menu checks are updated once a named control file has
 * been read.
 */
#include "shell/shell_main.h"

#include <cstddef>
#include <cstdint>

#include "settings/control_reader.h"
#include "settings/option_set.h"
#include "shell/file_dialogs.h"
#include "shell/help_dispatch.h"
#include "shell/main_window.h"
#include "shell/menu_checks.h"
#include "shell/shell_build.h"
#include "shell/shell_state.h"
#include "toolkit/core/kit.h"

namespace shell {
namespace {

constexpr std::size_t kNameCharacters = 30;

void ShowStartFailure(UINT stringId) {
  LoadString(Shell().instance, stringId, Shell().messageText, sizeof Shell().messageText);
  MessageBox(0, Shell().messageText, nullptr, MB_ICONEXCLAMATION);
}

}  // namespace

int ShellMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show) {
  const ShellBuild& build = CurrentShellBuild();
  Shell().className = build.className;
  Shell().instance = instance;

  if (previous == 0 && RegisterMainClass() != 0) {
    ShowStartFailure(1);
    return -1;
  }

  Shell().mainWindow = CreateWindow(Shell().className.c_str(), build.title, build.windowStyle, CW_USEDEFAULT, 0,
                                       CW_USEDEFAULT, 0, 0, 0, instance, nullptr);
  if (Shell().mainWindow == 0) {
    ShowStartFailure(2);
    return 2;
  }
  const HWND window = Shell().mainWindow;

  // A zero result from the box ends the program with status 0, before the message loop is entered.
  if (build.aboutAtStart && DialogBox(instance, "ABOUT", window, ABOUTMSGPROC) == 0) {
    RemoveMainHook();
    DestroyWindow(window);
    Shell().mainWindow = 0;
    return 0;
  }

  ShowWindow(window, show);
  // Showing a window activates it; where the kit leaves the focus nowhere, it goes to the window.
  if (GetFocus() == 0) SetFocus(window);
  settings::ResetOptions();
  // A null command line counts as an empty one, which leaves no control file to load.
  settings::optionSet.openName.Assign(commandLine != nullptr ? commandLine : "", kNameCharacters);
  settings::optionSet.saveName.Assign(settings::optionSet.openName.c_str(), kNameCharacters);
  if (!settings::optionSet.openName.Empty()) settings::LoadControlFile(window);
  UpdateParsingChecks(window);
  UpdateMessageChecks(window);
  UpdateReportChecks(window);

  MSG message{};
  while (GetMessage(&message, 0, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  // The window may already be gone when the loop ends; only one that still exists is unhooked and
  // destroyed here.
  if (IsWindow(window)) {
    RemoveMainHook();
    DestroyWindow(window);
    Shell().mainWindow = 0;
  }
  UnregisterMainClass();
  // The quit code is cut to its low 16 bits and read as signed, so 65535 comes back as -1.
  return static_cast<std::int16_t>(message.wParam);
}

}  // namespace shell
