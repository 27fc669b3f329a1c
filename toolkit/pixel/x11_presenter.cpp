/*
 * Opens a connection to the X server, copies framebuffer pixels to windows and turns X input into
 * PixelEvents. Open sets up the shared atoms, visual and input method, and CreateWindow then adds
 * a record per window that the other calls look up by id. Attach links a framebuffer to that
 * record, and Present copies the part that window and framebuffer have in common. NextEvent drains
 * Xlib's queue through Translate, which also repaints exposed areas and keeps the stored geometry
 * up to date. Key state advances only as events are decoded, so KeyState answers for the events
 * read so far, not for the keyboard at this moment.
 */
#include "toolkit/pixel/x11_presenter.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdint>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "toolkit/pixel/utf8.h"
#include "toolkit/pixel/virtual_keys.h"

namespace pixel {

namespace {

// The class keeps Xlib handles as void*, which lets its header do without the Xlib includes; this
// cast gives the type back.
Display* Dpy(void* d) { return static_cast<Display*>(d); }

// Shift that brings the top bit of an 8-bit channel to the top bit of `mask`.
int ChannelShift(unsigned long mask) {
  // Mask 0xFF0000 has top bit 23 and gives 16; mask 0x1F has top bit 4 and gives -3, a shift to
  // the right. An empty mask ends at -8.
  int top = 31;
  while (top >= 0 && !(mask & (1ul << top))) --top;
  return top - 7;
}

// `from` is the channel's lowest bit in the Argb word. The final mask drops the low bits a narrow
// channel can't hold: 0xFF into mask 0x7E0 is shifted left by 3 to 0x7F8 and cut to 0x7E0.
unsigned long PackChannel(Argb p, int from, unsigned long mask) {
  unsigned long v = (p >> from) & 0xFF;
  int shift = ChannelShift(mask);
  return (shift >= 0 ? v << shift : v >> -shift) & mask;
}

// Reports a failed X request on standard error instead of ending the program.
int ReportXError(Display* d, XErrorEvent* e) {
  char text[128] = {};
  XGetErrorText(d, e->error_code, text, sizeof text);
  std::fprintf(stderr, "X error: %s (request %d)\n", text, static_cast<int>(e->request_code));
  // Xlib ignores this value. Errors arrive some time after the request that caused them, so the
  // call running now need not be the one reported.
  return 0;
}

}  // namespace

std::unique_ptr<X11Presenter> X11Presenter::Open(const char* displayName) {
  Display* d = XOpenDisplay(displayName);
  if (!d) return nullptr;
  // The handler belongs to the whole process, so it also serves any other X connection the program
  // has.
  XSetErrorHandler(ReportXError);
  // The constructor is private, so std::make_unique could not reach it.
  std::unique_ptr<X11Presenter> p(new X11Presenter());
  p->display_ = d;
  p->connected_ = true;
  // False creates the atom when no client has interned the name yet.
  p->wmDelete_ = XInternAtom(d, "WM_DELETE_WINDOW", False);
  p->wmProtocols_ = XInternAtom(d, "WM_PROTOCOLS", False);
  p->netWmName_ = XInternAtom(d, "_NET_WM_NAME", False);
  p->utf8String_ = XInternAtom(d, "UTF8_STRING", False);
  const int screen = DefaultScreen(d);
  p->visual_ = DefaultVisual(d, screen);
  p->depth_ = DefaultDepth(d, screen);
  p->gc_ = DefaultGC(d, screen);
  Bool supported = False;
  // A held key should send presses without releases in between. TranslateKey relies on that: a
  // release before each repeat would clear the down bit, so every repeat would look like a new
  // press and flip the toggle bit.
  XkbSetDetectableAutoRepeat(d, True, &supported);
  // Typed text comes through the input method as UTF-8; without one, from the keysym.
  XSetLocaleModifiers("");
  // May be null; CreateWindow then makes no input context and TranslateKey falls back to
  // XLookupString.
  p->im_ = XOpenIM(d, nullptr, nullptr, nullptr);
  return p;
}

X11Presenter::~X11Presenter() {
  // Tests the handle and not connected_, because NextEvent clears connected_ while the display is
  // still open.
  if (!display_) return;
  for (auto& [id, w] : windows_) {
    // Input contexts belong to im_, so they go before XCloseIM, and everything goes before the
    // display is closed.
    if (w.ic != nullptr) XDestroyIC(static_cast<XIC>(w.ic));
    XDestroyWindow(Dpy(display_), w.xid);
  }
  if (im_ != nullptr) XCloseIM(static_cast<XIM>(im_));
  XCloseDisplay(Dpy(display_));
}

// All role fields but the owner keep their defaults: a normal, resizable window under the window
// manager.
bool X11Presenter::CreateWindow(int id, std::string_view title, int x, int y, int w, int h, int owner) {
  WindowRole role;
  role.owner = owner;
  return CreateWindow(id, title, x, y, w, h, role);
}

bool X11Presenter::CreateWindow(int id, std::string_view title, int x, int y, int w, int h, const WindowRole& role) {
  // An id can name one window at a time, and X does not accept a window of zero width or height.
  if (!connected_ || windows_.count(id) || w <= 0 || h <= 0) return false;
  Display* d = Dpy(display_);
  XSetWindowAttributes attrs{};
  attrs.background_pixel = BlackPixel(d, DefaultScreen(d));
  // StructureNotifyMask brings the ConfigureNotify events that keep the stored geometry current.
  // The close request is a ClientMessage, which needs no mask.
  attrs.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                     ExposureMask | StructureNotifyMask | FocusChangeMask;
  attrs.override_redirect = role.popup ? True : False;
  // A hint that the server may save what a menu covers, so the windows below need less repainting
  // when it closes.
  attrs.save_under = role.popup ? True : False;
  ::Window xid = XCreateWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                               CopyFromParent, InputOutput, CopyFromParent,
                               CWBackPixel | CWEventMask | CWOverrideRedirect | CWSaveUnder, &attrs);
  if (!xid) return false;
  // The record must exist before SetTitle below, which finds the window by id.
  Window& created = windows_[id];
  created.xid = xid;
  created.width = w;
  created.height = h;
  created.x = x;
  created.y = y;
  created.popup = role.popup;
  // Popups take no focus and so need no context. XCreateIC may also return null, which the users
  // of `ic` check for.
  if (im_ != nullptr && !role.popup)
    created.ic = XCreateIC(static_cast<XIM>(im_), XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, xid,
                           XNFocusWindow, xid, nullptr);
  WindowRole shown = role;
  auto ownerIt = windows_.find(role.owner);
  // An unknown owner doesn't fail the call; the window is made without one.
  if (role.owner == 0 || ownerIt == windows_.end()) shown.owner = 0;
  // Set while the window is still unmapped, since a window manager reads these properties when the
  // window is first mapped.
  SetRoleProperties(xid, shown, w, h);
  if (shown.owner != 0) XSetTransientForHint(d, xid, ownerIt->second.xid);
  SetTitle(id, title);
  return true;
}

