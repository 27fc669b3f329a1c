/*
 * Draws button faces straight into the framebuffer, working inwards from the given rectangle:
 * border first, then the face, then the bevel or mark over it. Right and bottom edges are
 * exclusive, so the last column drawn is right - 1. The push button hands back what is left for
 * the label, and the caller draws the text there.
 */
#include "toolkit/pixel/buttons.h"

#include <algorithm>

#include "toolkit/pixel/frames.h"
#include "toolkit/pixel/shapes.h"

namespace pixel {

RECT DrawPushButton(Framebuffer& fb, const RECT& r, bool pressed, bool isDefault) {
  // Too small for border and bevel: nothing is drawn and r itself serves as the label rectangle.
  if (RectWidth(r) < 4 || RectHeight(r) < 4) return r;
  const int x1 = r.right - 1, y1 = r.bottom - 1;
  fb.HLine(r.left + 1, x1 - 1, r.top, kBlack);
  fb.HLine(r.left + 1, x1 - 1, y1, kBlack);
  fb.VLine(r.left, r.top + 1, y1 - 1, kBlack);
  fb.VLine(x1, r.top + 1, y1 - 1, kBlack);
  RECT face = Inset(r, 1, 1);
  if (isDefault) {
    fb.Outline(face, kBlack);
    face = Inset(face, 1, 1);
  }
  fb.FillRect(face, kLightGrey);
  if (pressed) {
    fb.HLine(face.left, face.right - 1, face.top, kDarkGrey);
    fb.VLine(face.left, face.top, face.bottom - 1, kDarkGrey);
    RECT label = Inset(face, 2, 2);
    return RECT{label.left + 1, label.top + 1, label.right + 1, label.bottom + 1};
  }
  DrawRaisedFrame(fb, face, 2);
  return Inset(face, 2, 2);
}

void DrawCheckBox(Framebuffer& fb, const RECT& box, bool checked, bool disabled) {
  Argb ink = disabled ? kDarkGrey : kBlack;
  fb.FillRect(box, kWhite);
  fb.Outline(box, ink);
  if (!checked) return;
  RECT in = Inset(box, 1, 1);
  // The shorter side bounds both diagonals, so pixels stay inside a box that is not square.
  int n = std::min(RectWidth(in), RectHeight(in));
  for (int i = 0; i < n; ++i) {
    fb.SetPixel(in.left + i, in.top + i, ink);
    fb.SetPixel(in.left + n - 1 - i, in.top + i, ink);
  }
}

void DrawRadioButton(Framebuffer& fb, const RECT& box, bool checked, bool disabled) {
  Argb ink = disabled ? kDarkGrey : kBlack;
  float side = static_cast<float>(std::min(RectWidth(box), RectHeight(box)));
  float cx = box.left + side / 2, cy = box.top + side / 2, rad = side / 2;
  FillDisc(fb, cx, cy, rad, ink, false);
  FillDisc(fb, cx, cy, rad - 1.0f, kWhite, false);
  // The dot never shrinks below radius 1.5: a 6-pixel box has rad 3, and 1.35 is raised to 1.5.
  if (checked) FillDisc(fb, cx, cy, std::max(1.5f, rad * 0.45f), ink, false);
}

}  // namespace pixel
