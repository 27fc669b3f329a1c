/*
 * Converts template rectangles to pixels through a font's base units, and opens the fonts.
 */
#include "toolkit/pixel/dialog_units.h"

#include <cstdlib>

namespace pixel {

RECT DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int cx, int cy) {
  const int left = x * units.x / 4, top = y * units.y / 8;
  // Position and size round down separately: at base x 6, x 1 and cx 3 end at 1 + 4 = 5, not 6.
  return RECT{left, top, left + cx * units.x / 4, top + cy * units.y / 8};
}

RECT DialogTemplateRect(const DialogTemplate& t, PixelFont& font) {
  return DialogUnitsToPixels(font.BaseUnits(), t.x, t.y, t.cx, t.cy);
}

RECT ControlTemplateRect(const ControlTemplate& c, PixelFont& font) {
  return DialogUnitsToPixels(font.BaseUnits(), c.x, c.y, c.cx, c.cy);
}

bool FontSet::Load() {
  const char* family = std::getenv("VANTO_FONT");
  // An empty variable counts as unset.
  if (!family || !*family) family = kDefaultFontFamily;
  dialog_ = PixelFont::Open(family, kDialogFontPixels, false);
  system_ = PixelFont::Open(family, kSystemFontPixels, true);
  fixed_ = PixelFont::Open("DejaVu Sans Mono", kDialogFontPixels, false);
  // A null fixed_ is no failure, as FixedFont has a fallback.
  return dialog_ && system_;
}

}  // namespace pixel
