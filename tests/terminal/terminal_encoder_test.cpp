/*
 * Encodes grids into terminal bytes, plays the bytes on a small emulated terminal and compares its
 * cells with the grid. Some tests also pin the exact bytes or limit their number, since a correct
 * picture could still be sent wastefully. The encoder remembers what it has sent and emits only
 * differences, so it is reset to a size first, and a playback test must feed its whole output, in
 * order, to one emulator. The emulator reports a test failure for sequences it does not know and
 * for a cursor that leaves the screen.
 */
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/text/terminal_encoder.h"

using namespace text;

namespace {

// A small ANSI terminal (autowrap off, background colour erase) that plays the encoder's bytes.
class MiniTerminal {
 public:
  // Starts as a blank in the default style, the state of a screen nobody has drawn on.
  struct Cell {
    char32_t ch = U' ';
    TermStyle style;
  };
  // `pendingWrap`: autowrap is on, and a character written after the last column goes to the
  // next row unless an absolute move or a carriage return comes first.
  MiniTerminal(int cols, int rows, bool pendingWrap = false)
      : cols_(cols), rows_(rows), cells_(static_cast<std::size_t>(cols) * rows), pendingWrap_(pendingWrap),
        bottom_(rows - 1) {}

  // Cursor, style and region carry over from one call to the next, as on a real terminal, but an
  // escape sequence has to be complete within one call.
  void Play(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        i = Escape(bytes, i + 1);
      } else if (b == '\r') {
        col_ = 0, wrapNext_ = false, ++i;
      } else if (b == '\b') {
        col_ = col_ > 0 ? col_ - 1 : 0, ++i;
      } else if (b == '\n') {
        // On the last row of a region that has been set, a line feed scrolls the region; otherwise
        // it moves down and stops at the bottom of the screen. The column stays the same in both
        // cases.
        if (row_ == bottom_ && RegionSet()) ScrollRegion(1);
        else row_ = row_ + 1 < rows_ ? row_ + 1 : row_;
        ++i;
      } else {
        char32_t cp = 0;
        i += base::DecodeUtf8(std::string_view(bytes).substr(i), cp);
        Put(cp);
      }
    }
  }
  const Cell& At(int col, int row) const { return cells_[static_cast<std::size_t>(row) * cols_ + col]; }
  bool CursorShown() const { return cursorShown_; }
  int Col() const { return col_; }
  int Row() const { return row_; }

 private:
  void Put(char32_t cp) {
    if (lines_ && cp >= 0x5F && cp < 0x7F) {
      // The vt100 line-drawing set from 0x60 on.
      static const std::u32string kLines =
          U"\u25C6\u2592\u2409\u240C\u240D\u240A\u00B0\u00B1\u2424\u240B\u2518\u2510\u250C\u2514\u253C\u23BA"
          U"\u23BB\u2500\u23BC\u23BD\u251C\u2524\u2534\u252C\u2502\u2264\u2265\u03C0\u2260\u00A3\u00B7";
      // The byte 'q' is 0x71, which gives index 17, the horizontal line U+2500. The table's 31
      // entries cover 0x60 to 0x7E, which is why the range above ends before 0x7F.
      cp = cp == 0x5F ? U' ' : kLines[cp - 0x60];
    }
    // The wrap happens only when another character arrives, not when the last column is filled, so
    // a cursor move in between can still cancel it.
    if (wrapNext_) {
      EXPECT_LT(row_, rows_ - 1) << "a wrap on the last row scrolls";
      col_ = 0, row_ = std::min(row_ + 1, rows_ - 1), wrapNext_ = false;
    }
    Cell& c = cells_[static_cast<std::size_t>(row_) * cols_ + col_];
    c.ch = cp;
    c.style = style_;
    // Kept after translation: when a line glyph is repeated, its code lies above the translated
    // range and passes through Put unchanged.
    last_ = cp;
    // In the last column the cursor stays put; without pending wrap the next character overwrites
    // that cell.
    if (col_ < cols_ - 1) ++col_;
    else wrapNext_ = pendingWrap_;
  }
  bool RegionSet() const { return regionSet_; }
  // Moves the rows of the scroll region up (lines > 0) or down; rows come in blank in the
  // current paper.
  void ScrollRegion(int lines) {
    const int n = bottom_ - top_ + 1;
    // Works from a copy, because rows are read from their old places while the region is being
    // overwritten.
    std::vector<Cell> rows(cells_.begin() + top_ * cols_, cells_.begin() + (bottom_ + 1) * cols_);
    const int saved = row_;
    for (int r = 0; r < n; ++r) {
      const int from = r + lines;
      for (int c = 0; c < cols_; ++c)
        if (from >= 0 && from < n) cells_[static_cast<std::size_t>(top_ + r) * cols_ + c] = rows[from * cols_ + c];
      // Erase works on the cursor's row, so the row is moved for the call and restored after the
      // loop. With lines = 1 the last row of the region has no source and comes in blank; with -1
      // it is the first.
      if (from < 0 || from >= n) row_ = top_ + r, Erase(0, cols_);
    }
    row_ = saved;
  }
  // Leaves blanks that keep only the current background; ink, bold, underline and reverse return
  // to their defaults. The count is cut off at the right edge, and the cursor does not move.
  void Erase(int from, int count) {
    for (int k = from; k < from + count && k < cols_; ++k) {
      Cell& c = cells_[static_cast<std::size_t>(row_) * cols_ + k];
      c.ch = U' ';
      c.style = TermStyle{};
      c.style.bg = style_.bg;
    }
  }
  // Plays one sequence, where i is the index just behind the escape byte, and returns the index of
  // the first byte after it, from which Play goes on.
  std::size_t Escape(const std::string& s, std::size_t i) {
    EXPECT_LT(i, s.size());
    if (s[i] == 'M') {
      // The counterpart of the line feed: on the top row of a set region the rows move down,
      // elsewhere the cursor goes up one row.
      if (row_ == top_ && RegionSet()) {
        ScrollRegion(-1);
      } else {
        EXPECT_GT(row_, 0) << "a reverse index on the top row scrolls";
        row_ = std::max(row_ - 1, 0);
      }
      return i + 1;
    }
    if (s[i] == '(') {
      EXPECT_TRUE(s[i + 1] == '0' || s[i + 1] == 'B');
      // '0' selects the line-drawing set, 'B' returns to ASCII.
      lines_ = s[i + 1] == '0';
      return i + 2;
    }
    EXPECT_EQ(s[i], '[');
    ++i;
    bool priv = false;
    if (i < s.size() && s[i] == '?') priv = true, ++i;
    // Starts with one zero so that a missing parameter reads as 0: "13;41" becomes 13 and 41, and
    // a bare 'm' acts as a reset. The flag below records whether there was a digit at all.
    std::vector<int> p{0};
    bool any = false;
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) {
      if (s[i] == ';') p.push_back(0);
      else p.back() = p.back() * 10 + (s[i] - '0'), any = true;
      ++i;
    }
    const char fin = s[i++];
    // A missing or zero count means 1, so a bare 'H' goes to the top left corner.
    const int n = any && p[0] > 0 ? p[0] : 1;
    // Of the private modes only 25, the cursor's visibility, has an effect; others are skipped.
    if (priv) {
      if (p[0] == 25) cursorShown_ = fin == 'h';
      return i;
    }
    // Cursor moves cancel a pending wrap, while style changes and erasing leave it pending.
    if (std::string("HGCDAB").find(fin) != std::string::npos) wrapNext_ = false;
    switch (fin) {
      // Positions count from 1 in the sequence and from 0 here: "13;41H" sets row 12, column 40.
      case 'H': row_ = n - 1, col_ = p.size() > 1 && p[1] > 0 ? p[1] - 1 : 0; break;
      case 'C': col_ = std::min(col_ + n, cols_ - 1); break;
      case 'D': col_ = std::max(col_ - n, 0); break;
      case 'A': row_ = std::max(row_ - n, 0); break;
      case 'B': row_ = std::min(row_ + n, rows_ - 1); break;
      case 'G': col_ = n - 1; break;
      case 'X': Erase(col_, n); break;
      case 'K': Erase(col_, cols_ - col_); break;
      case 'J': {
        EXPECT_EQ(p[0], 2);
        const int saved = row_;
        // Erase follows the cursor's row, so the row itself is the loop variable. The cursor must
        // end where it was, since clearing the screen does not move it.
        for (row_ = 0; row_ < rows_; ++row_) Erase(0, cols_);
        row_ = saved;
        break;
      }
      case 'b': for (int k = 0; k < n; ++k) Put(last_); break;
      case 'r':
        // Without parameters the region is the whole screen again and no longer counts as set.
        // "2;24r" sets rows 1 to 23. In both cases the cursor goes to the top left corner, so the
        // encoder has to position it anew.
        regionSet_ = any;
        top_ = any ? n - 1 : 0;
        bottom_ = p.size() > 1 && p[1] > 0 ? p[1] - 1 : rows_ - 1;
        EXPECT_LT(top_, bottom_);
        row_ = col_ = 0;
        break;
      case 'm':
        // Codes apply from left to right: "0;37;44" resets the style, then sets ink 7 and paper 4.
        // There is no code here to switch off a single attribute, so the encoder has to drop one
        // with a reset and set the rest again.
        for (int code : p) {
          if (code == 0) style_ = TermStyle{};
          else if (code == 1) style_.bold = true;
          else if (code == 4) style_.underline = true;
          else if (code == 7) style_.reverse = true;
          else if (code >= 30 && code <= 37) style_.fg = code - 30;
          else if (code >= 90 && code <= 97) style_.fg = code - 90 + 8;
          else if (code >= 40 && code <= 47) style_.bg = code - 40;
          else if (code >= 100 && code <= 107) style_.bg = code - 100 + 8;
          else ADD_FAILURE() << "SGR " << code;
        }
        break;
      default: ADD_FAILURE() << "unexpected final " << fin;
    }
    // 'H' and 'G' are not limited to the screen above, so an address outside it is caught here.
    EXPECT_GE(row_, 0);
    EXPECT_LT(row_, rows_);
    EXPECT_GE(col_, 0);
    EXPECT_LT(col_, cols_);
    return i;
  }

  int cols_, rows_;
  std::vector<Cell> cells_;
  int col_ = 0, row_ = 0;
  TermStyle style_;
  // The last character written, which the repeat sequence writes again.
  char32_t last_ = U' ';
  bool cursorShown_ = true;
  bool lines_ = false;
  bool pendingWrap_ = false;
  bool wrapNext_ = false;
  int top_ = 0, bottom_ = -1;  // the scroll region
  bool regionSet_ = false;      // set by the program (otherwise the whole screen)
};

