// PC text attributes on a terminal: colours, the monochrome table and frame glyphs.
#pragma once

#include <cstdint>

// Curses colour numbers (COLOR_BLACK .. COLOR_WHITE), kept free of the curses header.
namespace termcolour {
constexpr int Black = 0, Red = 1, Green = 2, Yellow = 3, Blue = 4, Magenta = 5, Cyan = 6, White = 7;
}

// The curses colour of a PC colour index 0..15 on a terminal with `colours` colours; on a
// terminal with fewer than 16, the bright half maps to the dark half (bold shows brightness).
int CursesColourOfPc(int pcIndex, int colours);

// What a terminal is able to show.
struct TermCaps {
  int colours = 8;  // 0 or 1: no colours (monochrome table)
  bool monochrome() const { return colours < 8; }
};

// How one attribute byte is shown.
struct TermStyle {
  int fg = termcolour::White;  // curses colour numbers (unused in monochrome)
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
