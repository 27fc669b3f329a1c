/*
 * Covers text from bytes to pixels: decoding UTF-8, parsing hot-key marks, measuring and drawing
 * with real fonts, and converting dialog units with the fonts' base units. Expected positions are
 * mostly computed from the font's own metrics, so the tests do not rest on exact glyph sizes.
 * Tests that draw or measure share a fixture that loads the fonts; the parsing and conversion
 * tests need none.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "toolkit/pixel/dialog_units.h"
#include "toolkit/pixel/label.h"

using namespace pixel;

namespace {

// Each test gets a newly loaded FontSet. When loading fails, the fatal assertion in SetUp keeps
// the test body from running.
class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fonts_.Load()) << "no DejaVu Sans through fontconfig";
  }
  FontSet fonts_;
};

// Dark pixels in row y between x0 and x1 (exclusive).
int DarkInRow(const Framebuffer& fb, int y, int x0, int x1) {
  int n = 0;
  // Looks at the lowest byte alone, which is enough for black on white; smoothed edge pixels count
  // as dark below half brightness.
  for (int x = x0; x < x1; ++x) n += (fb.Pixel(x, y) & 0xFF) < 0x80;
  return n;
}

TEST_F(Text, MeasuresAndBaseUnitsAreThoseOfASmallDialogFont) {
  PixelFont& f = fonts_.DialogFont();
  EXPECT_GT(f.Measure("Cancel"), f.Measure("OK"));
  // The width is the plain sum of the advances, so no kerning may enter.
  EXPECT_EQ(f.Measure("OK"), f.Advance('O') + f.Advance('K'));
  EXPECT_EQ(f.Measure(""), 0);
  const DialogBaseUnits d = f.BaseUnits(), s = fonts_.SystemFont().BaseUnits();
  EXPECT_GE(d.x, 5);
  EXPECT_LE(d.x, 8);
  EXPECT_GE(d.y, 11);
  EXPECT_LE(d.y, 16);
  EXPECT_EQ(d.y, f.Metrics().ascent + f.Metrics().descent);
  EXPECT_GT(s.x, d.x);  // the system font is the bolder, larger one
  EXPECT_GE(s.y, d.y);
}

TEST_F(Text, AverageWidthFollowsTheWindowsRounding) {
  PixelFont& f = fonts_.DialogFont();
  int letters = 0;
  for (char c = 'A'; c <= 'Z'; ++c) letters += f.Advance(c) + f.Advance(c + 32);
  // Integer steps that round the mean of 52 letters: a sum of 300 gives 300 / 26 = 11, and (11 +
  // 1) / 2 = 6. Adding 32 turns an ASCII capital into its small letter.
  EXPECT_EQ(f.Metrics().averageWidth, (letters / 26 + 1) / 2);
}

TEST_F(Text, DrawingInksInsideTheLineOnly) {
  PixelFont& f = fonts_.DialogFont();
  Framebuffer fb(100, 40, kWhite);
  const int end = f.Draw(fb, 10, 10, "Hello", kBlack);
  EXPECT_EQ(end, 10 + f.Measure("Hello"));
  int inside = 0, outside = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x) {
      const bool dark = (fb.Pixel(x, y) & 0xFF) < 0x80;
      // One column of slack on either side allows for glyph edges that spill slightly past the pen
      // positions.
      const bool inLine = y >= 10 && y < 10 + f.Metrics().height && x >= 9 && x <= end;
      (inLine ? inside : outside) += dark;
    }
  EXPECT_GT(inside, 15);
  EXPECT_EQ(outside, 0);
}

TEST_F(Text, HotKeyIsUnderlinedUnderItsOwnLetter) {
  PixelFont& f = fonts_.DialogFont();
  Framebuffer fb(120, 30, kWhite);
  const RECT r{0, 0, 120, 30};
  const int x = DrawLabel(fb, f, r, "Save &as", kBlack, Align::Left);
  const int top = (30 - f.Metrics().height) / 2;
  // The underline is expected one row below the baseline row. No letter of "Save as" hangs down
  // that far, so dark pixels there come from the underline; the unmarked label at the end confirms
  // it.
  const int row = top + f.Metrics().ascent + 1;
  const int from = x + f.Measure("Save "), to = x + f.Measure("Save a");
  EXPECT_EQ(DarkInRow(fb, row, from, to), to - from);
  EXPECT_EQ(DarkInRow(fb, row, 0, from), 0);
  EXPECT_EQ(DarkInRow(fb, row, to, 120), 0);
  Framebuffer plain(120, 30, kWhite);
  DrawLabel(plain, f, r, "Save as", kBlack, Align::Left);
  EXPECT_EQ(DarkInRow(plain, row, 0, 120), 0);
}

TEST_F(Text, CentredLabelSitsInTheMiddleAndIsClipped) {
  PixelFont& f = fonts_.DialogFont();
  Framebuffer fb(200, 30, kWhite);
  const int w = MeasureLabel(f, "&Cancel");
  EXPECT_EQ(w, f.Measure("Cancel"));
  // Centring uses the width without the mark, and DrawLabel returns the x where the text starts.
  EXPECT_EQ(DrawLabel(fb, f, RECT{50, 0, 150, 30}, "&Cancel", kBlack, Align::Center), 50 + (100 - w) / 2);
  Framebuffer narrow(200, 30, kWhite);
  DrawLabel(narrow, f, RECT{0, 0, 10, 30}, "Cancel", kBlack, Align::Left);
  for (int y = 0; y < 30; ++y) EXPECT_EQ(DarkInRow(narrow, y, 10, 200), 0);
}

// Hot-key positions are byte offsets into the cleaned text, end exclusive, so an accented letter
// of two bytes spans 0 to 2. In "&&&Help" the first pair becomes a literal & and the third marks H
// at 1. Later marks and a trailing one are removed without effect, and -1 means no hot key.
TEST(Label, MarksAreRemovedAndTheFirstOneWins) {
  struct Case {
    const char* raw;
    const char* text;
    int hotStart, hotEnd;
  } cases[] = {
      {"&Open", "Open", 0, 1},        {"Save &as...", "Save as...", 5, 6},
      {"Black && White", "Black & White", -1, -1}, {"&&&Help", "&Help", 1, 2},
      {"A&B&C", "ABC", 1, 2},          {"trailing&", "trailing", -1, -1},
      {"&\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", 0, 2}, {"", "", -1, -1},
  };
  for (const Case& c : cases) {
    Label l = ParseLabel(c.raw);
    EXPECT_EQ(l.text, c.text) << c.raw;
    EXPECT_EQ(l.hotStart, c.hotStart) << c.raw;
    EXPECT_EQ(l.hotEnd, c.hotEnd) << c.raw;
  }
  EXPECT_EQ(ParseLabel("~Open", '~').hotStart, 0);
}

// A malformed sequence yields its first byte as a character and advances by one, so decoding keeps
// moving and the rest of the string is still read.
TEST(Utf8, WellFormedSequencesDecodeAndOtherBytesAreLatin1) {
  struct Case {
    const char* bytes;
    char32_t first;
    std::size_t length;
  } cases[] = {
      {"A", U'A', 1},
      {"\xC3\xA9", U'\u00E9', 2},
      {"\xE2\x82\xAC", U'\u20AC', 3},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"\xE9t", 0xE9, 1},          // Latin-1 e acute
      {"\xC3", 0xC3, 1},           // cut short
      {"\xC0\x80", 0xC0, 1},       // over-long
      {"\xED\xA0\x80", 0xED, 1},   // surrogate
      {"\xE2\x28\xA1", 0xE2, 1},   // bad continuation
  };
  for (const Case& c : cases) {
    std::size_t pos = 0;
    EXPECT_EQ(NextCharacter(c.bytes, pos), c.first) << c.bytes;
    EXPECT_EQ(pos, c.length) << c.bytes;
  }
}

// Horizontal units are quarters and vertical ones eighths of the base unit, rounded down: 100 * 13
// / 8 = 162. Width is converted by itself and then added to left. In the third row 3 * 7 / 4 = 5
// gives right = 6, whereas converting the edge, 4 * 7 / 4, would give 7.
TEST(DialogUnits, ConvertWithTheBaseUnits) {
  struct Case {
    DialogBaseUnits units;
    int x, y, cx, cy;
    RECT px;
  } cases[] = {
      {{6, 13}, 44, 16, 176, 100, {66, 26, 66 + 264, 26 + 162}},  // the C++ dialog
      {{8, 16}, 4, 8, 40, 14, {8, 16, 8 + 80, 16 + 28}},
      {{7, 15}, 1, 1, 3, 7, {1, 1, 1 + 5, 1 + 13}},              // truncated, each part on its own
      {{6, 13}, 0, 0, 0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    RECT r = DialogUnitsToPixels(c.units, c.x, c.y, c.cx, c.cy);
    EXPECT_EQ(r.left, c.px.left);
    EXPECT_EQ(r.top, c.px.top);
    EXPECT_EQ(r.right, c.px.right);
    EXPECT_EQ(r.bottom, c.px.bottom);
  }
}

TEST_F(Text, TemplatesUseTheirFontOrTheSystemFont) {
  const ControlTemplate ok{1, "Button", "OK", 0, 8, 64, 40, 14};
  const DialogTemplate cpp{"CPP", "C++", "CPDialog", "Helv", 6, 0, 44, 16, 176, 100, &ok, 1};
  // Without a font name the template is measured with the system font, so its units are larger
  // than those of the "Helv" one.
  const DialogTemplate open{"FILEOPEN", "Open", nullptr, nullptr, 0, 0, 73, 40, 168, 134, &ok, 1};
  const DialogBaseUnits d = fonts_.DialogFont().BaseUnits(), s = fonts_.SystemFont().BaseUnits();
  RECT r = fonts_.TemplateRect(cpp);
  EXPECT_EQ(r.left, 44 * d.x / 4);
  EXPECT_EQ(r.bottom - r.top, 100 * d.y / 8);
  r = fonts_.TemplateRect(open);
  EXPECT_EQ(r.right - r.left, 168 * s.x / 4);
  r = fonts_.ControlRect(cpp, ok);
  // The control's place is relative to the dialog, so the template's own 44 and 16 do not enter.
  EXPECT_EQ(r.top, 64 * d.y / 8);
  EXPECT_EQ(r.right - r.left, 40 * d.x / 4);
}

TEST(FontSet, VantoFontNamesTheFamily) {
  const char* before = std::getenv("VANTO_FONT");
  // Copied before setenv, which may invalidate the pointer; later, before serves just to tell
  // whether the variable was set.
  const std::string saved = before ? before : "";
  setenv("VANTO_FONT", "DejaVu Serif", 1);
  FontSet serif;
  ASSERT_TRUE(serif.Load());
  EXPECT_NE(std::string(serif.DialogFont().FilePath()).find("DejaVuSerif"), std::string::npos);
  EXPECT_NE(std::string(serif.SystemFont().FilePath()).find("DejaVuSerif-Bold"), std::string::npos);
  unsetenv("VANTO_FONT");
  FontSet standard;
  ASSERT_TRUE(standard.Load());
  // The extension is part of the match so that the bold file does not pass for the regular one.
  EXPECT_NE(std::string(standard.DialogFont().FilePath()).find("DejaVuSans.ttf"), std::string::npos);
  EXPECT_NE(std::string(standard.SystemFont().FilePath()).find("DejaVuSans-Bold"), std::string::npos);
  EXPECT_EQ(standard.DialogFont().PixelSize(), kDialogFontPixels);
  if (before) setenv("VANTO_FONT", saved.c_str(), 1);
}

TEST(PixelFont, UnknownFamilyFallsBackAndBadSizesFail) {
  // A size of zero or a null family yields a null pointer.
  EXPECT_EQ(PixelFont::Open("DejaVu Sans", 0, false), nullptr);
  EXPECT_EQ(PixelFont::Open(nullptr, 10, false), nullptr);
  // fontconfig substitutes a face for a family it does not know, so the text still shows.
  std::unique_ptr<PixelFont> f = PixelFont::Open("No Such Family 12345", 10, false);
  ASSERT_NE(f, nullptr);
  EXPECT_GT(f->Measure("x"), 0);
}

}  // namespace
