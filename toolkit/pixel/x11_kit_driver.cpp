#include "toolkit/pixel/x11_kit_driver.h"

#include <cstddef>
#include <poll.h>

#include <cctype>
#include <vector>

#include "toolkit/core/build.h"
#include "toolkit/core/cell_api.h"
#include "toolkit/core/menu.h"
#include "toolkit/core/messages.h"
#include "toolkit/core/window_api.h"

namespace pixel {

namespace {

std::string TitleOf(HWND hwnd) {
  char text[256] = {};
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A key that types a character arrives as its key-down when the kit's build gives that very
// character for it (TranslateMessage adds it); otherwise as the character alone.
void FeedKeyDown(const PixelEvent& e) {
  const bool shift = (e.modifiers & kModShift) != 0;
  const bool control = (e.modifiers & kModControl) != 0;
  const bool alt = (e.modifiers & kModAlt) != 0;
  const char32_t ch = e.ch;
  if (e.vk == VK_MENU) return;  // Alt alone opens nothing; Alt with a letter is a hot key
  if (alt && (e.vk == VK_SPACE || (ch != 0 && ch < 0x80 && std::isalnum(static_cast<int>(ch))))) {
    if (e.vk == VK_SPACE) {
      KitAltChar(' ');  // the control menu
      return;
    }
    KitAltChar(std::tolower(static_cast<int>(ch)));
    return;
  }
  const bool typesCharacter = ch >= 0x20 && ch <= 0xFFFF && ch != 0x7F && !control && !alt;
  // Control with a letter is that letter's control character (Ctrl+S is 19), as Windows
  // translates it; with a digit it means nothing.
  if (control && e.vk >= 'A' && e.vk <= 'Z') {
    KitChar(static_cast<int>(e.vk - 'A' + 1));
    return;
  }
  if (control && e.vk != 0 && CurrentBuild().charOfKey(e.vk, shift) != 0) return;
  if (!typesCharacter) {
    if (e.vk != 0) KitKeyDown(e.vk);
    return;
  }
  if (e.vk != 0 && CurrentBuild().charOfKey(e.vk, shift) == static_cast<int>(ch)) KitKeyDown(e.vk);
  else KitChar(static_cast<int>(ch));
}

UINT MouseMessage(PixelEventKind kind) {
  switch (kind) {
    case PixelEventKind::ButtonDown: return WM_LBUTTONDOWN;
    case PixelEventKind::ButtonUp: return WM_LBUTTONUP;
    case PixelEventKind::DoubleClick: return WM_LBUTTONDBLCLK;
    default: return WM_MOUSEMOVE;
  }
}

}  // namespace

X11KitDriver::X11KitDriver(X11Presenter& x11, PixelSurface& surface) : x11_(x11), surface_(surface) {
  AttachSurface(&surface_);
  AttachDriver(this);
}

X11KitDriver::~X11KitDriver() {
  std::vector<HWND> all;
  for (const auto& [h, s] : shown_) all.push_back(h);
  for (HWND h : all) Forget(h);
  x11_.Flush();
  AttachDriver(nullptr);
  AttachSurface(nullptr);
}

bool X11KitDriver::Ensure(HWND hwnd, const RECT& rect) {
  if (shown_.count(hwnd) != 0) return true;
  if (PixelSurface::IsMenuLayer(hwnd)) {
    // An open pop-up menu: a window of its own that the window manager leaves alone.
    WindowRole popup;
    popup.popup = true;
    if (!x11_.CreateWindow(hwnd, "", rect.left, rect.top, std::max(1, static_cast<int>(rect.right - rect.left)),
                           std::max(1, static_cast<int>(rect.bottom - rect.top)), popup))
      return false;
    shown_[hwnd].rect = rect;
    return true;
  }
  HWND owner = GetWindow(hwnd, GW_OWNER);
  if (owner != 0 && owner != hwnd && IsWindow(owner)) {
    RECT r{0, 0, 0, 0};
    GetWindowRect(owner, &r);
    Ensure(owner, r);
  }
  const DWORD style = GetWindowStyle(hwnd);
  WindowRole role;
  role.dialog = IsDialogWindow(hwnd) != 0;
  // A box raised without an owner still belongs to the window it came up over.
  if ((owner == 0 || owner == hwnd) && role.dialog)
    for (HWND h : surface_.Stacking())
      if (h != hwnd && shown_.count(h) != 0 && shown_[h].mapped) owner = h;
  role.owner = shown_.count(owner) != 0 ? owner : 0;
  role.fixedSize = (style & WS_THICKFRAME) == 0;
  if (!role.fixedSize && GetMenu(hwnd) != 0) {
    // Wide enough for the whole menu bar, tall enough for the bar and a line below it.
    const int items = GetMenuItemCount(GetMenu(hwnd));
    const FrameInsets in = surface_.NonClientInsets(hwnd);
    const RECT last = ::MenuBarItemRect(hwnd, items - 1);
    role.minWidth = items > 0 ? last.right - rect.left + in.right + 8 : 0;
    role.minHeight = in.top + in.bottom + surface_.Metrics().menuItemHeight;
  }
  const int w = std::max(1, static_cast<int>(rect.right - rect.left));
  const int h = std::max(1, static_cast<int>(rect.bottom - rect.top));
  std::string title = TitleOf(hwnd);
  if (!x11_.CreateWindow(hwnd, title, rect.left, rect.top, w, h, role)) return false;
  Shown& s = shown_[hwnd];
  s.rect = rect;
  s.title = title;
  return true;
}

void X11KitDriver::Forget(HWND hwnd) {
  x11_.Attach(hwnd, nullptr);
  x11_.DestroyWindow(hwnd);
  shown_.erase(hwnd);
}

void X11KitDriver::Present() {
  std::vector<HWND> gone;
  for (const auto& [h, s] : shown_) {
    const PixelSurface::Layer* l = surface_.LayerOf(h);
    const bool alive = IsWindow(h) || (PixelSurface::IsMenuLayer(h) && l != nullptr);
    if (!alive || (l != nullptr && s.serial != 0 && l->serial != s.serial)) gone.push_back(h);
  }
  for (HWND h : gone) Forget(h);
  for (HWND h : surface_.Stacking()) {
    const PixelSurface::Layer* l = surface_.LayerOf(h);
    if (l == nullptr || !Ensure(h, l->rect)) continue;
    Shown& s = shown_[h];
    if (s.serial == 0) s.serial = l->serial;
    x11_.Attach(h, &l->pixels);
    if (!SameRect(s.rect, l->rect)) {
      x11_.Move(h, l->rect.left, l->rect.top, l->rect.right - l->rect.left, l->rect.bottom - l->rect.top);
      s.rect = l->rect;
    }
    std::string title = PixelSurface::IsMenuLayer(h) ? std::string() : TitleOf(h);
    if (title != s.title) {
      x11_.SetTitle(h, title);
      s.title = title;
    }
    if (!s.mapped) {
      x11_.Show(h, true);
      s.mapped = true;
    }
    x11_.Present(h);
  }
  for (auto& [h, s] : shown_) {
    const PixelSurface::Layer* l = surface_.LayerOf(h);
    if (s.mapped && (l == nullptr || !l->shown)) {
      x11_.Show(h, false);
      s.mapped = false;
    }
  }
  // Without a window manager nobody else gives the keyboard to the window the kit made active
  // (a new dialog, the main window again once the dialog is gone).
  HWND active = GetFocus();
  while (active != 0 && (GetWindowStyle(active) & WS_CHILD) != 0) active = GetParent(active);
  if (active != activated_ && shown_.count(active) != 0 && shown_[active].mapped) {
    if (!x11_.HasWindowManager()) x11_.Activate(active);
    activated_ = active;
  }
  x11_.Flush();
}

bool X11KitDriver::Feed(const PixelEvent& e) {
  const HWND hwnd = static_cast<HWND>(e.window);
  if (PixelSurface::IsMenuLayer(hwnd)) {
    // The pointer over an open pop-up: the menu's tracking reads screen points.
    const PixelSurface::Layer* l = surface_.LayerOf(hwnd);
    if (l == nullptr || e.button > kButtonRight) return false;
    if (e.kind == PixelEventKind::MouseMove || (e.button == kButtonLeft && e.kind != PixelEventKind::Resize)) {
      if (e.kind != PixelEventKind::ButtonDown && e.kind != PixelEventKind::ButtonUp &&
          e.kind != PixelEventKind::DoubleClick && e.kind != PixelEventKind::MouseMove)
        return false;
      KitMouse(MouseMessage(e.kind), l->rect.left + e.x, l->rect.top + e.y);
      return true;
    }
    return false;
  }
  if (!IsWindow(hwnd) && e.kind != PixelEventKind::KeyDown && e.kind != PixelEventKind::KeyUp) return false;
  RECT r{0, 0, 0, 0};
  GetWindowRect(hwnd, &r);
  switch (e.kind) {
    case PixelEventKind::KeyDown:
      if (IsWindow(hwnd) && RaiseBlocker(hwnd)) return false;
      if (e.vk == VK_MENU) altAlone_ = altAlone_ || !e.repeat;
      else altAlone_ = false;
      FeedKeyDown(e);
      return true;
    case PixelEventKind::KeyUp:
      if (e.vk == VK_MENU && altAlone_) {
        // Alt pressed and released alone activates the menu bar, as F10 does.
        altAlone_ = false;
        KitKeyDown(CurrentBuild().keys.f10);
        KitKeyUp(CurrentBuild().keys.f10);
        return true;
      }
      if (e.vk == 0 || e.vk == VK_MENU) return false;
      KitKeyUp(e.vk);
      return true;
    case PixelEventKind::ButtonDown:
    case PixelEventKind::ButtonUp:
    case PixelEventKind::DoubleClick:
      altAlone_ = false;
      if (e.button == kWheelUp || e.button == kWheelDown) {
        // A notch of the wheel scrolls what has the focus by three lines, as the arrow keys do.
        if (e.kind == PixelEventKind::ButtonUp || RaiseBlocker(hwnd)) return false;
        const BuildKeys& k = CurrentBuild().keys;
        for (int i = 0; i < 3; ++i) KitKeyDown(e.button == kWheelUp ? k.up : k.down);
        return true;
      }
      if (e.button != kButtonLeft) return false;
      if (e.kind == PixelEventKind::ButtonUp && drag_.hwnd != 0) {
        drag_ = Drag{};
        return false;
      }
      if (e.kind != PixelEventKind::ButtonUp && RaiseBlocker(hwnd)) return false;
      if (e.kind != PixelEventKind::ButtonUp &&
          FramePress(hwnd, r.left + e.x, r.top + e.y, e.kind == PixelEventKind::DoubleClick))
        return true;
      [[fallthrough]];
    case PixelEventKind::MouseMove:
      if (drag_.hwnd != 0) {
        FollowDrag(r.left + e.x, r.top + e.y);
        return true;
      }
      KitMouse(MouseMessage(e.kind), r.left + e.x, r.top + e.y);
      return true;
    case PixelEventKind::Resize: {
      // The window manager (or the user through it) moved or sized the window: the kit follows.
      if (e.x == r.left && e.y == r.top && e.width == r.right - r.left && e.height == r.bottom - r.top) return false;
      if (shown_.count(hwnd) != 0) shown_[hwnd].rect = RECT{e.x, e.y, e.x + e.width, e.y + e.height};
      MoveWindow(hwnd, e.x, e.y, e.width, e.height, TRUE);
      return true;
    }
    case PixelEventKind::FocusGained: {
      // The window manager gave the keyboard to another of our windows: the kit follows.
      HWND focus = GetFocus();
      while (focus != 0 && (GetWindowStyle(focus) & WS_CHILD) != 0) focus = GetParent(focus);
      if (focus == hwnd || !IsWindowEnabled(hwnd) || !IsWindowVisible(hwnd)) return false;
      BringWindowToTop(hwnd);
      SetFocus(hwnd);
      return true;
    }
    case PixelEventKind::Close:
      if (!IsWindowEnabled(hwnd)) {
        RaiseBlocker(hwnd);
        return false;
      }
      PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return true;
    default:
      return false;
  }
}

bool X11KitDriver::RaiseBlocker(HWND hwnd) {
  if (IsWindowEnabled(hwnd)) return false;
  HWND blocker = GetFocus();
  while (blocker != 0 && (GetWindowStyle(blocker) & WS_CHILD) != 0) blocker = GetParent(blocker);
  if (blocker == 0) blocker = GetActiveWindow();
  if (blocker == 0 || blocker == hwnd || shown_.count(blocker) == 0) return false;
  x11_.Activate(blocker);
  MessageBeep(0);
  return true;
}

namespace {

// The edge (or corner) of a sizing frame a screen point is on.
MoveResize EdgeAt(const RECT& r, int x, int y) {
  constexpr int kCorner = 16;
  const bool left = x < r.left + kCorner, right = x >= r.right - kCorner;
  const bool top = y < r.top + kCorner, bottom = y >= r.bottom - kCorner;
  if (top) return left ? MoveResize::TopLeft : right ? MoveResize::TopRight : MoveResize::Top;
  if (bottom) return left ? MoveResize::BottomLeft : right ? MoveResize::BottomRight : MoveResize::Bottom;
  return left ? MoveResize::Left : MoveResize::Right;
}

}  // namespace

bool X11KitDriver::FramePress(HWND hwnd, int x, int y, bool doubleClick) {
  if ((GetWindowStyle(hwnd) & WS_CHILD) != 0 || !IsWindowEnabled(hwnd)) return false;
  RECT r{0, 0, 0, 0};
  GetWindowRect(hwnd, &r);
  const DWORD style = GetWindowStyle(hwnd);
  const LPARAM at = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
  const WPARAM toggle = (style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
  switch (surface_.FramePartAt(hwnd, x, y)) {
    case FramePart::MinimizeBox:
      PostMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, at);
      return true;
    case FramePart::MaximizeBox:
      PostMessage(hwnd, WM_SYSCOMMAND, toggle, at);
      return true;
    case FramePart::Caption:
      if (doubleClick && (style & WS_THICKFRAME) != 0 && (style & WS_MAXIMIZEBOX) != 0) {
        PostMessage(hwnd, WM_SYSCOMMAND, toggle, at);
        return true;
      }
      if ((style & WS_MAXIMIZE) != 0) return false;
      KitMouse(WM_LBUTTONDOWN, x, y);  // activates the window as any click on it does
      if (!x11_.BeginMoveResize(hwnd, MoveResize::Move, x, y)) drag_ = Drag{hwnd, MoveResize::Move, POINT{x, y}, r};
      return true;
    case FramePart::Border: {
      if ((style & WS_THICKFRAME) == 0 || (style & WS_MAXIMIZE) != 0) return true;
      const MoveResize edge = EdgeAt(r, x, y);
      if (!x11_.BeginMoveResize(hwnd, edge, x, y)) drag_ = Drag{hwnd, edge, POINT{x, y}, r};
      return true;
    }
    default:
      return false;
  }
}

void X11KitDriver::FollowDrag(int x, int y) {
  if (!IsWindow(drag_.hwnd)) {
    drag_ = Drag{};
    return;
  }
  const int dx = x - drag_.start.x, dy = y - drag_.start.y;
  RECT r = drag_.rect;
  constexpr int kLeast = 64;  // a window sized by its edge keeps room for its caption
  switch (drag_.how) {
    case MoveResize::Move: r = RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; break;
    case MoveResize::TopLeft: r.left += dx, r.top += dy; break;
    case MoveResize::Top: r.top += dy; break;
    case MoveResize::TopRight: r.right += dx, r.top += dy; break;
    case MoveResize::Right: r.right += dx; break;
    case MoveResize::BottomRight: r.right += dx, r.bottom += dy; break;
    case MoveResize::Bottom: r.bottom += dy; break;
    case MoveResize::BottomLeft: r.left += dx, r.bottom += dy; break;
    case MoveResize::Left: r.left += dx; break;
    default: break;
  }
  if (r.right - r.left < kLeast || r.bottom - r.top < kLeast) return;
  MoveWindow(drag_.hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void X11KitDriver::Maximize(HWND hwnd, bool maximize) {
  const DWORD style = GetWindowStyle(hwnd);
  if (((style & WS_MAXIMIZE) != 0) == maximize) return;
  SetWindowStyle(hwnd, maximize ? style | WS_MAXIMIZE : style & ~WS_MAXIMIZE);
  if (x11_.SetMaximized(hwnd, maximize)) return;  // the window manager sends the new size
  Shown& s = shown_[hwnd];
  RECT r{0, 0, 0, 0};
  GetWindowRect(hwnd, &r);
  int w = 0, h = 0;
  if (maximize && x11_.ScreenSize(w, h)) {
    s.restore = r;
    MoveWindow(hwnd, 0, 0, w, h, TRUE);
  } else if (!maximize && !IsEmpty(s.restore)) {
    MoveWindow(hwnd, s.restore.left, s.restore.top, s.restore.right - s.restore.left, s.restore.bottom - s.restore.top, TRUE);
  }
}

bool X11KitDriver::WindowCommand(HWND hwnd, WPARAM command, POINT at) {
  const DWORD style = GetWindowStyle(hwnd);
  switch (command & 0xFFF0) {
    case SC_MINIMIZE:
      x11_.Iconify(hwnd);
      return true;
    case SC_MAXIMIZE:
      Maximize(hwnd, true);
      return true;
    case SC_RESTORE:
      if (IsIconic(hwnd)) return false;
      Maximize(hwnd, false);
      return true;
    case SC_MOVE:
    case SC_SIZE: {
      if ((style & WS_MAXIMIZE) != 0) return true;
      const bool move = (command & 0xFFF0) == SC_MOVE;
      RECT r{0, 0, 0, 0};
      GetWindowRect(hwnd, &r);
      // The window manager moves or sizes with the arrow keys; without one the pointer drags the
      // window from the middle of its caption (or by its lower right corner).
      if (x11_.BeginMoveResize(hwnd, move ? MoveResize::MoveKeyboard : MoveResize::SizeKeyboard, at.x, at.y)) return true;
      const POINT from = move ? POINT{(r.left + r.right) / 2, r.top + 4} : POINT{r.right - 1, r.bottom - 1};
      drag_ = Drag{hwnd, move ? MoveResize::Move : MoveResize::BottomRight, from, r};
      return true;
    }
    default:
      return false;
  }
}

bool X11KitDriver::Watch(int fd, WatchProc ready, void* context) {
  watchers_.push_back(Watcher{fd, ready, context});
  return true;
}

bool X11KitDriver::WaitForWatchers() {
  std::vector<pollfd> fds{pollfd{x11_.Descriptor(), POLLIN, 0}};
  bool periodic = false;
  for (const Watcher& w : watchers_) {
    if (w.fd >= 0) fds.push_back(pollfd{w.fd, POLLIN, 0});
    else periodic = true;
  }
  if (poll(fds.data(), fds.size(), periodic ? 100 : -1) < 0) return false;
  bool called = false;
  // Watchers may add others while they are called: the list is walked by index over a copy.
  const std::vector<Watcher> now = watchers_;
  std::vector<Watcher> kept;
  std::size_t next = 1;
  for (const Watcher& w : now) {
    const bool due = w.fd < 0 || (fds[next++].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    if (!due) {
      kept.push_back(w);
      continue;
    }
    called = true;
    if (w.ready(w.context)) kept.push_back(w);
  }
  for (std::size_t i = now.size(); i < watchers_.size(); ++i) kept.push_back(watchers_[i]);
  watchers_ = std::move(kept);
  return called;
}

bool X11KitDriver::WaitForInput() {
  PixelEvent e{PixelEventKind::Exposed};
  for (;;) {
    if (watchers_.empty()) {
      if (!x11_.NextEvent(e, -1)) {
        if (!x11_.Connected()) return false;
        continue;
      }
      if (Feed(e)) return true;
      continue;
    }
    // Events already read come first; then whatever is ready, X or a watched descriptor.
    bool fed = false;
    while (!fed && x11_.NextEvent(e, 0)) fed = Feed(e);
    if (fed) return true;
    if (!x11_.Connected()) return false;
    if (WaitForWatchers()) return true;
  }
}

}  // namespace pixel