// True when the terminal shows the grid as the encoder means it to look.
::testing::AssertionResult Shows(const MiniTerminal& t, const TermGrid& g, const EncoderCaps& caps) {
  for (int r = 0; r < g.Rows(); ++r) {
    for (int c = 0; c < g.Cols(); ++c) {
      // With this capability the bottom right cell may be left unsent, so its content is not
      // compared.
      if (caps.skipLastCell && r == g.Rows() - 1 && c == g.Cols() - 1) continue;
      const MiniTerminal::Cell& have = t.At(c, r);
      // Compared with the glyph and style this terminal can show, not with the grid's raw cell:
      // without UTF-8 a frame's U+2500 counts as right when it shows '-'.
      const char32_t ch = TerminalGlyph(g.At(c, r).ch, caps.utf8);
      const TermStyle want = StyleOfAttribute(g.At(c, r).attr, TermCaps{caps.colours});
      // A blank shows no ink, so its foreground and bold may differ and the encoder need not send
      // them. Paper, reverse and underline are visible on a blank and must match. Without colours
      // only the style flags count.
      const bool same = have.ch == ch && have.style.reverse == want.reverse &&
                        have.style.underline == want.underline &&
                        (caps.colours == 0 || have.style.bg == want.bg) &&
                        (ch == U' ' || (have.style.bold == want.bold && (caps.colours == 0 || have.style.fg == want.fg)));
      if (!same)
        return ::testing::AssertionFailure() << "cell " << c << "," << r << " shows U+" << std::hex
                                             << unsigned(have.ch) << " for U+" << unsigned(ch);
    }
  }
  return ::testing::AssertionSuccess();
}

