// The kit's driver on an X display: every top-level kit window is an X top-level window showing
// its layer of the pixel surface; X input becomes the kit's keys, characters, clicks and closes.
#pragma once

#include <map>
#include <string>
#include <vector>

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
  bool WindowCommand(HWND hwnd, WPARAM command, POINT at) override;
  bool Watch(int fd, WatchProc ready, void* context) override;

  // Feeds one decoded event to the kit; false when it stands for no input.
  bool Feed(const PixelEvent& e);

 private:
  struct Shown {
    unsigned serial = 0;
    RECT rect{0, 0, 0, 0};
    std::string title;
    bool mapped = false;
    RECT restore{0, 0, 0, 0};  // the place before the kit maximised the window itself
  };
  // A move or resize the kit does itself, where no window manager runs: the window, what the
  // pointer drags (MoveResize::Move or an edge), where the drag began and the window then.
  struct Drag {
    HWND hwnd = 0;
    MoveResize how = MoveResize::Move;
    POINT start{0, 0};
    RECT rect{0, 0, 0, 0};
  };
  // Makes sure the kit window has its X window; false when it cannot be made.
  bool Ensure(HWND hwnd, const RECT& rect);
  void Forget(HWND hwnd);
  // A press on a top-level window's caption, edge or caption boxes; false when the point is on
  // none of them (the kit then takes the press).
  bool FramePress(HWND hwnd, int x, int y, bool doubleClick);
  void FollowDrag(int x, int y);
  void Maximize(HWND hwnd, bool maximize);
  // A click or key in a window that a modal box blocks brings the box up, with a beep; true
  // when `hwnd` was blocked.
  bool RaiseBlocker(HWND hwnd);

  X11Presenter& x11_;
  PixelSurface& surface_;
  std::map<HWND, Shown> shown_;
  Drag drag_;
  bool altAlone_ = false;  // Alt is down and nothing else was pressed since
  HWND activated_ = 0;     // the top-level window last given the keyboard
  struct Watcher {
    int fd;
    WatchProc ready;
    void* context;
  };
  std::vector<Watcher> watchers_;
  // Waits for the X connection or a watched descriptor; true when a watcher was called.
  bool WaitForWatchers();
};

}  // namespace pixel
