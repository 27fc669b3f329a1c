// The two fonts of the pixel look and the conversion of dialog units to pixels.
//
// "Helv" (the templates' 6-point font) is played by DejaVu Sans at 10 pixels per em, which gives
// a 13-pixel line like the small Windows dialog fonts on a 96-dpi screen; the system font (Open,
// Save As, captions, menus) by DejaVu Sans Bold at 12 pixels per em. VANTO_FONT names another
// family for both.
#pragma once

#include <memory>

#include "toolkit/core/resource.h"
#include "toolkit/pixel/font.h"

namespace pixel {

constexpr int kDialogFontPixels = 10;
constexpr int kSystemFontPixels = 12;
constexpr const char* kDefaultFontFamily = "DejaVu Sans";

// Pixels of a dialog-unit rectangle: x and width times base x / 4, y and height times base y / 8.
RECT DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int cx, int cy);

// A template's client rectangle (its position relative to the owner's client area) and a
// control's rectangle inside its dialog, in pixels for the dialog's font.
RECT DialogTemplateRect(const DialogTemplate& t, PixelFont& font);
RECT ControlTemplateRect(const ControlTemplate& c, PixelFont& font);

class FontSet {
 public:
  // Opens both fonts; false when either cannot be had.
  bool Load();
  PixelFont& DialogFont() { return *dialog_; }
  PixelFont& SystemFont() { return *system_; }
  // A fixed-pitch font the size of the dialog font (the dialog font when none is installed).
  PixelFont& FixedFont() { return fixed_ ? *fixed_ : *dialog_; }
  // The font a template asks for: its named font, or the system font when it names none.
  PixelFont& ForTemplate(const DialogTemplate& t) { return t.fontName ? *dialog_ : *system_; }
  // A template's client rectangle (position relative to the owner's client area) in pixels.
  RECT TemplateRect(const DialogTemplate& t) { return DialogTemplateRect(t, ForTemplate(t)); }
  // A control's rectangle inside its dialog's client area, in pixels.
  RECT ControlRect(const DialogTemplate& t, const ControlTemplate& c) { return ControlTemplateRect(c, ForTemplate(t)); }

 private:
  std::unique_ptr<PixelFont> dialog_, system_, fixed_;
};

}  // namespace pixel