// Fills each row with runs of 1 to 12 equal cells, a third of the choices being blanks, so that
// the encoder finds stretches to repeat and to erase.
TermGrid RandomGrid(std::mt19937& rng, int cols, int rows) {
  static const char32_t kChars[] = {U' ', U' ', U' ', U'a', U'b', U'\u2500', U'\u2502', U'\u00e9', U'X'};
  static const std::uint8_t kAttrs[] = {0x07, 0x17, 0x70, 0x1F, 0x7F, 0x01, 0x4E, 0xF0};
  TermGrid g(cols, rows);
  for (int r = 0; r < rows; ++r) {
    int c = 0;
    while (c < cols) {
      const int run = 1 + static_cast<int>(rng() % 12);
      const TermCell cell{kChars[rng() % std::size(kChars)], kAttrs[rng() % std::size(kAttrs)]};
      for (int k = 0; k < run && c < cols; ++k) g.At(c++, r) = cell;
    }
  }
  return g;
}

class EncoderCapsTest : public ::testing::TestWithParam<EncoderCaps> {};

// The terminal's colours and the capabilities it has, e.g. "Colours16_Utf8_Repeat_Erase".
std::string CapsName(const ::testing::TestParamInfo<EncoderCaps>& info) {
  const EncoderCaps& c = info.param;
  std::string name = "Colours" + std::to_string(c.colours);
  // GoogleTest wants a unique name of letters, digits and underscores for each parameter, so the
  // flags that are on are spelled out.
  const std::pair<bool, const char*> flags[] = {
      {c.utf8, "Utf8"},         {c.repeat, "Repeat"},         {c.erase, "Erase"},
      {c.skipLastCell, "SkipLastCell"}, {c.lineFeed, "LineFeed"}, {c.repeatWide, "RepeatWide"},
      {c.lineGraphics, "LineGraphics"}, {c.marginKept, "MarginKept"}, {c.scroll, "Scroll"}};
  for (const auto& [on, flag] : flags)
    if (on) name += std::string("_") + flag;
  return name;
}

