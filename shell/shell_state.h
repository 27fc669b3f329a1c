// The shell's program-wide state, in one record behind one accessor: what the program attached
// (its build and help engine, kept by a reset) and what a session made (the main window, the help
// dispatch, Save As's name, recorded help calls, the desktop Run windows; one assignment clears it).
#pragma once

#include <map>
#include <vector>

#include "settings/fixed_text.h"
#include "settings/option_set.h"
#include "shell/help_entry.h"
#include "toolkit/core/types.h"
#include "toolkit/core/window_api.h"

namespace shell {

struct ShellBuild;
struct ToolRun;  // a desktop Run in progress (shell/win_run_window.cpp)

struct ShellAttachments {
  const ShellBuild* build = nullptr;
  HelpEngine helpEngine = nullptr;  // none: help calls are recorded
};

struct ShellSession {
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
  // The name Save As was confirmed with; it becomes the settings' file name only once the file
  // is saved under it.
  settings::NameText saveAsChosenName;
  // The help calls made while no help engine was installed, oldest first.
  std::vector<RecordedHelpCall> recordedHelpCalls;
  // The desktop Runs whose windows are open, and how many windows were opened (each opens a
  // little further down and right).
  std::map<HWND, ToolRun*> runWindows;
  int runWindowsOpened = 0;
};

struct ShellState {
  ShellAttachments attached;
  ShellSession session;
};

ShellState& Shell();

}  // namespace shell
