// The Windows 3.x scroll bar: arrow buttons at both ends, grey track, square raised thumb.
#pragma once

#include "toolkit/pixel/framebuffer.h"
#include "toolkit/pixel/glyphs.h"

namespace pixel {

struct ScrollBarParts {
  RECT lineUp, lineDown;  // the arrow buttons (left/right for a horizontal bar)
  RECT track;             // between the arrows
  RECT thumb;             // empty when the range is empty or the track too short
};

// Where the parts of a bar filling r lie for position pos in [min, max].
ScrollBarParts ScrollBarLayout(const RECT& r, bool vertical, int pos, int min, int max);

// Paints the bar; `pressedPart` 1 or 2 shows the up/down arrow pressed.
void DrawScrollBar(Framebuffer& fb, const RECT& r, bool vertical, int pos, int min, int max, int pressedPart = 0);

// One arrow button filling r.
void DrawScrollArrow(Framebuffer& fb, const RECT& r, ArrowDirection direction, bool pressed);

}  // namespace pixel
