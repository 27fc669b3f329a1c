// The shell's program-wide state: one instance for the life of the program.
#pragma once

#include "settings/fixed_text.h"
#include "toolkit/core/types.h"
#include "toolkit/core/window_api.h"

namespace shell {

struct ShellState {
  HINSTANCE instance = 0;
  HWND mainWindow = 0;          // 0 before creation and after the main window has closed
  settings::FixedText<8> className;       // "VANTOdos" or "VANTOwin": class, menu and icon name
  char messageText[128] = {};   // a start-up failure message loaded from the string table
  settings::FixedText<13> helpFileName;   // empty until the main window first has the focus
  // F1 help on menus and dialogs: a request waiting for the next command, the item highlighted
  // last, and the message-filter hook while it is installed.
  bool helpRequested = false;
  WPARAM menuSelection = 0;
  HOOKPROC previousHook = nullptr;
  bool hookInstalled = false;
};

ShellState& Shell();

}  // namespace shell