void X11Presenter::DestroyWindow(int id) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  // The context refers to the X window, so it goes first. The attached framebuffer is not owned
  // and stays as it is.
  if (it->second.ic != nullptr) XDestroyIC(static_cast<XIC>(it->second.ic));
  if (connected_) XDestroyWindow(Dpy(display_), it->second.xid);
  windows_.erase(it);
}

void X11Presenter::SetTitle(int id, std::string_view title) {
  auto it = windows_.find(id);
  if (!connected_ || it == windows_.end()) return;
  Display* d = Dpy(display_);
  // WM_NAME in Latin-1 (type STRING) when the title allows it, _NET_WM_NAME always in UTF-8.
  std::string latin1;
  bool fits = true;
  // Stops at the first character above 0xFF. A title with U+00E9 fits, as the byte 0xE9; one with
  // U+20AC does not, and latin1 is then left unused.
  for (std::size_t pos = 0; pos < title.size() && fits;) {
    const char32_t c = NextCharacter(title, pos);
    fits = c <= 0xFF;
    latin1 += static_cast<char>(c);
  }
  // A string_view need not end in a zero, so the bytes are copied; the property lengths below are
  // counted in bytes.
  const std::string utf8(title);
  const auto* u = reinterpret_cast<const unsigned char*>(utf8.c_str());
  const auto* l = reinterpret_cast<const unsigned char*>(latin1.c_str());
  if (fits)
    XChangeProperty(d, it->second.xid, XA_WM_NAME, XA_STRING, 8, PropModeReplace, l, static_cast<int>(latin1.size()));
  else
    XChangeProperty(d, it->second.xid, XA_WM_NAME, utf8String_, 8, PropModeReplace, u, static_cast<int>(utf8.size()));
  XChangeProperty(d, it->second.xid, netWmName_, utf8String_, 8, PropModeReplace, u, static_cast<int>(utf8.size()));
}

