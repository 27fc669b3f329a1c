/*
 * Fills polygons, discs and strokes by testing sample points in each pixel and blending the colour
 * by the share that hit. Each shape passes a bounding box and an inside test to one shared
 * sampler, which does the clipping and drawing. A stroke is first turned into a four-cornered
 * polygon.
 */
#include "toolkit/pixel/shapes.h"

#include <algorithm>
#include <cmath>

namespace pixel {

namespace {

template <typename Inside>
void Sample(Framebuffer& fb, float x0, float y0, float x1, float y1, Argb c, bool antialias, Inside inside) {
  RECT box{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), static_cast<int>(std::ceil(x1)),
           static_cast<int>(std::ceil(y1))};
  // Clipping the box first keeps the loops, and so every BlendPixel call, within the clip
  // rectangle.
  box = Intersect(box, fb.Clip());
  const int n = antialias ? 4 : 1;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      int hits = 0;
      for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx)
          if (inside(x + (sx + 0.5f) / n, y + (sy + 0.5f) / n)) ++hits;
      // Coverage scales to 0..255: 8 hits of 16 give 127, and a single centre hit without
      // anti-aliasing gives 255.
      if (hits) fb.BlendPixel(x, y, c, hits * 255 / (n * n));
    }
  }
}

}  // namespace

void FillPolygon(Framebuffer& fb, const PointF* pts, int count, Argb c, bool antialias) {
  if (count < 3) return;
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (int i = 1; i < count; ++i) {
    x0 = std::min(x0, pts[i].x), x1 = std::max(x1, pts[i].x);
    y0 = std::min(y0, pts[i].y), y1 = std::max(y1, pts[i].y);
  }
  Sample(fb, x0, y0, x1, y1, c, antialias, [&](float px, float py) {
    bool in = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
      const PointF &a = pts[i], &b = pts[j];
      // A horizontal edge fails the first test, so the division never sees b.y equal to a.y.
      if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  });
}

void FillDisc(Framebuffer& fb, float cx, float cy, float radius, Argb c, bool antialias) {
  Sample(fb, cx - radius, cy - radius, cx + radius, cy + radius, c, antialias, [&](float px, float py) {
    float dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy <= radius * radius;
  });
}

void FillStroke(Framebuffer& fb, PointF a, PointF b, float width, Argb c, bool antialias) {
  float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
  // Two equal points give no direction to divide by, so nothing is drawn.
  if (len <= 0) return;
  float h = width / 2, ux = dx / len * h, uy = dy / len * h;
  // Both ends reach half the width further: (0,0) to (10,0) at width 2 fills x -1..11, y -1..1.
  PointF q[4] = {{a.x - ux - uy, a.y - uy + ux}, {b.x + ux - uy, b.y + uy + ux},
                 {b.x + ux + uy, b.y + uy - ux}, {a.x - ux + uy, a.y - uy - ux}};
  FillPolygon(fb, q, 4, c, antialias);
}

}  // namespace pixel
