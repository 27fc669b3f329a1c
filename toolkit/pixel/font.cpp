/*
 * Finds a font file through fontconfig, opens it with FreeType and draws text from cached glyph
 * bitmaps. Open fixes the pixel size and the line metrics once; after that, GlyphOf renders a
 * character when it is first asked for and keeps the result. Measure and Draw step through the
 * text with the same cached advances, so a measured width matches the distance Draw moves.
 */
#include "toolkit/pixel/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <string>

namespace pixel {

namespace {

// The file and face index fontconfig picks for a family and weight; false when none.
bool FindFontFile(const char* family, bool bold, std::string& path, int& index) {
  // The static makes the first call register fontconfig's cleanup, once for the whole process.
  static const bool cleanup = std::atexit([] { FcFini(); }) == 0;
  (void)cleanup;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions must come before FcFontMatch, which expects a pattern completed with the
  // configured rules and defaults.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* file = nullptr;
  bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
  if (found) {
    // The string belongs to `match`, so it is copied before the pattern is destroyed.
    path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  }
  FcPatternDestroy(match);
  return found;
}

}  // namespace

std::unique_ptr<PixelFont> PixelFont::Open(const char* family, int pixelSize, bool bold) {
  std::string path;
  int index = 0;
  if (!family || pixelSize <= 0 || !FindFontFile(family, bold, path, index)) return nullptr;
  std::unique_ptr<PixelFont> font(new PixelFont());
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return nullptr;
  // Stored as soon as it exists, like the face below: on a later early return the destructor of
  // the half-built font releases it.
  font->library_ = library;
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), index, &face) != 0) return nullptr;
  font->face_ = face;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;
  font->path_ = path;
  font->pixelSize_ = pixelSize;
  FontMetrics& m = font->metrics_;
  // FreeType gives 64ths of a pixel; adding 63 rounds up, so 595 (about 9.3) becomes 10. The
  // descender is negative below the baseline, hence the sign change.
  m.ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  m.descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
  m.height = m.ascent + m.descent;
  int letters = 0;
  // Needs the pixel size set above, since Advance renders each letter. The sum over 52 letters
  // divided by 26 is twice the average, which the next line halves with rounding: 338 gives 13,
  // then 7.
  for (char32_t c = 'A'; c <= 'Z'; ++c) letters += font->Advance(c) + font->Advance(c + ('a' - 'A'));
  m.averageWidth = (letters / 26 + 1) / 2;
  return font;
}

PixelFont::~PixelFont() {
  // The face goes first, because closing the library also frees the faces opened from it.
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

const PixelFont::Glyph& PixelFont::GlyphOf(char32_t c) {
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return it->second;
  // A character that fails to load is cached like this, with no bitmap and no advance, and is not
  // tried again.
  Glyph g{0, 0, 0, 0, 0, {}};
  FT_Face face = static_cast<FT_Face>(face_);
  if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
    FT_GlyphSlot slot = face->glyph;
    // Adding 32 rounds to the nearest pixel: 416 / 64 = 6.5 becomes 7.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    const FT_Bitmap& bm = slot->bitmap;
    const bool gray = bm.pixel_mode == FT_PIXEL_MODE_GRAY, mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
    if ((gray || mono) && bm.buffer) {
      g.width = static_cast<int>(bm.width);
      g.height = static_cast<int>(bm.rows);
      g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
      for (int y = 0; y < g.height; ++y) {
        // Rows are pitch bytes apart, which can differ from the width.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        // Mono bitmaps hold eight pixels to a byte, leftmost in the highest bit: x 10 is bit 5 of
        // byte 1.
        for (int x = 0; x < g.width; ++x)
          g.coverage[static_cast<std::size_t>(y) * g.width + x] =
              gray ? row[x] : ((row[x / 8] >> (7 - x % 8)) & 1) ? 255 : 0;
      }
    }
  }
  return glyphs_.emplace(c, std::move(g)).first->second;
}

int PixelFont::Advance(char32_t c) { return GlyphOf(c).advance; }

int PixelFont::Measure(std::string_view text) {
  int width = 0;
  // NextCharacter moves pos on, so the loop has no step of its own.
  for (std::size_t pos = 0; pos < text.size();) width += Advance(NextCharacter(text, pos));
  return width;
}

int PixelFont::Draw(Framebuffer& fb, int x, int top, std::string_view text, Argb color) {
  // Callers give the top of the line, while glyph bitmaps are placed from the baseline.
  const int baseline = top + metrics_.ascent;
  for (std::size_t pos = 0; pos < text.size();) {
    const Glyph& g = GlyphOf(NextCharacter(text, pos));
    for (int gy = 0; gy < g.height; ++gy)
      for (int gx = 0; gx < g.width; ++gx)
        fb.BlendPixel(x + g.left + gx, baseline - g.top + gy, color,
                      g.coverage[static_cast<std::size_t>(gy) * g.width + gx]);
    x += g.advance;
  }
  return x;
}

}  // namespace pixel