// One encoder and one terminal live through all 40 rounds, so if the encoder's idea of the screen
// goes wrong in one round, a later picture can still reveal it.
TEST_P(EncoderCapsTest, RandomFramesAndChangesArePlayedBackExactly) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  const EncoderCaps caps = GetParam();
  // The fixed seed gives the same frames on each run, so a failing round can be repeated.
  std::mt19937 rng(7);
  const int cols = 40, rows = 12;
  TermEncoder enc(caps);
  enc.Reset(cols, rows);
  // The emulator wraps at the margin exactly when the capabilities do not promise that the cursor
  // is kept there.
  MiniTerminal term(cols, rows, !caps.marginKept);
  TermGrid grid = RandomGrid(rng, cols, rows);
  for (int round = 0; round < 40; ++round) {
    std::string out;
    enc.Encode(grid, false, 0, 0, out);
    term.Play(out);
    ASSERT_TRUE(Shows(term, grid, caps)) << "round " << round;
    std::string again;
    // Encoding the same grid again must find nothing to send, neither cells nor cursor bytes.
    EXPECT_EQ(enc.Encode(grid, false, 0, 0, again), 0u);
    EXPECT_EQ(again, "");
    // Change a few scattered cells and short runs.
    const int changes = 1 + static_cast<int>(rng() % 6);
    const TermGrid other = RandomGrid(rng, cols, rows);
    for (int k = 0; k < changes; ++k) {
      const int r = static_cast<int>(rng() % rows), c = static_cast<int>(rng() % cols);
      const int len = 1 + static_cast<int>(rng() % 15);
      for (int i = c; i < c + len && i < cols; ++i) grid.At(i, r) = other.At(i, r);
    }
    // Every tenth round replaces the whole picture instead of a few runs.
    if (round % 10 == 9) grid = other;
    if (round % 4 == 2) {  // a band of rows moves up or down, as a list scrolls
      const int top = static_cast<int>(rng() % 4), bottom = rows - 1 - static_cast<int>(rng() % 4);
      // Rounds 2, 10, 18 and so on move the band up by one row; rounds 6, 14 and so on move it
      // down by one or two.
      const int lines = round % 8 == 2 ? 1 : -1 - static_cast<int>(rng() % 2);
      // The copy is needed because the band is overwritten while its old rows are still being
      // read.
      const TermGrid before = grid;
      for (int r = top; r <= bottom; ++r)
        for (int c = 0; c < cols; ++c)
          grid.At(c, r) = r + lines >= top && r + lines <= bottom ? before.At(c, r + lines) : other.At(c, r);
    }
  }
}

