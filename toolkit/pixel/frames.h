// Frames of the Windows 3.x look: 3-D edges, the dotted focus rectangle, group frames,
// the modal dialog border and the caption bar.
#pragma once

#include "toolkit/pixel/framebuffer.h"

namespace pixel {

// A raised (white top-left, grey bottom-right) or sunken (the reverse) edge of `depth` pixels
// just inside r; the sunken form adds an inner black/light-grey edge as in 3-D edit fields.
void DrawRaisedFrame(Framebuffer& fb, const RECT& r, int depth = 1);
void DrawSunkenFrame(Framebuffer& fb, const RECT& r);

// The dotted focus rectangle: the outline just inside r where (x - left) + (y - top) is even, so
// the top-left corner is set and the dots alternate; drawn in c over a freshly painted control.
void DrawFocusRect(Framebuffer& fb, const RECT& r, Argb c = kBlack);

// A group frame whose top edge runs at r.top and leaves the gap [gapLeft, gapRight) open for the
// title. Etched (3-D, grey and white) or plain black.
enum class GroupStyle { Plain, Etched };
void DrawGroupFrame(Framebuffer& fb, const RECT& r, int gapLeft, int gapRight, GroupStyle style);

// The modal dialog border (black, light-grey band, black) around the outer rectangle r;
// returns the rectangle inside it.
RECT DrawModalBorder(Framebuffer& fb, const RECT& r);
// The width of that border on each side.
constexpr int kModalBorderWidth = 5;

// The caption bar's system-menu box (grey square with a bar) at the left of r.
void DrawSystemMenuBox(Framebuffer& fb, const RECT& r);

}  // namespace pixel
