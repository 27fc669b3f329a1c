#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "toolkit/core/kit.h"

int RegisterMainClass() {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = shell::WNDPROC;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = shellState.instance;
  wc.hIcon = LoadIcon(shellState.instance, shellState.className.c_str());
  wc.hCursor = 0;
  wc.hbrBackground = CreateSolidBrush(RGB(128, 128, 128));
  wc.lpszMenuName = shellState.className.c_str();
  wc.lpszClassName = shellState.className.c_str();
  if (!RegisterClass(&wc)) {
    DeleteObject(wc.hbrBackground);
    return -1;
  }
  return 0;
}

void UnregisterMainClass() {
  WNDCLASS wc{};
  if (GetClassInfo(shellState.instance, shellState.className.c_str(), &wc)) DeleteObject(wc.hbrBackground);
  UnregisterClass(shellState.className.c_str(), shellState.instance);
}
