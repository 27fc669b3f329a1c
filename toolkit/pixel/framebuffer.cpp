/*
 * Holds pixels row by row in one vector and lets the drawing methods write only inside a current
 * clip rectangle. Lines and outlines end up in FillRect, which cuts its rectangle to the clip,
 * while SetPixel and BlendPixel test single points. The clip starts as the whole buffer and a push
 * can only shrink it, so a point inside the clip is also a valid index.
 */
#include "toolkit/pixel/framebuffer.h"

#include <algorithm>
#include <cstddef>

namespace pixel {

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // Without an overlap the raw result has negative sides: {0,0,4,4} and {10,0,12,4} give left 10
  // and right 4. Zeroing it keeps RectWidth from going negative for callers.
  if (IsEmpty(r)) r = RECT{0, 0, 0, 0};
  return r;
}

RECT Inset(const RECT& r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy}; }

Framebuffer::Framebuffer(int width, int height, Argb fill) { Reset(width, height, fill); }

void Framebuffer::Reset(int width, int height, Argb fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
  clip_ = RECT{0, 0, width_, height_};
  saved_.clear();
}

Argb Framebuffer::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Framebuffer::PushClip(const RECT& r) {
  saved_.push_back(clip_);
  clip_ = Intersect(clip_, r);
}

void Framebuffer::PopClip() {
  // A pop without a push leaves the clip as it is.
  if (saved_.empty()) return;
  clip_ = saved_.back();
  saved_.pop_back();
}

void Framebuffer::SetPixel(int x, int y, Argb c) {
  if (x < clip_.left || x >= clip_.right || y < clip_.top || y >= clip_.bottom) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Framebuffer::BlendPixel(int x, int y, Argb c, int coverage) {
  if (coverage <= 0 || x < clip_.left || x >= clip_.right || y < clip_.top || y >= clip_.bottom) return;
  Argb& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
  if (coverage >= 255) {
    p = c;
    return;
  }
  auto mix = [coverage](Argb over, Argb under, int shift) {
    int o = static_cast<int>((over >> shift) & 0xFF), u = static_cast<int>((under >> shift) & 0xFF);
    // Adding 127 rounds the division to nearest: 255 over 0 at coverage 128 gives (32640 + 127) /
    // 255 = 128.
    return static_cast<Argb>((o * coverage + u * (255 - coverage) + 127) / 255) << shift;
  };
  p = 0xFF000000u | mix(c, p, 16) | mix(c, p, 8) | mix(c, p, 0);
}

void Framebuffer::FillRect(const RECT& r, Argb c) {
  RECT d = Intersect(r, clip_);
  // An empty overlap has top and bottom 0, so no pixel address is formed.
  for (int y = d.top; y < d.bottom; ++y)
    std::fill_n(&pixels_[static_cast<std::size_t>(y) * width_ + d.left], RectWidth(d), c);
}

void Framebuffer::HLine(int x0, int x1, int y, Argb c) { FillRect(RECT{std::min(x0, x1), y, std::max(x0, x1) + 1, y + 1}, c); }

void Framebuffer::VLine(int x, int y0, int y1, Argb c) { FillRect(RECT{x, std::min(y0, y1), x + 1, std::max(y0, y1) + 1}, c); }

void Framebuffer::Outline(const RECT& r, Argb c) {
  if (IsEmpty(r)) return;
  HLine(r.left, r.right - 1, r.top, c);
  HLine(r.left, r.right - 1, r.bottom - 1, c);
  VLine(r.left, r.top, r.bottom - 1, c);
  VLine(r.right - 1, r.top, r.bottom - 1, c);
}

}  // namespace pixel
