/*
 * Registers and removes the main window's class. The instance and class name come from the shell
 * state and must be set first and stay the same until the class is removed.
 */
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "toolkit/core/kit.h"

namespace shell {

int RegisterMainClass() {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = WNDPROC;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = Shell().instance;
  wc.hIcon = LoadIcon(Shell().instance, Shell().className.c_str());
  wc.hCursor = 0;
  wc.hbrBackground = CreateSolidBrush(RGB(128, 128, 128));
  wc.lpszMenuName = Shell().className.c_str();
  wc.lpszClassName = Shell().className.c_str();
  if (!RegisterClass(&wc)) {
    // No class took the brush over, so it is deleted here.
    DeleteObject(wc.hbrBackground);
    return -1;
  }
  return 0;
}

void UnregisterMainClass() {
  WNDCLASS wc{};
  // The brush is fetched while the class is still registered.
  if (GetClassInfo(Shell().instance, Shell().className.c_str(), &wc)) DeleteObject(wc.hbrBackground);
  UnregisterClass(Shell().className.c_str(), Shell().instance);
}

}  // namespace shell