void X11Presenter::Show(int id, bool visible) {
  auto it = windows_.find(id);
  if (!connected_ || it == windows_.end()) return;
  // Mapping also raises the window. The request waits in Xlib's buffer until Flush, Sync or the
  // next read of events sends it.
  if (visible)
    XMapRaised(Dpy(display_), it->second.xid);
  else
    XUnmapWindow(Dpy(display_), it->second.xid);
}

void X11Presenter::Move(int id, int x, int y, int w, int h) {
  auto it = windows_.find(id);
  if (!connected_ || it == windows_.end() || w <= 0 || h <= 0) return;
  // Stored before the server answers, so the ConfigureNotify that echoes this geometry is dropped
  // in Translate. If the window manager chooses another geometry, that one differs and is reported
  // as a Resize.
  it->second.width = w, it->second.height = h;
  it->second.x = x, it->second.y = y;
  XMoveResizeWindow(Dpy(display_), it->second.xid, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
}

void X11Presenter::Iconify(int id) {
  auto it = windows_.find(id);
  if (!connected_ || it == windows_.end()) return;
  Display* d = Dpy(display_);
  XIconifyWindow(d, it->second.xid, DefaultScreen(d));
}

bool X11Presenter::ScreenSize(int& w, int& h) const {
  if (!connected_) return false;
  Display* d = Dpy(display_);
  w = DisplayWidth(d, DefaultScreen(d));
  h = DisplayHeight(d, DefaultScreen(d));
  return w > 0 && h > 0;
}

void X11Presenter::Attach(int id, const Framebuffer* fb, POINT origin) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  // Nothing is drawn here. The framebuffer must outlive the attachment, because a later Expose
  // reads through this pointer.
  it->second.fb = fb;
  it->second.origin = origin;
}

void X11Presenter::Present(int id) {
  auto it = windows_.find(id);
  if (it != windows_.end()) Present(id, RECT{0, 0, it->second.width, it->second.height});
}

void X11Presenter::PresentArea(const Framebuffer* fb, const RECT& area) {
  for (const auto& [id, w] : windows_) {
    // Detached windows hold a null framebuffer, so a null `fb` must not count as a match.
    if (w.fb != fb || !fb) continue;
    const RECT shown = Intersect(area, RECT{w.origin.x, w.origin.y, w.origin.x + w.width, w.origin.y + w.height});
    // Back to window pixels: for a 200x100 window at origin 100,50, the area 250,100 to 400,300 is
    // cut to 250,100 to 300,150 and presented as 150,50 to 200,100.
    if (!IsEmpty(shown))
      Present(id, RECT{shown.left - w.origin.x, shown.top - w.origin.y, shown.right - w.origin.x, shown.bottom - w.origin.y});
  }
}