// The sets are filled by position, so a member added anywhere but at the end of EncoderCaps would
// change what they mean. The first value is the number of colours, 0 being monochrome.
INSTANTIATE_TEST_SUITE_P(Terminals, EncoderCapsTest,
                         ::testing::Values(EncoderCaps{16, true, true, true, false},
                                           EncoderCaps{8, true, false, false, false},
                                           EncoderCaps{0, true, true, true, false},
                                           EncoderCaps{16, false, true, false, true},
                                           EncoderCaps{8, true, true, true, true},
                                           EncoderCaps{16, true, true, true, false, true},
                                           EncoderCaps{16, true, true, true, false, true, false, true},
                                           EncoderCaps{8, true, false, false, true, false, true, true},
                                           EncoderCaps{16, true, true, true, false, true, false, true, false},
                                           EncoderCaps{0, false, false, true, false, true},
                                           EncoderCaps{16, true, true, true, false, true, true, true, true, true},
                                           EncoderCaps{8, true, false, false, false, false, true, false, false, true},
                                           EncoderCaps{0, true, true, true, false, true, true, false, true, true}),
                         CapsName);

TEST(TermEncoder, FewBytesForCommonChanges) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  EncoderCaps caps;
  caps.repeat = caps.erase = true;
  TermEncoder enc(caps);
  enc.Reset(80, 25);
  TermGrid grid(80, 25, TermCell{U' ', 0x17});
  std::string out;
  enc.Encode(grid, false, 0, 0, out);
  // The style comes before the clear, because clearing fills the screen with the current paper.
  // Attribute 0x17 is ink 7 (37) on PC blue, which is 4 in terminal order (44).
  EXPECT_EQ(out, "\x1b[0;37;44m\x1b[H\x1b[2J\x1b[?25l") << "a blank coloured screen is cleared at once";

  grid.At(40, 12) = TermCell{U'Z', 0x1F};
  out.clear();
  EXPECT_EQ(enc.Encode(grid, false, 0, 0, out), 1u);
  // Column 40, row 12 is sent as 13;41, counted from 1. The paper is still blue from the frame
  // before, so only the bright white ink, 97, is sent.
  EXPECT_EQ(out, "\x1b[13;41H\x1b[97mZ");

  grid.Frame(0, 1, 80, 5, 0x17);
  out.clear();
  enc.Encode(grid, false, 0, 0, out);
  // The outline has 2 * 80 + 3 * 2 = 166 cells, so the limit can be met only by repeating the
  // horizontal lines.
  EXPECT_LT(out.size(), 90u) << ::testing::PrintToString(out);  // two lines repeated, six sides

  out.clear();
  enc.Encode(grid, true, 10, 5, out);
  // The cursor is positioned before it is shown. A second call with the same cursor sends nothing,
  // and hiding it needs no position.
  EXPECT_EQ(out, "\x1b[6;11H\x1b[?25h");
  out.clear();
  enc.Encode(grid, true, 10, 5, out);
  EXPECT_EQ(out, "");
  out.clear();
  enc.Encode(grid, false, 0, 0, out);
  EXPECT_EQ(out, "\x1b[?25l");
}

