/*
 * Checks how PC text attributes (paper in the high four bits, ink in the low four) become terminal
 * colours and styles for each kind of terminal: monochrome, 8, 16 or 256 colours and direct
 * colour. What a terminal lacks in colours has to come back as bold, reverse or underline, and the
 * tables here fix those substitutions. The last test covers the characters themselves, which fall
 * back to ASCII look-alikes without UTF-8; it switches the process-wide locale to do so.
 */
#include <cstdint>
#include <gtest/gtest.h>

#include <clocale>

#include "toolkit/text/terminal_colour.h"

using namespace text;

namespace {

TEST(TerminalColour, PcOrderMapsOntoCursesOrder) {
  // PC colours have blue in bit 0 and red in bit 2, curses the reverse, so those two bits change
  // places: PC 1 (blue) becomes 4, PC 3 (cyan) becomes 6.
  const int expected[8] = {termcolour::Black, termcolour::Blue,    termcolour::Green,  termcolour::Cyan,
                           termcolour::Red,   termcolour::Magenta, termcolour::Yellow, termcolour::White};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(CursesColourOfPc(i, 8), expected[i]) << i;
    // With 8 colours the bright half folds onto the dark one; with 16 it keeps its own entries, 8
    // higher.
    EXPECT_EQ(CursesColourOfPc(i + 8, 8), expected[i]) << i + 8;
    EXPECT_EQ(CursesColourOfPc(i + 8, 16), expected[i] + 8) << i + 8;
  }
}

// With 256 colours each PC colour is the palette entry nearest its PC value; with direct colour
// it is that value.
TEST(TerminalColour, PcValuesIn256AndDirectColour) {
  // PC 7 is 0xAAAAAA: the grey entry 248 (0xA8A8A8) is 2 away in each channel and wins over the
  // cube's 145 (0xAFAFAF), which is 5 away.
  const int expected256[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(TerminalColourOfPc(i, 256), expected256[i]) << i;
    // The colour count doubles as the marker that is or-ed into the RGB value.
    EXPECT_EQ(TerminalColourOfPc(i, kDirectColour), kDirectColour | static_cast<int>(PcRgb(i))) << i;
  }
  EXPECT_EQ(PcRgb(7), 0xAAAAAAu);
  EXPECT_EQ(PcRgb(15), 0xFFFFFFu);
  const TermStyle s = StyleOfAttribute(0x7F, TermCaps{256});
  EXPECT_EQ(s.fg, 231);
  EXPECT_EQ(s.bg, 248);
  EXPECT_FALSE(s.bold);
}

TEST(TerminalColour, BrightForegroundIsBoldOnlyWithoutSixteenColours) {
  const TermCaps eight{8}, sixteen{16};
  TermStyle s = StyleOfAttribute(0x1F, eight);
  EXPECT_EQ(s.fg, termcolour::White);
  EXPECT_EQ(s.bg, termcolour::Blue);
  EXPECT_TRUE(s.bold);
  s = StyleOfAttribute(0x1F, sixteen);
  EXPECT_EQ(s.fg, termcolour::White + 8);
  EXPECT_FALSE(s.bold);
  // Bit 7 is a bright background where the terminal has one, the dark colour otherwise.
  EXPECT_EQ(StyleOfAttribute(0xC0, sixteen).bg, termcolour::Red + 8);
  EXPECT_EQ(StyleOfAttribute(0xC0, eight).bg, termcolour::Red);
  // Both halves fold onto the same colour here, so bold is all that tells the text from its paper.
  s = StyleOfAttribute(0x6E, eight);  // yellow on brown
  EXPECT_EQ(s.fg, termcolour::Yellow);
  EXPECT_EQ(s.bg, termcolour::Yellow);
  EXPECT_TRUE(s.bold);
}

struct MonoCase {
  std::uint8_t attr;
  bool bold, reverse, underline;
};

// Ink 1 gives underline and bright ink gives bold, so 0x09 has both. Paper 7 is reversed under
// dark ink (0x70, 0x71) but not under bright ink (0x7F).
TEST(TerminalColour, MonochromeTable) {
  const MonoCase cases[] = {
      {0x07, false, false, false}, {0x70, false, true, false}, {0x0F, true, false, false},
      {0x7F, true, false, false},  {0x01, false, false, true}, {0x09, true, false, true},
      {0xF0, true, true, false},   {0x1F, true, false, false}, {0x71, false, true, true},
      {0x00, false, false, false},
  };
  for (const MonoCase& c : cases) {
    const TermStyle s = MonochromeStyle(c.attr);
    EXPECT_EQ(s.bold, c.bold) << std::hex << int(c.attr);
    EXPECT_EQ(s.reverse, c.reverse) << std::hex << int(c.attr);
    EXPECT_EQ(s.underline, c.underline) << std::hex << int(c.attr);
    // A colour count of 0 means monochrome and must lead to the same style.
    EXPECT_EQ(StyleOfAttribute(c.attr, TermCaps{0}), s);
  }
}

TEST(TerminalColour, MonochromeKeepsTheHelpViewersColoursApart) {
  // Normal text, the selected cross-reference and the other entries of the viewer's colour table
  // must stay distinguishable without colour.
  const std::uint8_t apart[] = {0x70, 0x07, 0x71, 0x7F};
  // By the table above these are reverse, plain, reverse with underline, and bold.
  for (std::uint8_t a : apart) {
    for (std::uint8_t b : apart) {
      if (a != b) {
        EXPECT_NE(MonochromeStyle(a), MonochromeStyle(b)) << std::hex << int(a) << " " << int(b);
      }
    }
  }
}

TEST(TerminalColour, GlyphsInUtf8AndPlainLocales) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  struct {
    char32_t in, utf8, plain;
  } cases[] = {
      {U'A', U'A', U'A'},           {U'\u2500', U'\u2500', U'-'}, {U'\u2550', U'\u2550', U'-'},
      {U'\u2502', U'\u2502', U'|'}, {U'\u2551', U'\u2551', U'|'}, {U'\u250C', U'\u250C', U'+'},
      {U'\u255D', U'\u255D', U'+'}, {U'\u253C', U'\u253C', U'+'}, {U'\u2591', U'\u2591', U'#'},
      {U'\u2588', U'\u2588', U'#'}, {U'\u2191', U'\u2191', U'^'}, {U'\u25BC', U'\u25BC', U'v'},
      {U'\u00E9', U'\u00E9', U'?'}, {U'\u4E2D', U'?', U'?'},      {U'\u0301', U'?', U'?'},
      {U'\x07', U' ', U' '},        {0x110000, U'?', U'?'},
  };
  // A glyph has to fill exactly one cell, so the double-width U+4E2D and the combining U+0301
  // become '?' even with UTF-8, and a control character becomes a blank.
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalGlyph(c.in, true), c.utf8) << std::hex << unsigned(c.in);
    EXPECT_EQ(TerminalGlyph(c.in, false), c.plain) << std::hex << unsigned(c.in);
  }
  EXPECT_TRUE(LocaleIsUtf8());
  // The change lasts beyond this test, so tests that need UTF-8 have to set the locale themselves.
  std::setlocale(LC_CTYPE, "C");
  EXPECT_FALSE(LocaleIsUtf8());
}

}  // namespace