void X11Presenter::Present(int id, const RECT& area) {
  auto it = windows_.find(id);
  if (!connected_ || it == windows_.end() || !it->second.fb) return;
  const Framebuffer& fb = *it->second.fb;
  // The origin may be negative: at -20,0 the framebuffer begins at window x 20, so the window's
  // left 20 pixels are not drawn.
  const POINT o = it->second.origin;
  // `r` in the window, cut to the window and to the framebuffer under it.
  const RECT r = Intersect(Intersect(area, RECT{0, 0, it->second.width, it->second.height}),
                           RECT{-o.x, -o.y, fb.width() - o.x, fb.height() - o.y});
  Visual* visual = static_cast<Visual*>(visual_);
  // Other visual classes look colours up in a colormap, so channel masks can't build their pixels;
  // nothing is drawn there.
  if (IsEmpty(r) || visual->c_class != TrueColor) return;
  const int w = RectWidth(r), h = RectHeight(r);
  // 32-bit pixels laid out as the framebuffer's words are copied; any other true-colour layout
  // is packed pixel by pixel.
  const bool direct = (depth_ == 24 || depth_ == 32) && visual->red_mask == 0xFF0000 &&
                      visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
  Display* d = Dpy(display_);
  XImage* image = XCreateImage(d, visual, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr, static_cast<unsigned>(w),
                               static_cast<unsigned>(h), 32, direct ? w * 4 : 0);
  if (!image) return;
  // Without the direct layout Xlib works out the row length, padded to 32 bits, so the buffer is
  // sized from the image and not from w.
  std::vector<char> pixels(static_cast<std::size_t>(image->bytes_per_line) * h);
  image->data = pixels.data();
  // The copied words have their low byte first; Xlib swaps them if the server wants the other
  // order.
  if (direct) image->byte_order = LSBFirst;
  for (int y = 0; y < h; ++y) {
    const Argb* src = fb.data() + static_cast<std::size_t>(r.top + o.y + y) * fb.width() + r.left + o.x;
    if (direct) {
      std::memcpy(pixels.data() + static_cast<std::size_t>(y) * image->bytes_per_line, src,
                  static_cast<std::size_t>(w) * 4);
      continue;
    }
    for (int x = 0; x < w; ++x)
      XPutPixel(image, x, y,
                PackChannel(src[x], 16, visual->red_mask) | PackChannel(src[x], 8, visual->green_mask) |
                    PackChannel(src[x], 0, visual->blue_mask));
  }
  XPutImage(d, it->second.xid, static_cast<GC>(gc_), image, 0, 0, r.left, r.top, static_cast<unsigned>(w),
            static_cast<unsigned>(h));
  // XDestroyImage would free the data, but the vector owns it. XPutImage is done with the pixels
  // once it returns.
  image->data = nullptr;
  XDestroyImage(image);
}

void X11Presenter::Beep() {
  if (connected_) XBell(Dpy(display_), 0);
}

void X11Presenter::Flush() {
  if (connected_) XFlush(Dpy(display_));
}

void X11Presenter::Sync() {
  // False keeps the events already queued for NextEvent.
  if (connected_) XSync(Dpy(display_), False);
}

// Xlib may hold events it has already read, so a caller that polls this descriptor must first call
// NextEvent until it returns false.
int X11Presenter::Descriptor() const { return display_ ? XConnectionNumber(Dpy(display_)) : -1; }

POINT X11Presenter::Origin(int id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? POINT{0, 0} : it->second.origin;
}

unsigned long X11Presenter::NativeWindow(int id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? 0 : it->second.xid;
}

// 0 stands for no such window, so a window needs a non-zero id for Translate to deliver its
// events.
int X11Presenter::IdOf(unsigned long xid) const {
  for (const auto& [id, w] : windows_)
    if (w.xid == xid) return id;
  return 0;
}

std::int16_t X11Presenter::KeyState(WORD vk) const {
  // A stored 0x81 (down, toggled on) becomes 0x8001, which is negative as a 16-bit value; 0x01
  // stays 1.
  const std::uint8_t k = keys_[vk & 0xFF];
  return static_cast<std::int16_t>(((k & 0x80) ? 0x8000 : 0) | (k & 1));
}

std::uint8_t X11Presenter::Modifiers(unsigned int state) const {
  std::uint8_t m = 0;
  // X reports the state as it was before the event, so the press of Shift itself lacks ShiftMask;
  // keys_ fills that in.
  if ((state & ShiftMask) || (keys_[VK_SHIFT] & 0x80)) m |= kModShift;
  if ((state & ControlMask) || (keys_[VK_CONTROL] & 0x80)) m |= kModControl;
  if ((state & Mod1Mask) || (keys_[VK_MENU] & 0x80)) m |= kModAlt;
  return m;
}

bool X11Presenter::NextEvent(PixelEvent& e, int timeoutMs) {
  if (!connected_) return false;
  Display* d = Dpy(display_);
  for (;;) {
    // XPending also sends buffered requests. Queued events must be used up before poll, which sees
    // only the socket and could sleep while events wait in memory.
    while (XPending(d) > 0) {
      XEvent xe;
      XNextEvent(d, &xe);
      if (XFilterEvent(&xe, None)) continue;  // the input method's own
      if (Translate(&xe, e)) return true;
    }
    pollfd pfd{XConnectionNumber(d), POLLIN, 0};
    const int ready = poll(&pfd, 1, timeoutMs);
    if (ready == 0) return false;
    // A signal can interrupt poll; go back and look again.
    if (ready < 0) continue;
    // poll reports these two even though only POLLIN was asked for.
    if (pfd.revents & (POLLERR | POLLHUP)) {
      connected_ = false;
      return false;
    }
  }
}

