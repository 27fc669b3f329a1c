// A window's rectangle and its client area, both in screen coordinates.
#pragma once

#include "toolkit/core/types.h"
#include "toolkit/core/window_api.h"

// The whole window on the screen; empty for a window that does not exist.
inline RECT WindowRectOf(HWND hwnd) {
  RECT r{0, 0, 0, 0};
  GetWindowRect(hwnd, &r);
  return r;
}

// The client area on the screen; empty for a window that does not exist.
inline RECT ClientOnScreen(HWND hwnd) {
  RECT c{0, 0, 0, 0};
  GetClientRect(hwnd, &c);
  POINT p{0, 0};
  ClientToScreen(hwnd, &p);
  return {p.x, p.y, p.x + c.right, p.y + c.bottom};
}
