// The message queue: posting, sending, getting, translating and dispatching, and quitting.
#include <cstdint>
#include <deque>

#include "toolkit/core/build.h"
#include "toolkit/core/driver.h"
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_internal.h"
#include "toolkit/core/kit_state.h"

// Feeds the program from one queue in the session. PostInput and PostMessage append to it and
// GetMessageIdle takes from the front; once it is empty, a pending quit comes next, then the idle
// callback, then drawing and waiting for input. A fetched key press can go through
// TranslateMessage, which puts its character at the front, and DispatchMessage calls the window's
// procedure. Quitting is a flag and not a queued message, so messages already waiting are
// delivered first.
void PostInput(const MSG& m) { Kit().session.queue.push_back(m); }

unsigned long InputWaits() { return Kit().session.inputWaits; }

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QUIT) {
    // The cast reads the exit code as a signed 16-bit number, so 0xFFFF becomes -1.
    PostQuitMessage(static_cast<std::int16_t>(wParam));
    return TRUE;
  }
  if (hwnd != 0 && FindWindowRecord(hwnd) == nullptr) return FALSE;
  MSG m{hwnd, message, wParam, lParam, 0, {0, 0}};
  Kit().session.queue.push_back(m);
  return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr || w->proc == nullptr) return 0;
  return w->proc(hwnd, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  Kit().session.quitPending = true;
  Kit().session.quitCode = exitCode;
}

BOOL GetMessageIdle(MSG* msg, void (*idle)(void*), void* context) {
  for (;;) {
    while (!Kit().session.queue.empty()) {
      MSG m = Kit().session.queue.front();
      Kit().session.queue.pop_front();
      // The window may have been destroyed after the message was posted; such messages are dropped
      // here.
      if (m.hwnd != 0 && FindWindowRecord(m.hwnd) == nullptr) continue;
      *msg = m;
      return TRUE;
    }
    if (Kit().session.quitPending) {
      // The flag is cleared as the quit is reported, so only one loop sees it; a nested loop has
      // to post it again for the loop outside.
      Kit().session.quitPending = false;
      *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(Kit().session.quitCode), 0, 0, {0, 0}};
      return FALSE;
    }
    if (idle != nullptr) {
      idle(context);
      // The callback may have posted something, so the queue is checked again before a wait that
      // could otherwise hold the message back.
      if (!Kit().session.queue.empty() || Kit().session.quitPending) continue;
    }
    // Drawing waits until the queue is empty, so a burst of messages costs one frame.
    ComposeScreen();
    ++Kit().session.inputWaits;
    // With no driver or no more input the loop ends with exit code 0 instead of spinning.
    if (CurrentDriver() == nullptr || !CurrentDriver()->WaitForInput()) PostQuitMessage(0);
  }
}

BOOL GetMessage(MSG* msg, HWND, UINT, UINT) { return GetMessageIdle(msg, nullptr, nullptr); }

BOOL PeekMessage(MSG* msg, HWND, UINT, UINT, UINT remove) {
  if (Kit().session.queue.empty()) return FALSE;
  *msg = Kit().session.queue.front();
  if (remove == PM_REMOVE) Kit().session.queue.pop_front();
  return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr || msg->message != WM_KEYDOWN) return FALSE;
  const BuildDescription& b = CurrentBuild();
  bool shift = b.keys.shift != 0 && GetKeyState(b.keys.shift) < 0;
  int c = b.charOfKey(msg->wParam, shift);
  // These four keys give their own key code as the character, whatever the build's table says.
  if (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || msg->wParam == VK_BACK || msg->wParam == VK_TAB)
    c = msg->wParam;
  if (c == 0) return FALSE;
  MSG m{msg->hwnd, WM_CHAR, static_cast<WPARAM>(c), msg->lParam, 0, msg->pt};
  // Placed at the front so that the character arrives before keys already waiting, which keeps
  // typing in order.
  Kit().session.queue.push_front(m);
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (msg == nullptr || msg->hwnd == 0) return 0;
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void DestroyAllWindows();

// Every window goes (each told as it is destroyed), then the whole session starts afresh; what the
// program attached stays.
void KitReset() {
  DestroyAllWindows();
  Kit().session = KitSession{};
}
