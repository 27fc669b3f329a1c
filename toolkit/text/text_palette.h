// Colour attributes (background x 16 + foreground) and frame characters of the text surface.
#pragma once

#include "toolkit/core/types.h"

namespace text {

// The 16 PC colours by their numbers.
constexpr BYTE kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6, kLightGrey = 7;
constexpr BYTE kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11, kLightRed = 12, kLightMagenta = 13,
               kYellow = 14, kWhite = 15;
constexpr BYTE Attr(BYTE background, BYTE foreground) { return static_cast<BYTE>(background * 16 + foreground); }

struct TextPalette {
  BYTE desktop, window, frame, title, menu, menuHighlight, menuHotKey, menuHighlightHotKey, menuGrayed;
  BYTE dialog, dialogFrame, dialogTitle, hotKey, disabled, button, buttonFocus, buttonHotKey, edit,
      editFocus, editSelection, list, listSelection, listFocusSelection, scrollBar, shadow, checkFocus;
};

struct TextGlyphs {
  char32_t h, v, tl, tr, bl, br;          // single line
  char32_t dh, dv, dtl, dtr, dbl, dbr;    // double line
  char32_t teeLeft, teeRight;             // separator ends in a pop-up
  char32_t check, radioOn, shadeTrack, thumb, up, down, left, right, submenu, closeBox;
};

const TextPalette& ColourPalette();
const TextPalette& MonochromePalette();
const TextGlyphs& BoxGlyphs();
const TextGlyphs& AsciiGlyphs();
// The nearest of the eight background colours for an RGB colour (0x00BBGGRR).
BYTE NearestBackground(DWORD rgb);

}  // namespace text
