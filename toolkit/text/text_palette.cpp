#include "toolkit/text/text_palette.h"

#include <cstdlib>

namespace text {

// Every ink keeps at least 3:1 contrast to its paper, both with the PC values (256 or direct
// colour) and in xterm's 16 colours, where light grey is nearly white: so no white or yellow on
// light grey, and nothing light on green.
const TextPalette& ColourPalette() {
  static const TextPalette p = {
      Attr(kBlue, kLightGrey),    // desktop
      Attr(kLightGrey, kBlack),   // window
      Attr(kLightGrey, kBlack),   // frame
      Attr(kLightGrey, kBlack),   // title
      Attr(kLightGrey, kBlack),   // menu
      Attr(kGreen, kBlack),       // menuHighlight
      Attr(kLightGrey, kRed),     // menuHotKey
      Attr(kGreen, kBlue),        // menuHighlightHotKey
      Attr(kLightGrey, kDarkGrey),  // menuGrayed
      Attr(kLightGrey, kBlack),   // dialog
      Attr(kLightGrey, kBlack),   // dialogFrame
      Attr(kLightGrey, kBlue),    // dialogTitle
      Attr(kLightGrey, kRed),     // hotKey
      Attr(kLightGrey, kDarkGrey),  // disabled
      Attr(kGreen, kBlack),       // button
      Attr(kBlack, kLightGreen),  // buttonFocus
      Attr(kGreen, kBlue),        // buttonHotKey
      Attr(kBlue, kWhite),        // edit
      Attr(kBlue, kYellow),       // editFocus
      Attr(kGreen, kBlack),       // editSelection
      Attr(kCyan, kBlack),        // list
      Attr(kBlue, kWhite),        // listSelection
      Attr(kGreen, kBlack),       // listFocusSelection
      Attr(kCyan, kBlue),         // scrollBar
      Attr(kBlack, kDarkGrey),    // shadow
      Attr(kGreen, kBlack),       // checkFocus: the indicator of the focused check box
  };
  return p;
}

const TextPalette& MonochromePalette() {
  // u: reverse and underlined on a monochrome terminal, so that a highlighted item's hot key
  // keeps the highlight, and the focused edit field and list selection stand out from the
  // others (reverse) rather than turn plain.
  constexpr BYTE n = 0x07, r = 0x70, b = 0x0F, u = 0x71;
  static const TextPalette p = {n, n, n, b, n, r, b, u, 0x08, n, b, b, b, 0x08, r, 0x7F, 0x7F,
                                r, u, n, n, r, u, n, 0x08, r};
  return p;
}

const TextGlyphs& BoxGlyphs() {
  static const TextGlyphs g = {U'─', U'│', U'┌', U'┐', U'└', U'┘', U'═', U'║', U'╔', U'╗', U'╚', U'╝',
                               U'├', U'┤', U'√', U'•', U'░', U'■', U'▲', U'▼', U'◄', U'►', U'►', U'■'};
  return g;
}

const TextGlyphs& AsciiGlyphs() {
  static const TextGlyphs g = {U'-', U'|', U'+', U'+', U'+', U'+', U'=', U'|', U'+', U'+', U'+', U'+',
                               U'+', U'+', U'x', U'*', U'.', U'#', U'^', U'v', U'<', U'>', U'>', U'x'};
  return g;
}

BYTE NearestBackground(DWORD rgb) {
  static const DWORD colours[8] = {0x000000, 0xAA0000, 0x00AA00, 0xAAAA00, 0x0000AA, 0xAA00AA, 0x0055AA, 0xAAAAAA};
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 8; ++i) {
    long d = 0;
    for (int shift = 0; shift < 24; shift += 8)
      d += std::labs(static_cast<long>((rgb >> shift) & 0xFF) - static_cast<long>((colours[i] >> shift) & 0xFF));
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return static_cast<BYTE>(best);
}

}  // namespace text
