// PC text attributes on a terminal: colours, the monochrome table and frame glyphs.
#pragma once

#include <cstdint>

namespace text {

// Curses colour numbers (COLOR_BLACK .. COLOR_WHITE), kept free of the curses header.
namespace termcolour {
constexpr int Black = 0, Red = 1, Green = 2, Yellow = 3, Blue = 4, Magenta = 5, Cyan = 6, White = 7;
}

// The curses colour of a PC colour index 0..15 on a terminal with `colours` colours; on a
// terminal with fewer than 16, the bright half maps to the dark half (bold shows brightness).
int CursesColourOfPc(int pcIndex, int colours);

// The RGB value (0xRRGGBB) of a PC colour 0..15: light grey 0xAAAAAA, bright white 0xFFFFFF, ...
std::uint32_t PcRgb(int pcIndex);

// The RGB value of a colour 16..255 of the 256-colour palette: the 6x6x6 cube, then the greys.
std::uint32_t Rgb256(int index);

// The colour of the 256-colour palette (16..255) nearest to an RGB value.
int Nearest256(std::uint32_t rgb);

// `colours` of a terminal that takes RGB values (COLORTERM=truecolor, terminfo RGB or Tc).
constexpr int kDirectColour = 1 << 24;

// The colour number a terminal with `colours` colours shows a PC colour in: the curses colour
// with 8 or 16 colours, the nearest 256-colour index with 256, kDirectColour | RGB with direct
// colour.
int TerminalColourOfPc(int pcIndex, int colours);

// What a terminal is able to show.
struct TermCaps {
  int colours = 8;  // 0 or 1: no colours (monochrome table); 8, 16, 256 or kDirectColour
  bool monochrome() const { return colours < 8; }
};

// How one attribute byte is shown.
struct TermStyle {
  int fg = termcolour::White;  // terminal colour numbers, TerminalColourOfPc (unused in monochrome)
  int bg = termcolour::Black;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  friend bool operator==(const TermStyle&, const TermStyle&) = default;
};

// The look of an attribute: background x 16 + foreground; bit 7 is a bright background (shown
// bright on 16-colour terminals, dark otherwise).
TermStyle StyleOfAttribute(std::uint8_t attr, const TermCaps& caps);

// The monochrome table entry of an attribute (normal, reverse, bold, underline).
TermStyle MonochromeStyle(std::uint8_t attr);

// The glyph to send for a cell's code point: itself in a UTF-8 locale; otherwise frames,
// shades and arrows become "+", "-", "|", "#", "^", "v", "<", ">" and other non-ASCII "?".
// Characters that do not take exactly one column become "?".
char32_t TerminalGlyph(char32_t ch, bool utf8);

// True when the locale's character set (after setlocale) is UTF-8.
bool LocaleIsUtf8();

}  // namespace text
