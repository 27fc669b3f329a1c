// Shows pixel-kit top-level windows on an X display and decodes X input into PixelEvents.
// One X top-level per kit top-level, named by the kit's id; each shows a framebuffer.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "toolkit/pixel/click_tracker.h"
#include "toolkit/pixel/framebuffer.h"
#include "toolkit/pixel/pixel_event.h"

namespace pixel {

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
  };
  X11Presenter() = default;
  bool Translate(void* xevent, PixelEvent& e);
  bool TranslateKey(void* xevent, int id, PixelEvent& e);
  int IdOf(unsigned long xid) const;
  std::uint8_t Modifiers(unsigned int state) const;

  void* display_ = nullptr;  // Display*
  unsigned long wmDelete_ = 0, wmProtocols_ = 0, netWmName_ = 0, utf8String_ = 0;
  void* gc_ = nullptr;       // GC
  void* visual_ = nullptr;   // Visual*
  int depth_ = 0;
  bool connected_ = false;
  std::map<int, Window> windows_;
  ClickTracker clicks_;
  std::array<std::uint8_t, 256> keys_{};  // bit 7 down, bit 0 toggle
  std::uint8_t buttons_ = 0;
};

}  // namespace pixel
