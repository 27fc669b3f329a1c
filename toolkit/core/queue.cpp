// The message queue: posting, sending, getting, translating and dispatching, and quitting.
#include <deque>

#include "toolkit/core/build.h"
#include "toolkit/core/driver.h"
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_internal.h"

namespace {

std::deque<MSG> queue;
bool quitPending = false;
int quitCode = 0;
unsigned long inputWaits = 0;

}  // namespace

void PostInput(const MSG& m) { queue.push_back(m); }

unsigned long InputWaits() { return inputWaits; }

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QUIT) {
    PostQuitMessage(static_cast<std::int16_t>(wParam));
    return TRUE;
  }
  if (hwnd != 0 && FindWindowRecord(hwnd) == nullptr) return FALSE;
  MSG m{hwnd, message, wParam, lParam, 0, {0, 0}};
  queue.push_back(m);
  return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr || w->proc == nullptr) return 0;
  return w->proc(hwnd, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  quitPending = true;
  quitCode = exitCode;
}

BOOL GetMessageIdle(MSG* msg, void (*idle)(void*), void* context) {
  for (;;) {
    while (!queue.empty()) {
      MSG m = queue.front();
      queue.pop_front();
      if (m.hwnd != 0 && FindWindowRecord(m.hwnd) == nullptr) continue;
      *msg = m;
      return TRUE;
    }
    if (quitPending) {
      quitPending = false;
      *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(quitCode), 0, 0, {0, 0}};
      return FALSE;
    }
    if (idle != nullptr) {
      idle(context);
      if (!queue.empty() || quitPending) continue;
    }
    ComposeScreen();
    ++inputWaits;
    if (CurrentDriver() == nullptr || !CurrentDriver()->WaitForInput()) PostQuitMessage(0);
  }
}

BOOL GetMessage(MSG* msg, HWND, UINT, UINT) { return GetMessageIdle(msg, nullptr, nullptr); }

BOOL PeekMessage(MSG* msg, HWND, UINT, UINT, UINT remove) {
  if (queue.empty()) return FALSE;
  *msg = queue.front();
  if (remove == PM_REMOVE) queue.pop_front();
  return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr || msg->message != WM_KEYDOWN) return FALSE;
  const BuildDescription& b = CurrentBuild();
  bool shift = b.keys.shift != 0 && GetKeyState(b.keys.shift) < 0;
  int c = b.charOfKey(msg->wParam, shift);
  if (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || msg->wParam == VK_BACK || msg->wParam == VK_TAB)
    c = msg->wParam;
  if (c == 0) return FALSE;
  MSG m{msg->hwnd, WM_CHAR, static_cast<WPARAM>(c), msg->lParam, 0, msg->pt};
  queue.push_front(m);
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (msg == nullptr || msg->hwnd == 0) return 0;
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void DestroyAllWindows();

void KitReset() {
  DestroyAllWindows();
  queue.clear();
  quitPending = false;
  quitCode = 0;
  ResetInput();
  ResetFocus();
  ResetHooks();
  MarkScreenDirty();
}