// An encoder for a UTF-8 terminal of the given size that shows nothing known yet.
TermEncoder FreshEncoder(const EncoderCaps& caps, int cols, int rows) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  TermEncoder enc(caps);
  enc.Reset(cols, rows);
  return enc;
}

TEST(TermEncoder, AClosedBoxIsErasedRowByRow) {
  EncoderCaps caps;
  caps.repeat = caps.erase = caps.lineFeed = true;
  TermEncoder enc = FreshEncoder(caps, 80, 25);
  MiniTerminal term(80, 25);
  const TermGrid desk(80, 25, TermCell{U' ', 0x70});
  TermGrid boxed = desk;
  boxed.Frame(16, 2, 48, 18, 0x7F);
  boxed.Text(18, 4, "[X] Track external 'library' references", 0x70);
  // The shadow adds two columns on the right and row 20 below the box, so rows 2 to 20 differ from
  // the empty desk.
  boxed.FillRect(64, 3, 2, 18, TermCell{U' ', 0x08});
  boxed.FillRect(18, 20, 46, 1, TermCell{U' ', 0x08});
  std::string out;
  enc.Encode(desk, false, 0, 0, out);
  // Encode appends to the string, so both frames are played in one go below.
  enc.Encode(boxed, false, 0, 0, out);
  term.Play(out);
  ASSERT_TRUE(Shows(term, boxed, caps));
  // Emptied so that the size check counts only the bytes that remove the box.
  out.clear();
  enc.Encode(desk, false, 0, 0, out);
  term.Play(out);
  EXPECT_TRUE(Shows(term, desk, caps));
  // One erase and one step down for each of the 19 rows, over frame, text and shadow alike.
  EXPECT_LE(out.size(), 19u * 8 + 10) << ::testing::PrintToString(out);
}

TEST(TermEncoder, RepeatsOnlyAsciiWhereWideRepeatsAreLost) {
  EncoderCaps caps;
  caps.repeat = true;
  caps.repeatWide = false;
  TermEncoder enc = FreshEncoder(caps, 30, 2);
  TermGrid grid(30, 2);
  grid.Text(0, 0, "──────────xxxxxxxxxx", 0x07);
  std::string out;
  enc.Encode(grid, false, 0, 0, out);
  // The ten lines are written out one by one, while the x is written once and repeated 9 more
  // times.
  EXPECT_NE(out.find("──────────x\x1b[9b"), std::string::npos) << ::testing::PrintToString(out);
}

TEST(TermEncoder, AfterATerminalResetTheFirstFrameSetsItsColours) {
  EncoderCaps caps;
  caps.repeat = caps.erase = caps.lineGraphics = true;
  TermEncoder enc = FreshEncoder(caps, 40, 10);
  // Tells the encoder that the terminal is already in its default style, so the leading 0 of a
  // first frame can be left out.
  enc.TerminalWasReset();
  TermGrid grid(40, 10, TermCell{U' ', 0x70});
  grid.Frame(0, 0, 40, 10, 0x70);
  grid.Text(2, 2, "plain text", 0x70);
  std::string out;
  enc.Encode(grid, false, 0, 0, out);
  // Searching backwards from position 0 matches only at the start, so this tests for a prefix.
  EXPECT_EQ(out.rfind("\x1b[30;47m\x1b[H\x1b[2J", 0), 0u) << ::testing::PrintToString(out);
  MiniTerminal term(40, 10);
  term.Play(out);
  EXPECT_TRUE(Shows(term, grid, caps));
}

