// The main window: its class, its procedure and the exit question.
#pragma once

#include "toolkit/core/types.h"

namespace shell {

// Registers the main window class: 0, or -1 when the kit refuses it.
int RegisterMainClass();
// Deletes the class's background brush and unregisters the class.
void UnregisterMainClass();

// The main window procedure. It keeps its exported name; the shell namespace keeps it apart from the
// kit's window-procedure type of the same name.
LRESULT WNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The Exit command: asks, and on Yes ends the message loop at once.
void ConfirmExit(HWND window);

}  // namespace shell
