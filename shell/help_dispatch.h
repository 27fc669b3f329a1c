// Help from the main window: the Help menu, F1 on menu items and titles, F1 in dialogs.
#pragma once

#include "toolkit/core/types.h"

namespace shell {

// The message-filter hook: F1 in a dialog asks that dialog for help.
LRESULT MAINHOOKPROC(int code, WPARAM wParam, LPARAM lParam);
void InstallMainHook();
void RemoveMainHook();

// Runs a command of the Help menu (IDM_HELP_TITLE to IDM_HELP_INDEX); false for any other number.
bool RunHelpMenuCommand(HWND window, WPARAM command);

// A command that arrives while F1 asked for help: gives its help instead. False when no help
// was asked, so the command runs.
bool AnswerHelpRequest(HWND window, WPARAM command);

// The menu F1 detection of the main window procedure.
void RememberMenuSelection(WPARAM item, LPARAM flagsAndMenu);
void CheckMenuIdle(HWND window, WPARAM reason);
void AnswerMenuHelp(HWND window);

// The help-request flag, and a reset of the flag and the remembered selection (for tests).
bool HelpRequested();
void ResetHelpDispatch();

}  // namespace shell
