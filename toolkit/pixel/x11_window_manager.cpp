// What the presenter tells the window manager and asks of it: a window's role and icon, moves
// and resizes driven by the pointer, maximising, raising.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdint>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "toolkit/pixel/x11_presenter.h"

namespace pixel {

namespace {

Display* Dpy(void* d) { return static_cast<Display*>(d); }

Atom Intern(Display* d, const char* name) { return XInternAtom(d, name, False); }

// Xlib takes format 32 data as an array of long, even where long has 64 bits, so the values must
// not be narrowed to 32-bit integers.
void SetCardinals(Display* d, ::Window w, const char* property, const std::vector<unsigned long>& values) {
  XChangeProperty(d, w, Intern(d, property), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

void SetAtom(Display* d, ::Window w, const char* property, const char* value) {
  Atom a = Intern(d, value);
  XChangeProperty(d, w, Intern(d, property), XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&a), 1);
}

// The icon's largest size as a pixmap of the screen's depth and a one-bit mask, for WM_HINTS.
bool IconPixmaps(Display* d, const std::vector<IconImage>& icon, Pixmap& picture, Pixmap& mask) {
  // Compares widths only, and the first of equal widths wins. On false, neither pixmap has been
  // made.
  const IconImage* best = nullptr;
  for (const IconImage& i : icon)
    if (best == nullptr || i.width > best->width) best = &i;
  if (best == nullptr || best->width <= 0 || best->height <= 0) return false;
  const int screen = DefaultScreen(d);
  const unsigned w = static_cast<unsigned>(best->width), h = static_cast<unsigned>(best->height);
  picture = XCreatePixmap(d, DefaultRootWindow(d), w, h, static_cast<unsigned>(DefaultDepth(d, screen)));
  mask = XCreatePixmap(d, DefaultRootWindow(d), w, h, 1);
  GC pictureGc = XCreateGC(d, picture, 0, nullptr);
  GC maskGc = XCreateGC(d, mask, 0, nullptr);
  XColor colour{};
  for (int y = 0; y < best->height; ++y)
    for (int x = 0; x < best->width; ++x) {
      // Relies on `pixels` holding at least width times height entries.
      const std::uint32_t p = best->pixels[static_cast<std::size_t>(y * best->width + x)];
      // X colours have 16 bits a channel; 257 spreads the byte evenly, so 0xFF becomes 0xFFFF and
      // 0x80 becomes 0x8080.
      colour.red = static_cast<unsigned short>(((p >> 16) & 0xFF) * 257);
      colour.green = static_cast<unsigned short>(((p >> 8) & 0xFF) * 257);
      colour.blue = static_cast<unsigned short>((p & 0xFF) * 257);
      colour.flags = DoRed | DoGreen | DoBlue;
      // Waits for the server's answer for each pixel, which gives the pixel value of the default
      // colormap.
      XAllocColor(d, DefaultColormap(d, screen), &colour);
      XSetForeground(d, pictureGc, colour.pixel);
      XDrawPoint(d, picture, pictureGc, x, y);
      // The mask has no half tones: alpha 0x80 and above shows, 0x7F and below does not.
      XSetForeground(d, maskGc, (p >> 24) >= 0x80 ? 1 : 0);
      XDrawPoint(d, mask, maskGc, x, y);
    }
  // Only the drawing contexts go. The pixmaps must stay, because the window manager reads them
  // through WM_HINTS later.
  XFreeGC(d, pictureGc);
  XFreeGC(d, maskGc);
  return true;
}

}  // namespace

void X11Presenter::SetRoleProperties(unsigned long xid, const WindowRole& role, int w, int h) {
  Display* d = Dpy(display_);
  // Offering this protocol makes the window manager send a message on close, which Translate turns
  // into a Close event, instead of cutting the connection.
  Atom protocols[1] = {static_cast<Atom>(wmDelete_)};
  XSetWMProtocols(d, xid, protocols, 1);
  XClassHint* hint = XAllocClassHint();
  if (hint) {
    // The hint's fields are plain char*, so it gets a writable array, which need only live until
    // XSetClassHint has stored the property.
    char name[] = "VANTOwin";
    hint->res_name = name;
    hint->res_class = name;
    XSetClassHint(d, xid, hint);
    XFree(hint);
  }
  XSizeHints* size = XAllocSizeHints();
  if (size) {
    // USPosition claims the position as the user's choice, so that the window manager keeps it and
    // does not place the window itself.
    size->flags = USPosition | PPosition | PSize;
    size->width = w, size->height = h;
    // A fixed size overrides the role's minimum: 300x200 becomes both the smallest and the largest
    // size.
    if (role.fixedSize) {
      size->flags |= PMinSize | PMaxSize;
      size->min_width = size->max_width = w;
      size->min_height = size->max_height = h;
    } else if (role.minWidth > 0 || role.minHeight > 0) {
      size->flags |= PMinSize;
      size->min_width = role.minWidth, size->min_height = role.minHeight;
    }
    XSetWMNormalHints(d, xid, size);
    XFree(size);
  }
  XWMHints* wm = XAllocWMHints();
  if (wm) {
    // Tells the window manager that it may give this window the keyboard focus.
    wm->flags = InputHint;
    wm->input = True;
    Pixmap picture = 0, mask = 0;
    if (!role.popup && IconPixmaps(d, icon_, picture, mask)) {
      wm->flags |= IconPixmapHint | IconMaskHint;
      wm->icon_pixmap = picture;
      wm->icon_mask = mask;
    }
    XSetWMHints(d, xid, wm);
    XFree(wm);
  }
  // A popup is not managed, so it stops here without decoration hints, process id or icon.
  if (role.popup) {
    SetAtom(d, xid, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_POPUP_MENU");
    return;
  }
  SetAtom(d, xid, "_NET_WM_WINDOW_TYPE", role.dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL");
  // No decorations of the window manager's: the kit's caption is the title bar.
  const std::vector<unsigned long> motif = {2, 0, 0, 0, 0};
  // This property's type is the same atom as its name.
  XChangeProperty(d, xid, Intern(d, "_MOTIF_WM_HINTS"), Intern(d, "_MOTIF_WM_HINTS"), 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motif.data()), static_cast<int>(motif.size()));
  SetCardinals(d, xid, "_NET_WM_PID", {static_cast<unsigned long>(getpid())});
  char host[256] = {};
  // The spared last byte stays zero, so strlen below finds an end even if the name was cut.
  if (gethostname(host, sizeof host - 1) == 0) {
    // The process id set above means something only together with the machine it runs on.
    XTextProperty machine{reinterpret_cast<unsigned char*>(host), XA_STRING, 8, std::strlen(host)};
    XSetWMClientMachine(d, xid, &machine);
  }
  // Each size is its width, its height and then its pixels, one after another: a 16x16 image adds
  // 2 + 256 = 258 values.
  std::vector<unsigned long> icon;
  for (const IconImage& i : icon_) {
    icon.push_back(static_cast<unsigned long>(i.width));
    icon.push_back(static_cast<unsigned long>(i.height));
    for (std::uint32_t p : i.pixels) icon.push_back(p);
  }
  if (!icon.empty()) SetCardinals(d, xid, "_NET_WM_ICON", icon);
}

// Asks the server on every call, so a window manager that starts or quits while the program runs
// is noticed.
bool X11Presenter::HasWindowManager() const {
  if (!connected_) return false;
  Display* d = Dpy(display_);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(d, DefaultRootWindow(d), Intern(d, "_NET_SUPPORTING_WM_CHECK"), 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &after, &data) == Success && data != nullptr) {
    // A missing property comes back as Success without data of this type, so the type and count
    // decide.
    found = type == XA_WINDOW && count == 1;
    XFree(data);
  }
  return found;
}

void X11Presenter::SendRootMessage(unsigned long xid, unsigned long type, long a, long b, long c, long d, long e) {
  Display* dpy = Dpy(display_);
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = xid;
  ev.xclient.message_type = type;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = a, ev.xclient.data.l[1] = b, ev.xclient.data.l[2] = c;
  ev.xclient.data.l[3] = d, ev.xclient.data.l[4] = e;
  // The window manager listens on the root window with these masks, so the event is sent there;
  // its `window` field names the window meant.
  XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

POINT X11Presenter::RootPosition(unsigned long xid) const {
  Display* d = Dpy(display_);
  int x = 0, y = 0;
  ::Window child = 0;
  // The window may sit inside a frame of the window manager, where its own position is relative to
  // that frame. This waits for the server's answer.
  XTranslateCoordinates(d, xid, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  return POINT{x, y};
}

bool X11Presenter::BeginMoveResize(int id, MoveResize how, int x, int y) {
  auto it = windows_.find(id);
  if (!connected_ || it == windows_.end() || !HasWindowManager()) return false;
  Display* d = Dpy(display_);
  // The press's implicit grab would keep the pointer from the window manager.
  XUngrabPointer(d, CurrentTime);
  // The window manager takes the pointer and with it the release, so without this later moves
  // would still report the button as held.
  buttons_ = 0;
  // The last two values are button 1 and the mark of a normal application as the source.
  SendRootMessage(it->second.xid, Intern(d, "_NET_WM_MOVERESIZE"), x, y, static_cast<long>(how), 1, 1);
  XFlush(d);
  return true;
}

bool X11Presenter::SetMaximized(int id, bool maximized) {
  auto it = windows_.find(id);
  if (!connected_ || it == windows_.end() || !HasWindowManager()) return false;
  Display* d = Dpy(display_);
  // 1 adds the state and 0 removes it, in both directions with one message. The stored size is
  // left alone; the new one arrives by ConfigureNotify and becomes a Resize event.
  SendRootMessage(it->second.xid, Intern(d, "_NET_WM_STATE"), maximized ? 1 : 0,
                  static_cast<long>(Intern(d, "_NET_WM_STATE_MAXIMIZED_VERT")),
                  static_cast<long>(Intern(d, "_NET_WM_STATE_MAXIMIZED_HORZ")), 1, 0);
  XFlush(d);
  return true;
}

void X11Presenter::Activate(int id) {
  auto it = windows_.find(id);
  if (!connected_ || it == windows_.end()) return;
  Display* d = Dpy(display_);
  XRaiseWindow(d, it->second.xid);
  // With a window manager the focus is its decision, so it is asked; without one the focus is set
  // directly, for which X needs the window to be viewable.
  if (HasWindowManager())
    SendRootMessage(it->second.xid, Intern(d, "_NET_ACTIVE_WINDOW"), 1, CurrentTime, 0, 0, 0);
  else
    XSetInputFocus(d, it->second.xid, RevertToParent, CurrentTime);
  XFlush(d);
}

}  // namespace pixel