// On a monochrome terminal attribute 0x70 is reverse video. Erasing leaves cells without reverse,
// so these blanks have to be written as characters.
TEST(TermEncoder, ReverseBlanksAreWrittenNotErased) {
  EncoderCaps caps;
  caps.colours = 0;
  caps.erase = true;
  TermEncoder enc(caps);
  enc.Reset(20, 2);
  TermGrid grid(20, 2, TermCell{U' ', 0x70});
  std::string out;
  enc.Encode(grid, false, 0, 0, out);
  EXPECT_EQ(out.find("\x1b[K"), std::string::npos);
  // 'X' ends the sequence that erases a number of cells; the grid has no such letter, so finding
  // one would mean an erase.
  EXPECT_EQ(out.find('X'), std::string::npos);
}

}  // namespace

namespace {

// A text view of 80 columns: a frame, a title row, 22 rows of text and a bottom row that stay.
TermGrid TextView(int firstLine) {
  TermGrid g(80, 25, TermCell{U' ', 0x70});
  g.Frame(0, 0, 80, 25, 0x70);
  g.Text(30, 0, " Help ", 0x70);
  for (int r = 1; r < 24; ++r) {
    const int line = firstLine + r;
    std::string text = "Line " + std::to_string(line) + ": ";
    // The varying length makes neighbouring lines differ, so the encoder cannot save bytes by
    // finding equal rows in place.
    for (int k = 0; k < line % 7; ++k) text += "words and more words ";
    // Cut to 77 characters, the text ends at column 77 and never reaches the bar in column 79.
    g.Text(1, r, text.substr(0, 77), line % 5 == 0 ? 0x71 : 0x70);
    g.At(79, r) = TermCell{U'\u2591', 0x70};
  }
  return g;
}

}  // namespace

TEST(TermEncoder, AOneLineMoveOfAViewScrollsTheRowsAndSendsTheNewOne) {
  EncoderCaps caps;
  caps.repeat = caps.erase = caps.lineFeed = caps.scroll = true;
  // Each distance gets its own encoder and terminal, so no picture from the previous one helps or
  // disturbs it.
  for (const int lines : {1, -1, 3}) {
    TermEncoder enc = FreshEncoder(caps, 80, 25);
    MiniTerminal term(80, 25);
    std::string out;
    enc.Encode(TextView(10), false, 0, 0, out);
    term.Play(out);
    out.clear();
    const TermGrid moved = TextView(10 + lines);
    enc.Encode(moved, false, 0, 0, out);
    term.Play(out);
    EXPECT_TRUE(Shows(term, moved, caps)) << lines;
    // The region is given as 2 to 24 counted from 1, which is rows 1 to 23 here and keeps the top
    // and bottom rows of the frame in place.
    EXPECT_NE(out.find("\x1b[2;24r"), std::string::npos) << ::testing::PrintToString(out);
    // Three new rows are allowed more bytes than one; both limits are far below what sending the
    // whole view takes.
    EXPECT_LE(out.size(), lines == 3 ? 300u : 120u) << ::testing::PrintToString(out);
  }
  caps.scroll = false;  // without a scroll region every row is sent
  TermEncoder enc = FreshEncoder(caps, 80, 25);
  std::string out;
  enc.Encode(TextView(10), false, 0, 0, out);
  out.clear();
  enc.Encode(TextView(11), false, 0, 0, out);
  // A lower bound on purpose: it shows that the small sizes above come from scrolling and not from
  // rows that happen to be cheap.
  EXPECT_GT(out.size(), 600u);
}