bool X11Presenter::TranslateKey(void* xevent, int id, PixelEvent& e) {
  XKeyEvent* key = &static_cast<XEvent*>(xevent)->xkey;
  char text[8] = {};
  KeySym typed = NoSymbol;
  int n = 0;
  char32_t typedText = 0;  // the character the input method gave, 0 for none
  auto it = windows_.find(id);
  XIC ic = it != windows_.end() ? static_cast<XIC>(it->second.ic) : nullptr;
  // Xutf8LookupString is defined for presses only, so releases take the XLookupString branch.
  if (ic != nullptr && key->type == KeyPress) {
    char utf8[32] = {};
    Status status = 0;
    const int got = Xutf8LookupString(ic, key, utf8, sizeof utf8 - 1, &typed, &status);
    // On any other status, such as a buffer too small, `got` does not describe usable text.
    if ((status == XLookupChars || status == XLookupBoth) && got > 0) {
      // The event has room for one character, so only the first of the text is taken.
      std::size_t pos = 0;
      typedText = NextCharacter(std::string_view(utf8, static_cast<std::size_t>(got)), pos);
    }
    // The lookup gave no keysym, so take it from the key itself: column 1 with Shift, column 0
    // without.
    if (status != XLookupKeySym && status != XLookupBoth) typed = XLookupKeysym(key, (key->state & ShiftMask) ? 1 : 0);
    if (typedText != 0 && typedText < 0x80) text[0] = static_cast<char>(typedText), n = 1;
  } else {
    n = XLookupString(key, text, sizeof text, &typed, nullptr);
  }
  WORD vk = 0;
  // The keypad goes by the typed keysym first, since Num Lock decides whether a key is a digit or
  // a movement key. Other keys use column 0, so Shift+1 is looked up as 1 and not as the
  // exclamation mark; the typed keysym is the last resort.
  if (typed >= XK_KP_Space && typed <= XK_KP_9) vk = VirtualKeyFromKeysym(typed);
  if (!vk) vk = VirtualKeyFromKeysym(XLookupKeysym(key, 0));
  if (!vk) vk = VirtualKeyFromKeysym(typed);
  const bool press = key->type == KeyPress;
  std::uint8_t& state = keys_[vk & 0xFF];
  e = PixelEvent{press ? PixelEventKind::KeyDown : PixelEventKind::KeyUp};
  e.window = id;
  e.vk = vk;
  // Keys without a virtual key still produce an event, with vk 0, but leave no state behind.
  if (vk) {
    // Must read the old down bit before it is set. From 0, a press gives 0x81, repeats leave it
    // so, a release gives 0x01, the next press 0x80.
    e.repeat = press && (state & 0x80);
    if (press && !e.repeat) state ^= 1;
    state = static_cast<std::uint8_t>(press ? state | 0x80 : state & ~0x80);
  }
  unsigned int held = key->state;
  // The release of a modifier still carries its own mask, so it is removed to report the state
  // after the release.
  if (!press) held &= ~(vk == VK_SHIFT ? ShiftMask : vk == VK_CONTROL ? ControlMask : vk == VK_MENU ? Mod1Mask : 0u);
  // Needs keys_ already updated above, as Modifiers reads it too.
  e.modifiers = Modifiers(held);
  if (press) {
    // Non-ASCII input method text comes first, then a single looked-up byte, then keysyms that
    // gave no text. Unicode keysyms carry the code point above 0x01000000: 0x010020AC gives
    // 0x20AC.
    if (typedText >= 0x80)
      e.ch = typedText;
    else if (n == 1)
      e.ch = static_cast<unsigned char>(text[0]);
    else if (typed == XK_ISO_Left_Tab)
      e.ch = '\t';
    else if (typed >= 0x01000100 && typed <= 0x0110FFFF)
      e.ch = static_cast<char32_t>(typed - 0x01000000);
    else if (typed == XK_EuroSign)
      e.ch = 0x20AC;
  }
  return true;
}

