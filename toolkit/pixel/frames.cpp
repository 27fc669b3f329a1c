/*
 * Builds borders from one-pixel lines drawn in the framebuffer, working inwards from the outer
 * rectangle with Inset. Rectangles are half-open while line ends are inclusive, hence the many "-
 * 1" terms. Where lines share a corner the later one wins, so the order of calls decides how the
 * edges join.
 */
#include "toolkit/pixel/frames.h"

namespace pixel {

void DrawRaisedFrame(Framebuffer& fb, const RECT& r, int depth) {
  for (int i = 0; i < depth; ++i) {
    RECT e = Inset(r, i, i);
    if (IsEmpty(e)) return;
    // White stops one pixel short, leaving the top-right and bottom-left corners to grey: for
    // {0,0,10,10} white runs 0..8 and grey fills row 9 and column 9.
    fb.HLine(e.left, e.right - 2, e.top, kWhite);
    fb.VLine(e.left, e.top, e.bottom - 2, kWhite);
    fb.HLine(e.left, e.right - 1, e.bottom - 1, kDarkGrey);
    fb.VLine(e.right - 1, e.top, e.bottom - 1, kDarkGrey);
  }
}

void DrawSunkenFrame(Framebuffer& fb, const RECT& r) {
  if (IsEmpty(r)) return;
  fb.HLine(r.left, r.right - 1, r.top, kDarkGrey);
  fb.VLine(r.left, r.top, r.bottom - 1, kDarkGrey);
  fb.HLine(r.left, r.right - 1, r.bottom - 1, kWhite);
  fb.VLine(r.right - 1, r.top, r.bottom - 1, kWhite);
  RECT e = Inset(r, 1, 1);
  if (IsEmpty(e)) return;
  fb.HLine(e.left, e.right - 1, e.top, kBlack);
  fb.VLine(e.left, e.top, e.bottom - 1, kBlack);
  // Starting one pixel in leaves the bottom-left and top-right corners black.
  fb.HLine(e.left + 1, e.right - 1, e.bottom - 1, kLightGrey);
  fb.VLine(e.right - 1, e.top + 1, e.bottom - 1, kLightGrey);
}

void DrawFocusRect(Framebuffer& fb, const RECT& r, Argb c) {
  if (IsEmpty(r)) return;
  auto dot = [&](int x, int y) {
    if (((x - r.left) + (y - r.top)) % 2 == 0) fb.SetPixel(x, y, c);
  };
  for (int x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    dot(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    dot(r.left, y);
    dot(r.right - 1, y);
  }
}

void DrawGroupFrame(Framebuffer& fb, const RECT& r, int gapLeft, int gapRight, GroupStyle style) {
  if (IsEmpty(r)) return;
  auto box = [&](const RECT& b, Argb c) {
    // A gap that is empty or reversed means no title, and the top edge is drawn unbroken.
    if (gapRight > gapLeft) {
      fb.HLine(b.left, gapLeft - 1, b.top, c);
      fb.HLine(gapRight, b.right - 1, b.top, c);
    } else {
      fb.HLine(b.left, b.right - 1, b.top, c);
    }
    fb.HLine(b.left, b.right - 1, b.bottom - 1, c);
    fb.VLine(b.left, b.top, b.bottom - 1, c);
    fb.VLine(b.right - 1, b.top, b.bottom - 1, c);
  };
  if (style == GroupStyle::Plain) {
    box(r, kBlack);
    return;
  }
  // The white box lies one pixel right and down and must come first, so that grey covers it where
  // the two cross and white remains as the groove's highlight.
  box(RECT{r.left + 1, r.top + 1, r.right, r.bottom}, kWhite);
  box(RECT{r.left, r.top, r.right - 1, r.bottom - 1}, kDarkGrey);
}

RECT DrawModalBorder(Framebuffer& fb, const RECT& r) {
  fb.Outline(r, kBlack);
  RECT band = Inset(r, 1, 1);
  for (int i = 0; i < kModalBorderWidth - 2; ++i) fb.Outline(Inset(band, i, i), kLightGrey);
  DrawRaisedFrame(fb, band, 1);
  RECT inner = Inset(r, kModalBorderWidth - 1, kModalBorderWidth - 1);
  fb.Outline(inner, kBlack);
  return Inset(inner, 1, 1);
}

void DrawSystemMenuBox(Framebuffer& fb, const RECT& r) {
  int side = RectHeight(r);
  RECT box{r.left, r.top, r.left + side, r.bottom};
  fb.FillRect(box, kLightGrey);
  fb.VLine(box.right, box.top, box.bottom - 1, kBlack);
  // A side of 18 gives a 12 by 3 bar at offset 3,7. A bar 2 pixels high is all outline and shows
  // no white.
  int barH = side >= 14 ? 3 : 2, barW = side * 2 / 3;
  int bx = box.left + (side - barW) / 2, by = box.top + (side - barH) / 2;
  fb.FillRect(RECT{bx + 1, by + 1, bx + barW + 1, by + barH + 1}, kBlack);
  fb.FillRect(RECT{bx, by, bx + barW, by + barH}, kWhite);
  fb.Outline(RECT{bx, by, bx + barW, by + barH}, kBlack);
}

}  // namespace pixel
