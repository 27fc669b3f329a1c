// The message queue, sending and dispatching, keyboard state, focus, input from the driver,
// the message-filter hook and the default window procedure.
#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "toolkit/core/build.h"
#include "toolkit/core/driver.h"
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_internal.h"

namespace {

std::deque<MSG> queue;
bool quitPending = false;
int quitCode = 0;
std::vector<bool> keysDown(0x10000, false);
std::vector<WPARAM> heldKeys;
HWND focus = 0;
HWND capture = 0;
std::vector<HOOKPROC> filterHooks;
Driver* driver = nullptr;
int beeps = 0;
int modalDepth = 0;

HWND InputTarget() {
  if (FindWindowRecord(focus) != nullptr) return focus;
  return GetActiveWindow();
}

bool IsDescendant(HWND child, HWND ancestor) {
  for (Window* w = FindWindowRecord(child); w != nullptr; w = FindWindowRecord(w->parent))
    if (w->handle == ancestor) return true;
  return false;
}

}  // namespace

Driver* CurrentDriver() { return driver; }
void AttachDriver(Driver* d) { driver = d; }

int ModalDepth() { return modalDepth; }
void EnterModal() { ++modalDepth; }
void LeaveModal() { --modalDepth; }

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
    if (driver == nullptr || !driver->WaitForInput()) PostQuitMessage(0);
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

int GetKeyState(int key) {
  if (key < 0 || key > 0xFFFF) return 0;
  return keysDown[static_cast<size_t>(key)] ? -128 : 0;
}

// Input from the driver.

void KitKeyDown(WPARAM key) {
  keysDown[key] = true;
  heldKeys.push_back(key);
  HWND target = InputTarget();
  UINT message = key == CurrentBuild().keys.f10 ? WM_SYSKEYDOWN : WM_KEYDOWN;
  MSG m{target, message, key, 1, 0, {0, 0}};
  queue.push_back(m);
}

void KitKeyUp(WPARAM key) {
  keysDown[key] = false;
  std::erase(heldKeys, key);
  HWND target = InputTarget();
  UINT message = key == CurrentBuild().keys.f10 ? WM_SYSKEYUP : WM_KEYUP;
  MSG m{target, message, key, static_cast<LPARAM>(0xC0000001u), 0, {0, 0}};
  queue.push_back(m);
}

void KitReleaseKeys() {
  std::vector<WPARAM> held = heldKeys;
  for (WPARAM k : held) KitKeyUp(k);
}

void KitChar(int character) {
  MSG m{InputTarget(), WM_CHAR, static_cast<WPARAM>(character & 0xFF), 1, 0, {0, 0}};
  queue.push_back(m);
}

void KitAltChar(int character) {
  MSG m{InputTarget(), WM_SYSCHAR, static_cast<WPARAM>(character & 0xFF), static_cast<LPARAM>(0x20000001), 0, {0, 0}};
  queue.push_back(m);
}

void KitMouse(UINT message, int x, int y) {
  POINT pt{x, y};
  HWND target = FindWindowRecord(capture) != nullptr ? capture : WindowFromPoint(pt);
  Window* w = FindWindowRecord(target);
  MSG m{target, message, 0, 0, 0, pt};
  if (w == nullptr) {
    m.hwnd = 0;
    queue.push_back(m);  // menu tracking still sees a click beside every window
    return;
  }
  // Disabled windows (an owner under a modal dialog, a disabled control) take no clicks.
  if (capture == 0 && !IsReallyEnabled(*w)) return;
  RECT c = ScreenClientRect(*w);
  if (capture == 0 && !PointInRect(c, x, y)) {
    if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK) return;
    Surface* s = CurrentSurface();
    WPARAM hit = s != nullptr ? s->NonClientHit(target, x, y) : HTNOWHERE;
    m.message = WM_NCLBUTTONDOWN;
    m.wParam = hit;
    m.lParam = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
  } else {
    m.lParam = MAKELPARAM(static_cast<WORD>(static_cast<std::int16_t>(x - c.left)),
                          static_cast<WORD>(static_cast<std::int16_t>(y - c.top)));
  }
  queue.push_back(m);
}

// Focus and capture.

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
  if (focus == hwnd && hwnd != 0) {
    Window* w = FindWindowRecord(hwnd);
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

// The message-filter hook.

HOOKPROC SetWindowsHook(int hook, HOOKPROC proc) {
  if (hook != CurrentBuild().messageFilterHook || proc == nullptr) return nullptr;
  HOOKPROC before = filterHooks.empty() ? nullptr : filterHooks.back();
  filterHooks.push_back(proc);
  return before;
}

BOOL UnhookWindowsHook(int hook, HOOKPROC proc) {
  if (hook != CurrentBuild().messageFilterHook) return FALSE;
  auto it = std::find(filterHooks.begin(), filterHooks.end(), proc);
  if (it == filterHooks.end()) return FALSE;
  filterHooks.erase(it);
  return TRUE;
}

LRESULT DefHookProc(int code, WPARAM wParam, LPARAM lParam, HOOKPROC* nextHook) {
  if (nextHook == nullptr || *nextHook == nullptr) return 0;
  return (*nextHook)(code, wParam, lParam);
}

bool CallMessageFilter(int code, MSG* msg) {
  if (filterHooks.empty()) return false;
  return filterHooks.back()(code, 0, reinterpret_cast<LPARAM>(msg)) != 0;
}

// Sound.

void MessageBeep(UINT) {
  ++beeps;
  if (driver != nullptr) driver->Beep();
}

int BeepCount() { return beeps; }

// Default processing.

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_SETTEXT:
      w->text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
      MarkScreenDirty();
      return TRUE;
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      if (buffer == nullptr || wParam == 0) return 0;
      size_t n = std::min<size_t>(w->text.size(), wParam - 1u);
      std::memcpy(buffer, w->text.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_RESTORE: OpenIcon(hwnd); break;
        default: break;
      }
      return 0;
    case WM_NCLBUTTONDOWN: {
      POINT p{static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
      if (wParam == HTMENU) TrackMenuByMouse(hwnd, p);
      else if (wParam == HTSYSMENU) PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
      else if (wParam == HTVSCROLL || wParam == HTHSCROLL) {
        extern void ClickWindowScrollBar(HWND, int, POINT);
        ClickWindowScrollBar(hwnd, wParam == HTVSCROLL ? SB_VERT : SB_HORZ, p);
      }
      return 0;
    }
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
      if (w->parent != 0) return SendMessage(w->parent, message, wParam, lParam);
      if (w->menu != 0 && !w->isDialog) {
        if (message == WM_SYSKEYDOWN && wParam == CurrentBuild().keys.f10) TrackMenuByKey(hwnd, 0);
        else if (message == WM_SYSCHAR) TrackMenuByKey(hwnd, static_cast<int>(wParam));
      }
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return 0;
  }
}

void DestroyAllWindows();

void KitReset() {
  DestroyAllWindows();
  queue.clear();
  quitPending = false;
  quitCode = 0;
  std::fill(keysDown.begin(), keysDown.end(), false);
  heldKeys.clear();
  focus = 0;
  capture = 0;
  filterHooks.clear();
  modalDepth = 0;
  MarkScreenDirty();
}
