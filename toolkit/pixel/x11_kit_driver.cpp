#include "toolkit/pixel/x11_kit_driver.h"

#include <cctype>
#include <vector>

#include "toolkit/core/build.h"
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
  if (alt && ch != 0 && ch < 0x80 && std::isalnum(static_cast<int>(ch))) {
    KitAltChar(std::tolower(static_cast<int>(ch)));
    return;
  }
  const bool typesCharacter = ch >= 0x20 && ch < 0x100 && ch != 0x7F && !control && !alt;
  // Control with a letter or digit types nothing and means nothing here.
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
  HWND owner = GetWindow(hwnd, GW_OWNER);
  if (owner != 0 && owner != hwnd && IsWindow(owner)) {
    RECT r{0, 0, 0, 0};
    GetWindowRect(owner, &r);
    Ensure(owner, r);
  }
  const int w = std::max(1, static_cast<int>(rect.right - rect.left));
  const int h = std::max(1, static_cast<int>(rect.bottom - rect.top));
  std::string title = TitleOf(hwnd);
  if (!x11_.CreateWindow(hwnd, title, rect.left, rect.top, w, h, shown_.count(owner) != 0 ? owner : 0)) return false;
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
    if (!IsWindow(h) || (l != nullptr && s.serial != 0 && l->serial != s.serial)) gone.push_back(h);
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
    std::string title = TitleOf(h);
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
  x11_.Flush();
}

bool X11KitDriver::Feed(const PixelEvent& e) {
  const HWND hwnd = static_cast<HWND>(e.window);
  if (!IsWindow(hwnd) && e.kind != PixelEventKind::KeyDown && e.kind != PixelEventKind::KeyUp) return false;
  RECT r{0, 0, 0, 0};
  GetWindowRect(hwnd, &r);
  switch (e.kind) {
    case PixelEventKind::KeyDown:
      FeedKeyDown(e);
      return true;
    case PixelEventKind::KeyUp:
      if (e.vk == 0 || e.vk == VK_MENU) return false;
      KitKeyUp(e.vk);
      return true;
    case PixelEventKind::ButtonDown:
    case PixelEventKind::ButtonUp:
    case PixelEventKind::DoubleClick:
      if (e.button != kButtonLeft) return false;
      if (e.kind == PixelEventKind::ButtonDown && CaptionBox(hwnd, r, r.left + e.x, r.top + e.y)) return true;
      [[fallthrough]];
    case PixelEventKind::MouseMove:
      KitMouse(MouseMessage(e.kind), r.left + e.x, r.top + e.y);
      return true;
    case PixelEventKind::Resize: {
      if (e.width == r.right - r.left && e.height == r.bottom - r.top) return false;
      Resize(hwnd, r, POINT{r.left, r.top}, e.width, e.height);
      return true;
    }
    case PixelEventKind::Close:
      if (!IsWindowEnabled(hwnd)) return false;
      PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return true;
    default:
      return false;
  }
}

void X11KitDriver::Resize(HWND hwnd, const RECT& window, POINT at, int w, int h) {
  if (window.left <= 0 && window.top <= 0 && window.right - window.left >= surface_.Width() &&
      window.bottom - window.top >= surface_.Height())
    KitResize(w, h);
  else
    MoveWindow(hwnd, at.x, at.y, w, h, TRUE);
}

bool X11KitDriver::CaptionBox(HWND hwnd, const RECT& window, int x, int y) {
  const FramePart part = surface_.FramePartAt(hwnd, x, y);
  if ((part != FramePart::MinimizeBox && part != FramePart::MaximizeBox) || !IsWindowEnabled(hwnd)) return false;
  if (part == FramePart::MinimizeBox) {
    x11_.Iconify(hwnd);
    return true;
  }
  Shown& s = shown_[hwnd];
  int w = 0, h = 0;
  POINT at{0, 0};
  if (s.maximized) {
    w = s.restore.right - s.restore.left, h = s.restore.bottom - s.restore.top;
    at = POINT{s.restore.left, s.restore.top};
  } else if (x11_.ScreenSize(w, h)) {
    s.restore = window;
  } else {
    return true;
  }
  s.maximized = !s.maximized;
  Resize(hwnd, window, at, w, h);
  return true;
}

bool X11KitDriver::WaitForInput() {
  PixelEvent e{PixelEventKind::Exposed};
  for (;;) {
    if (!x11_.NextEvent(e, -1)) {
      if (!x11_.Connected()) return false;
      continue;
    }
    if (Feed(e)) return true;
  }
}

}  // namespace pixel