bool X11Presenter::Translate(void* xevent, PixelEvent& e) {
  XEvent& xe = *static_cast<XEvent*>(xevent);
  const int id = IdOf(xe.xany.window);
  // Events for a window already destroyed can still be queued; they end here.
  if (!id) return false;
  Window& w = windows_[id];
  switch (xe.type) {
    case KeyPress:
    case KeyRelease:
      return TranslateKey(xevent, id, e);
    case ButtonPress:
    case ButtonRelease: {
      const unsigned b = xe.xbutton.button;
      // Buttons 4 and 5 are the wheel: a press for each notch, the release means nothing.
      if (b < 1 || b > 5 || (b > 3 && xe.type == ButtonRelease)) return false;
      // Buttons 1, 2 and 3 give bits 1, 2 and 4. Wheel buttons never enter buttons_, since their
      // releases are dropped.
      const std::uint8_t bit = static_cast<std::uint8_t>(1u << (b - 1));
      const bool press = xe.type == ButtonPress;
      if (b <= 3) buttons_ = static_cast<std::uint8_t>(press ? buttons_ | bit : buttons_ & ~bit);
      e = PixelEvent{press ? PixelEventKind::ButtonDown : PixelEventKind::ButtonUp};
      // Wheel notches and releases don't reach the tracker. A double click replaces the ButtonDown
      // event; it is not sent in addition.
      if (press && b <= 3 && clicks_.Press(id, static_cast<int>(b), xe.xbutton.time, xe.xbutton.x, xe.xbutton.y))
        e.kind = PixelEventKind::DoubleClick;
      e.window = id;
      e.button = static_cast<std::uint8_t>(b);
      e.buttons = buttons_;
      e.x = xe.xbutton.x, e.y = xe.xbutton.y;
      e.modifiers = Modifiers(xe.xbutton.state);
      return true;
    }
    case MotionNotify:
      e = PixelEvent{PixelEventKind::MouseMove};
      e.window = id;
      e.buttons = buttons_;
      e.x = xe.xmotion.x, e.y = xe.xmotion.y;
      e.modifiers = Modifiers(xe.xmotion.state);
      return true;
    case Expose: {
      RECT area{xe.xexpose.x, xe.xexpose.y, xe.xexpose.x + xe.xexpose.width, xe.xexpose.y + xe.xexpose.height};
      // Repainted before the caller sees the event; without a framebuffer this does nothing.
      Present(id, area);
      e = PixelEvent{PixelEventKind::Exposed};
      e.window = id;
      e.area = area;
      return true;
    }
    case ConfigureNotify: {
      // A window manager that has reparented the window tells where it is by a synthetic event
      // in root co-ordinates; a real event is relative to the parent, so ask the server.
      POINT at{xe.xconfigure.x, xe.xconfigure.y};
      // A popup has no window manager frame, so its co-ordinates are already those of the root.
      if (!xe.xconfigure.send_event && !w.popup) at = RootPosition(w.xid);
      const bool same = xe.xconfigure.width == w.width && xe.xconfigure.height == w.height && at.x == w.x && at.y == w.y;
      if (same) return false;
      w.width = xe.xconfigure.width, w.height = xe.xconfigure.height;
      w.x = at.x, w.y = at.y;
      // Also sent when only the position changed.
      e = PixelEvent{PixelEventKind::Resize};
      e.window = id;
      e.x = w.x, e.y = w.y;
      e.width = w.width, e.height = w.height;
      return true;
    }
    case ClientMessage:
      // The first data item names the protocol. The window stays open; the caller decides what to
      // do about the close.
      if (xe.xclient.message_type != wmProtocols_ || static_cast<unsigned long>(xe.xclient.data.l[0]) != wmDelete_)
        return false;
      e = PixelEvent{PixelEventKind::Close};
      e.window = id;
      return true;
    case FocusIn:
    case FocusOut:
      // Grabs move the focus only for a while; letting them through would wrongly clear the held
      // keys below.
      if (xe.xfocus.detail == NotifyPointer || xe.xfocus.mode == NotifyGrab || xe.xfocus.mode == NotifyUngrab) return false;
      if (xe.type == FocusOut) {
        // Releases now go to another window, so the down bits are cleared and only the toggles
        // stay: 0x81 becomes 0x01.
        for (auto& k : keys_) k &= 1;
        clicks_.Reset();
      }
      if (w.ic != nullptr) {
        if (xe.type == FocusIn) XSetICFocus(static_cast<XIC>(w.ic));
        else XUnsetICFocus(static_cast<XIC>(w.ic));
      }
      e = PixelEvent{xe.type == FocusIn ? PixelEventKind::FocusGained : PixelEventKind::FocusLost};
      e.window = id;
      return true;
    default:
      return false;
  }
}

}  // namespace pixel
