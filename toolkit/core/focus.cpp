// The input focus and the mouse capture.
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/window_internal.h"
#include "toolkit/core/kit_state.h"

namespace {

// Walks up the parent chain starting at the child itself, so a window counts as its own
// descendant.
bool IsDescendant(HWND child, HWND ancestor) {
  for (Window* w = FindWindowRecord(child); w != nullptr; w = FindWindowRecord(w->parent))
    if (w->handle == ancestor) return true;
  return false;
}

}  // namespace

// A handle whose window no longer exists reads as 0. SetFocus depends on the same check in
// GetFocus to avoid messaging a window that is gone.
HWND GetCapture() { return FindWindowRecord(Kit().session.capture) != nullptr ? Kit().session.capture : 0; }

HWND GetFocus() { return FindWindowRecord(Kit().session.focus) != nullptr ? Kit().session.focus : 0; }

HWND SetFocus(HWND hwnd) {
  HWND old = GetFocus();
  if (hwnd == old) return old;
  if (hwnd != 0) {
    Window* w = FindWindowRecord(hwnd);
    // A refused window leaves the focus where it was.
    if (w == nullptr || !IsReallyEnabled(*w)) return 0;
  }
  // The new focus is stored before the old window hears of its loss, so its handler already sees
  // the change.
  Kit().session.focus = hwnd;
  if (old != 0) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
  Window* w = FindWindowRecord(hwnd);
  // The WM_KILLFOCUS handler may have moved the focus again or destroyed the window; then
  // WM_SETFOCUS is not sent.
  if (Kit().session.focus == hwnd && w != nullptr) {
    if (Window* p = FindWindowRecord(w->parent); p != nullptr && p->isDialog) p->dialog.lastFocus = hwnd;
    SendMessage(hwnd, WM_SETFOCUS, old, 0);
  }
  MarkScreenDirty();
  return old;
}

void FocusLost(HWND hwnd) {
  if (Kit().session.focus != 0 && IsDescendant(Kit().session.focus, hwnd)) {
    HWND old = Kit().session.focus;
    // Cleared first, so GetFocus gives 0 during the handler. A window being destroyed gets no
    // message.
    Kit().session.focus = 0;
    if (Window* w = FindWindowRecord(old); w != nullptr && !w->destroying) SendMessage(old, WM_KILLFOCUS, 0, 0);
  }
  if (Kit().session.capture != 0 && IsDescendant(Kit().session.capture, hwnd)) Kit().session.capture = 0;
}

HWND SetCapture(HWND hwnd) {
  HWND old = Kit().session.capture;
  Kit().session.capture = hwnd;
  return old;
}

void ReleaseCapture() { Kit().session.capture = 0; }

