// Filled shapes sampled on a grid inside each pixel (4x4 when anti-aliased, the centre when not).
#pragma once

#include "toolkit/pixel/framebuffer.h"

namespace pixel {

struct PointF {
  float x, y;
};

// Fills a simple polygon (even-odd rule) with c.
void FillPolygon(Framebuffer& fb, const PointF* pts, int count, Argb c, bool antialias);
// Fills the disc of the given centre and radius (pixel corners at integers).
void FillDisc(Framebuffer& fb, float cx, float cy, float radius, Argb c, bool antialias);
// Fills a straight stroke of the given width between two points, with square ends.
void FillStroke(Framebuffer& fb, PointF a, PointF b, float width, Argb c, bool antialias);

}  // namespace pixel
