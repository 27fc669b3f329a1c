/*
 * Works out where the parts of a scroll bar lie and paints them. DrawScrollBar takes its
 * rectangles from ScrollBarLayout, so other users of that layout agree with the picture.
 */
#include "toolkit/pixel/scroll_bar.h"

#include <algorithm>

#include "toolkit/pixel/frames.h"
#include "toolkit/pixel/glyphs.h"

namespace pixel {

ScrollBarParts ScrollBarLayout(const RECT& r, bool vertical, int pos, int min, int max) {
  ScrollBarParts p{};
  const int length = vertical ? RectHeight(r) : RectWidth(r);
  const int thick = vertical ? RectWidth(r) : RectHeight(r);
  // On a bar too short for two square arrows, each gets half the length.
  const int arrow = std::min(thick, length / 2);
  if (vertical) {
    p.lineUp = RECT{r.left, r.top, r.right, r.top + arrow};
    p.lineDown = RECT{r.left, r.bottom - arrow, r.right, r.bottom};
    p.track = RECT{r.left, r.top + arrow, r.right, r.bottom - arrow};
  } else {
    p.lineUp = RECT{r.left, r.top, r.left + arrow, r.bottom};
    p.lineDown = RECT{r.right - arrow, r.top, r.right, r.bottom};
    p.track = RECT{r.left + arrow, r.top, r.right - arrow, r.bottom};
  }
  // Arrows and thumb share their one-pixel black edges with the track.
  const int span = (vertical ? RectHeight(p.track) : RectWidth(p.track)) + 2;
  // The thumb stays empty when there is no range or no room, and DrawScrollBar then stops after
  // the arrows.
  if (max <= min || span < thick) return p;
  // A bar 17 by 200 has a track of 166 and a span of 168, so the thumb travels 151. Position 50 of
  // 0 to 100 gives offset 75 and start 17 - 1 + 75 = 91.
  const long offset = static_cast<long>(std::clamp(pos, min, max) - min) * (span - thick) / (max - min);
  const int start = (vertical ? p.track.top : p.track.left) - 1 + static_cast<int>(offset);
  p.thumb = vertical ? RECT{r.left, start, r.right, start + thick} : RECT{start, r.top, start + thick, r.bottom};
  return p;
}

void DrawScrollArrow(Framebuffer& fb, const RECT& r, ArrowDirection direction, bool pressed) {
  fb.Outline(r, kBlack);
  RECT face = Inset(r, 1, 1);
  fb.FillRect(face, kLightGrey);
  if (pressed) {
    fb.HLine(face.left, face.right - 1, face.top, kDarkGrey);
    fb.VLine(face.left, face.top, face.bottom - 1, kDarkGrey);
  } else {
    DrawRaisedFrame(fb, face, std::min(RectWidth(face), RectHeight(face)) >= 12 ? 2 : 1);
  }
  // Forced odd and at least 3: a face of 16 gives 8, which becomes 9.
  int size = std::max(3, (std::min(RectWidth(face), RectHeight(face)) / 2) | 1);
  // A pressed arrow moves one pixel down and right.
  RECT glyph = pressed ? RECT{face.left + 1, face.top + 1, face.right + 1, face.bottom + 1} : face;
  DrawArrowTriangle(fb, glyph, direction, size);
}

void DrawScrollBar(Framebuffer& fb, const RECT& r, bool vertical, int pos, int min, int max, int pressedPart) {
  ScrollBarParts p = ScrollBarLayout(r, vertical, pos, min, max);
  fb.FillRect(r, kLightGrey);
  fb.Outline(r, kBlack);
  DrawScrollArrow(fb, p.lineUp, vertical ? ArrowDirection::Up : ArrowDirection::Left, pressedPart == 1);
  DrawScrollArrow(fb, p.lineDown, vertical ? ArrowDirection::Down : ArrowDirection::Right, pressedPart == 2);
  if (IsEmpty(p.thumb)) return;
  fb.Outline(p.thumb, kBlack);
  RECT face = Inset(p.thumb, 1, 1);
  fb.FillRect(face, kLightGrey);
  DrawRaisedFrame(fb, face, 1);
}

}  // namespace pixel
