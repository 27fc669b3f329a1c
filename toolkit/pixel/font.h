// FreeType text: a face found through fontconfig at a fixed pixel size, glyphs cached as
// coverage maps and blended into a framebuffer.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "toolkit/pixel/framebuffer.h"
#include "toolkit/pixel/utf8.h"

namespace pixel {

struct FontMetrics {
  int ascent;        // pixels above the baseline
  int descent;       // pixels below it
  int height;        // ascent + descent, the height of a text line
  int averageWidth;  // Windows' average character width of "A".."Z" and "a".."z"
};

struct DialogBaseUnits {
  int x, y;
};

class PixelFont {
 public:
  // Finds `family` (bold or regular) with fontconfig and opens it at `pixelSize` pixels per em;
  // null when no face can be found or opened.
  static std::unique_ptr<PixelFont> Open(const char* family, int pixelSize, bool bold);
  ~PixelFont();
  PixelFont(const PixelFont&) = delete;
  PixelFont& operator=(const PixelFont&) = delete;

  const FontMetrics& Metrics() const { return metrics_; }
  // Windows' dialog base units: x the average character width, y the line height.
  DialogBaseUnits BaseUnits() const { return DialogBaseUnits{metrics_.averageWidth, metrics_.height}; }
  const char* FilePath() const { return path_.c_str(); }
  int PixelSize() const { return pixelSize_; }

  // Horizontal advance of one character in whole pixels.
  int Advance(char32_t c);
  // Width of a UTF-8 text (bytes that are not UTF-8 count as Latin-1 characters).
  int Measure(std::string_view text);
  // Draws a UTF-8 text whose line starts at x with its top at `top` (baseline top + ascent);
  // returns the x just after it.
  int Draw(Framebuffer& fb, int x, int top, std::string_view text, Argb color);

 private:
  struct Glyph {
    int advance, left, top, width, height;
    std::vector<unsigned char> coverage;
  };
  PixelFont() = default;
  const Glyph& GlyphOf(char32_t c);

  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
  std::string path_;
  int pixelSize_ = 0;
  FontMetrics metrics_{};
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace pixel
