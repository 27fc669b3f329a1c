/*
 * Compares a press with the one remembered before it, then remembers the new one.
 */
#include "toolkit/pixel/click_tracker.h"

#include <cstdlib>

namespace pixel {

bool ClickTracker::Press(int window, int button, unsigned long ms, int x, int y) {
  // Unsigned subtraction keeps the interval right when the counter wraps.
  const bool dbl = armed_ && window == window_ && button == button_ && ms - ms_ <= kDoubleClickMs &&
                   std::abs(x - x_) <= kDoubleClickSlop && std::abs(y - y_) <= kDoubleClickSlop;
  armed_ = !dbl;
  window_ = window, button_ = button, ms_ = ms, x_ = x, y_ = y;
  return dbl;
}

}  // namespace pixel
