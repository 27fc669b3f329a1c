// Shows pixel-kit top-level windows on an X display and decodes X input into PixelEvents.
// One X top-level per kit top-level, named by the kit's id; each shows a framebuffer.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "toolkit/pixel/click_tracker.h"
#include "toolkit/pixel/framebuffer.h"
#include "toolkit/pixel/pixel_event.h"

namespace pixel {

// What a top-level window is to the window manager.
struct WindowRole {
  int owner = 0;            // transient for this window (dialogs, message boxes, owned windows)
  bool dialog = false;      // _NET_WM_WINDOW_TYPE_DIALOG
  bool fixedSize = false;   // minimum and maximum size hints equal to the size
  int minWidth = 0, minHeight = 0;
  bool popup = false;       // override-redirect (menus): no window manager, no focus
};

// One size of the program's icon, ARGB pixels row by row.
struct IconImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// Directions of a window manager's move or resize (the _NET_WM_MOVERESIZE codes).
enum class MoveResize { TopLeft = 0, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, Move, SizeKeyboard, MoveKeyboard };

class X11Presenter {
 public:
  // Connects to `displayName` ($DISPLAY when null); null when there is no display.
  static std::unique_ptr<X11Presenter> Open(const char* displayName = nullptr);
  ~X11Presenter();
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // Creates (unmapped) the top-level `id` at x,y of size w x h, titled in UTF-8, WM_CLASS
  // "VANTOwin"; with an owner it is transient for the owner's window (dialogs, message boxes).
  bool CreateWindow(int id, std::string_view title, int x, int y, int w, int h, int owner = 0);
  // The same with the window's role: transient owner, type, size hints, override-redirect. Every
  // window asks for no decorations (the kit draws its own caption) and carries the icon, the
  // process id and the client machine.
  bool CreateWindow(int id, std::string_view title, int x, int y, int w, int h, const WindowRole& role);
  // The icon every window made from now on carries (WM_HINTS icon and _NET_WM_ICON).
  void SetIcon(std::vector<IconImage> sizes) { icon_ = std::move(sizes); }
  // Whether an EWMH window manager runs on the screen now.
  bool HasWindowManager() const;
  // Hands a move or resize that the pointer (or keyboard) drives to the window manager, which
  // starts it from the root point x,y; false without a window manager.
  bool BeginMoveResize(int id, MoveResize how, int x, int y);
  // Asks the window manager to maximise the window or restore it; false without one.
  bool SetMaximized(int id, bool maximized);
  // Raises the window and gives it the input focus.
  void Activate(int id);
  void DestroyWindow(int id);
  void SetTitle(int id, std::string_view title);
  void Show(int id, bool visible);
  void Move(int id, int x, int y, int w, int h);
  // Asks the window manager to turn the window into an icon.
  void Iconify(int id);
  // The size of the X screen; false when not connected.
  bool ScreenSize(int& w, int& h) const;
  // The framebuffer holding the window's pixels, the window's top-left corner at `origin` in
  // it: a framebuffer of its own (origin 0,0) or one screen shared by all windows (origin the
  // window's position). Kept by pointer, used by Present and to repaint exposed areas. Null
  // detaches.
  void Attach(int id, const Framebuffer* fb, POINT origin = POINT{0, 0});
  // Copies `area` (window pixels) of the attached framebuffer to the window; the whole window
  // without an area.
  void Present(int id, const RECT& area);
  void Present(int id);
  // Copies `area` of framebuffer `fb` (its pixels) to every window attached to it that shows
  // part of that area.
  void PresentArea(const Framebuffer* fb, const RECT& area);
  void Beep();
  // Sends what is buffered; Sync also waits until the server has handled it (after which other
  // clients see the windows).
  void Flush();
  void Sync();

  // The next decoded event, waiting up to timeoutMs (-1 without limit); false on timeout or
  // when the connection is broken (then Connected() is false). A server that goes away ends the
  // process through Xlib's I/O error handler.
  bool NextEvent(PixelEvent& e, int timeoutMs);
  bool Connected() const { return connected_; }
  // GetKeyState: negative while the key is down, bit 0 toggled by each press.
  std::int16_t KeyState(WORD vk) const;
  // Where the window's top-left corner is in its attached framebuffer: add it to an event's x,y
  // for screen co-ordinates when all windows share one screen framebuffer.
  POINT Origin(int id) const;
  // The X window of a kit window (0 when unknown), and the X connection's descriptor.
  unsigned long NativeWindow(int id) const;
  int Descriptor() const;

 private:
  struct Window {
    unsigned long xid = 0;
    const Framebuffer* fb = nullptr;
    POINT origin{0, 0};
    int width = 0, height = 0;
    int x = 0, y = 0;  // the top-left corner on the root window, as last configured
    bool popup = false;
    void* ic = nullptr;  // XIC: the input context keys are looked up through
  };
  void SetRoleProperties(unsigned long xid, const WindowRole& role, int w, int h);
  void SendRootMessage(unsigned long xid, unsigned long type, long a, long b, long c, long d, long e);
  // Where the window's top-left corner is on the root window.
  POINT RootPosition(unsigned long xid) const;
  X11Presenter() = default;
  bool Translate(void* xevent, PixelEvent& e);
  bool TranslateKey(void* xevent, int id, PixelEvent& e);
  int IdOf(unsigned long xid) const;
  std::uint8_t Modifiers(unsigned int state) const;

  void* display_ = nullptr;  // Display*
  void* im_ = nullptr;       // XIM: the input method, null when none could be opened
  unsigned long wmDelete_ = 0, wmProtocols_ = 0, netWmName_ = 0, utf8String_ = 0;
  void* gc_ = nullptr;       // GC
  void* visual_ = nullptr;   // Visual*
  int depth_ = 0;
  bool connected_ = false;
  std::map<int, Window> windows_;
  ClickTracker clicks_;
  std::array<std::uint8_t, 256> keys_{};  // bit 7 down, bit 0 toggle
  std::uint8_t buttons_ = 0;
  std::vector<IconImage> icon_;
};

}  // namespace pixel
