/*
 * Draws small marks from whole-pixel lines and points, without blending, so their edges stay hard
 * at any size. The caret is an inversion, which needs no saved background because repeating it
 * restores the pixels.
 */
#include "toolkit/pixel/glyphs.h"

#include "toolkit/pixel/shapes.h"

namespace pixel {

void DrawArrowTriangle(Framebuffer& fb, const RECT& r, ArrowDirection d, int size, Argb c) {
  if (size < 1) return;
  const int rows = (size + 1) / 2;
  const bool vertical = d == ArrowDirection::Up || d == ArrowDirection::Down;
  const int cx = r.left + (RectWidth(r) - (vertical ? size : rows)) / 2;
  const int cy = r.top + (RectHeight(r) - (vertical ? rows : size)) / 2;
  // Line i is two pixels shorter than the one before, starting at the base: size 7 gives 7, 5, 3,
  // 1 and size 6 gives 6, 4, 2.
  for (int i = 0; i < rows; ++i) {
    int span = size - 2 * i;
    switch (d) {
      case ArrowDirection::Up: fb.HLine(cx + i, cx + i + span - 1, cy + rows - 1 - i, c); break;
      case ArrowDirection::Down: fb.HLine(cx + i, cx + i + span - 1, cy + i, c); break;
      case ArrowDirection::Left: fb.VLine(cx + rows - 1 - i, cy + i, cy + i + span - 1, c); break;
      case ArrowDirection::Right: fb.VLine(cx + i, cy + i, cy + i + span - 1, c); break;
    }
  }
}

void InvertRect(Framebuffer& fb, const RECT& r) {
  RECT d = Intersect(r, fb.Clip());
  // The XOR mask leaves the alpha byte alone.
  for (int y = d.top; y < d.bottom; ++y)
    for (int x = d.left; x < d.right; ++x) fb.SetPixel(x, y, fb.Pixel(x, y) ^ 0x00FFFFFFu);
}

void DrawCaret(Framebuffer& fb, int x, int top, int height, int width) {
  InvertRect(fb, RECT{x, top, x + width, top + height});
}

void DrawMenuCheckMark(Framebuffer& fb, int x, int y, int size, Argb c) {
  if (size < 4) return;
  // Size 9 gives s 8, midX x + 3 and thickness 3: the short arm falls three rows to the bottom,
  // the long arm climbs five.
  const int s = size - 1, thick = size >= 9 ? 3 : 2;
  const int midX = x + s * 3 / 8, bottom = y + s;
  for (int t = 0; t < thick; ++t) {
    for (int i = 0; x + i <= midX; ++i) fb.SetPixel(x + i, bottom - (midX - x - i) - t, c);
    for (int i = 1; midX + i <= x + s; ++i) fb.SetPixel(midX + i, bottom - i - t, c);
  }
}

}  // namespace pixel
