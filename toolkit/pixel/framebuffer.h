// An ARGB pixel buffer with a stack of clipping rectangles; every drawing operation is clipped.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/core/types.h"
#include "toolkit/pixel/colors.h"

namespace pixel {

class Framebuffer {
 public:
  Framebuffer() = default;
  Framebuffer(int width, int height, Argb fill = kBlack);

  // Resizes to width x height (contents filled with `fill`); the clip stack is emptied.
  void Reset(int width, int height, Argb fill = kBlack);

  int width() const { return width_; }
  int height() const { return height_; }
  const Argb* data() const { return pixels_.data(); }
  Argb* data() { return pixels_.data(); }
  // Pixel at x,y; 0 outside the buffer.
  Argb Pixel(int x, int y) const;

  // Restricts drawing to the intersection of the current clip and r until the matching PopClip.
  void PushClip(const RECT& r);
  void PopClip();
  const RECT& Clip() const { return clip_; }

  void SetPixel(int x, int y, Argb c);
  // Mixes c over the pixel with coverage 0..255.
  void BlendPixel(int x, int y, Argb c, int coverage);
  // Fills the half-open rectangle [left,right) x [top,bottom).
  void FillRect(const RECT& r, Argb c);
  // Horizontal line from x0 to x1 inclusive at y; vertical line from y0 to y1 inclusive at x.
  void HLine(int x0, int x1, int y, Argb c);
  void VLine(int x, int y0, int y1, Argb c);
  // One-pixel outline just inside r.
  void Outline(const RECT& r, Argb c);

 private:
  int width_ = 0, height_ = 0;
  std::vector<Argb> pixels_;
  RECT clip_{0, 0, 0, 0};
  std::vector<RECT> saved_;
};

// Keeps a clip pushed for the life of the scope.
class ClipScope {
 public:
  ClipScope(Framebuffer& fb, const RECT& r) : fb_(fb) { fb_.PushClip(r); }
  ~ClipScope() { fb_.PopClip(); }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  Framebuffer& fb_;
};

// Geometry helpers on half-open rectangles.
inline int RectWidth(const RECT& r) { return r.right - r.left; }
inline int RectHeight(const RECT& r) { return r.bottom - r.top; }
inline bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
RECT Intersect(const RECT& a, const RECT& b);
RECT Inset(const RECT& r, int dx, int dy);

}  // namespace pixel
