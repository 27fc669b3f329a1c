// The input focus and the mouse capture.
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/window_internal.h"

namespace {

HWND focus = 0;
HWND capture = 0;

bool IsDescendant(HWND child, HWND ancestor) {
  for (Window* w = FindWindowRecord(child); w != nullptr; w = FindWindowRecord(w->parent))
    if (w->handle == ancestor) return true;
  return false;
}

}  // namespace

HWND GetCapture() { return FindWindowRecord(capture) != nullptr ? capture : 0; }

void ResetFocus() {
  focus = 0;
  capture = 0;
}

HWND GetFocus() { return FindWindowRecord(focus) != nullptr ? focus : 0; }

HWND SetFocus(HWND hwnd) {
  HWND old = GetFocus();
  if (hwnd == old) return old;
  if (hwnd != 0) {
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr || !IsReallyEnabled(*w)) return 0;
  }
  focus = hwnd;
  if (old != 0) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
  Window* w = FindWindowRecord(hwnd);
  if (focus == hwnd && w != nullptr) {
    if (Window* p = FindWindowRecord(w->parent); p != nullptr && p->isDialog) p->dialog.lastFocus = hwnd;
    SendMessage(hwnd, WM_SETFOCUS, old, 0);
  }
  MarkScreenDirty();
  return old;
}

void FocusLost(HWND hwnd) {
  if (focus != 0 && IsDescendant(focus, hwnd)) {
    HWND old = focus;
    focus = 0;
    if (Window* w = FindWindowRecord(old); w != nullptr && !w->destroying) SendMessage(old, WM_KILLFOCUS, 0, 0);
  }
  if (capture != 0 && IsDescendant(capture, hwnd)) capture = 0;
}

HWND SetCapture(HWND hwnd) {
  HWND old = capture;
  capture = hwnd;
  return old;
}

void ReleaseCapture() { capture = 0; }

