// Tells a double click from two clicks: the same button in the same window again within
// kDoubleClickMs and kDoubleClickSlop pixels of the first press. A third press starts anew.
#pragma once

namespace pixel {

constexpr unsigned long kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;

class ClickTracker {
 public:
  // Records a press at time `ms`; true when it completes a double click.
  bool Press(int window, int button, unsigned long ms, int x, int y);
  void Reset() { armed_ = false; }

 private:
  bool armed_ = false;
  int window_ = 0, button_ = 0, x_ = 0, y_ = 0;
  unsigned long ms_ = 0;
};

}  // namespace pixel
