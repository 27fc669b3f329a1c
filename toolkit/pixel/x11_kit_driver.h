// The kit's driver on an X display: every top-level kit window is an X top-level window showing
// its layer of the pixel surface; X input becomes the kit's keys, characters, clicks and closes.
#pragma once

#include <map>
#include <string>

#include "toolkit/core/driver.h"
#include "toolkit/pixel/pixel_surface.h"
#include "toolkit/pixel/x11_presenter.h"

namespace pixel {

class X11KitDriver : public Driver {
 public:
  // Attaches itself and the surface; the surface's fonts must be loaded.
  X11KitDriver(X11Presenter& x11, PixelSurface& surface);
  ~X11KitDriver() override;
  X11KitDriver(const X11KitDriver&) = delete;
  X11KitDriver& operator=(const X11KitDriver&) = delete;

  bool WaitForInput() override;
  void Present() override;
  void Beep() override { x11_.Beep(); }

  // Feeds one decoded event to the kit; false when it stands for no input.
  bool Feed(const PixelEvent& e);

 private:
  struct Shown {
    unsigned serial = 0;
    RECT rect{0, 0, 0, 0};
    std::string title;
    bool mapped = false;
    bool maximized = false;
    RECT restore{0, 0, 0, 0};  // the size before the window was maximised
  };
  // Makes sure the kit window has its X window; false when it cannot be made.
  bool Ensure(HWND hwnd, const RECT& rect);
  void Forget(HWND hwnd);
  // The minimise and maximise boxes of a caption; false when the point is on neither.
  bool CaptionBox(HWND hwnd, const RECT& window, int x, int y);
  // Gives a top-level window a new place and size; one that covers the kit screen resizes that.
  void Resize(HWND hwnd, const RECT& window, POINT at, int w, int h);

  X11Presenter& x11_;
  PixelSurface& surface_;
  std::map<HWND, Shown> shown_;
};

}  // namespace pixel
