// What the dialogs ask of the program that shows them: the window they centre on and the help
// call of their Help button. The shell connects both; the dialogs know nothing of the shell.
#pragma once

#include "toolkit/core/types.h"

namespace dialogs {

struct DialogHost {
  HWND (*mainWindow)() = nullptr;                              // 0 (or no function): none
  void (*showHelp)(HWND dialog, DWORD helpContext) = nullptr;  // no function: no help
};

// Connects the dialogs to their program; a default DialogHost disconnects them.
void SetDialogHost(const DialogHost& host);
const DialogHost& CurrentDialogHost();

}  // namespace dialogs
