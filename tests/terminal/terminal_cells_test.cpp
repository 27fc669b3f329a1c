/*
 * Checks the character-cell grid: text and frames are clipped at its edges, UTF-8 is decoded with
 * the right number of bytes consumed, and a foreign surface can be copied in. The copy test passes
 * a small local struct, which also pins down what CopyCells asks of its source: a width, a height
 * and a cell lookup.
 */
#include <cstddef>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/text/terminal_cells.h"

using namespace text;

namespace {

TEST(TermGrid, TextAndFramesAreClippedAtTheEdges) {
  TermGrid g(6, 3, TermCell{U'.', 0x07});
  g.Text(4, 0, "h\u00e9llo", 0x1F);  // runs off the right edge
  // Columns -2 and -1 swallow 'a' and 'b', so 'c' lands in column 0 and column 1 keeps the fill.
  g.Text(-2, 1, "abc", 0x70);         // starts left of it
  EXPECT_EQ(g.At(4, 0), (TermCell{U'h', 0x1F}));
  EXPECT_EQ(g.At(5, 0), (TermCell{U'\u00e9', 0x1F}));
  EXPECT_EQ(g.At(0, 1), (TermCell{U'c', 0x70}));
  EXPECT_EQ(g.At(1, 1), (TermCell{U'.', 0x07}));
  // Columns 3 to 7 and rows 1 to 5 reach past the 6 by 3 grid, so only the upper left part shows.
  g.Frame(3, 1, 5, 5, 0x17);
  EXPECT_EQ(g.At(3, 1).ch, U'\u250C');
  EXPECT_EQ(g.At(4, 1).ch, U'\u2500');
  EXPECT_EQ(g.At(3, 2).ch, U'\u2502');
}

TEST(TermGrid, Utf8Decoding) {
  const struct {
    std::string bytes;
    char32_t cp;
    std::size_t length;
  } cases[] = {
      {"A", U'A', 1},          {"\xc3\xa9", 0xE9, 2},   {"\xe2\x94\x80", 0x2500, 3}, {"\xf0\x9f\x98\x80", 0x1F600, 4},
      {"\xc3", 0xFFFD, 1},     {"\xc0\x80", 0xFFFD, 2}, {"\xed\xa0\x80", 0xFFFD, 3}, {"\xff", 0xFFFD, 1},
      {"\xe2\x28\xa1", 0xFFFD, 1},
  };
  // Malformed input still consumes at least one byte, so a decoding loop moves on; 0xE2 before '('
  // consumes just 1, leaving '(' to be decoded by itself.
  for (const auto& c : cases) {
    char32_t cp = 0;
    EXPECT_EQ(base::DecodeUtf8(c.bytes, cp), c.length) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(cp, c.cp) << ::testing::PrintToString(c.bytes);
  }
}

// A cell buffer shaped like the kit's text surface.
struct FakeSurface {
  struct Cell {
    char32_t ch;
    unsigned char attribute;
  };
  int w, h;
  std::vector<Cell> cells;
  int Width() const { return w; }
  int Height() const { return h; }
  const Cell& At(int x, int y) const { return cells[static_cast<std::size_t>(y) * w + x]; }
};

TEST(TermGrid, CopyCellsTakesSizeAndContent) {
  FakeSurface s{3, 2, {{U'a', 0x1F}, {U'b', 0x70}, {U'\u2500', 0x07}, {U'x', 0x4E}, {U' ', 0x00}, {U'z', 0xF0}}};
  // Starts at another size, so the checks below prove that the copy resizes the grid.
  TermGrid g(80, 25);
  CopyCells(s, g);
  ASSERT_EQ(g.Cols(), 3);
  ASSERT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.At(2, 0), (TermCell{U'\u2500', 0x07}));
  EXPECT_EQ(g.At(2, 1), (TermCell{U'z', 0xF0}));
}

}  // namespace
