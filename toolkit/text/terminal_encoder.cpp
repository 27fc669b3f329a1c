#include "toolkit/text/terminal_encoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "base/utf8.h"

namespace text {
namespace {

constexpr char32_t kUnknown = 0xFFFFFFFF;
// The orders a frame is encoded in; the shortest result is sent. Each takes the cheapest of the
// next `choices` pieces (1: plain order), row by row or column by column.
constexpr TermEncoder::Order kOrders[] = {{48, false}, {16, false}, {1, false}, {48, true},
                                          {16, true},  {8, true},   {1, true}};
constexpr std::size_t kTriedPieces = 400;  // more pieces than this: the first order only
constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

// True when a blank looks the same in both styles: only the paper shows, unless reversed.
bool BlankLooksSame(const TermStyle& a, const TermStyle& b) {
  if (a.reverse || b.reverse) return a == b;
  return a.bg == b.bg && a.underline == b.underline;
}

std::size_t Digits(int n) { return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4; }

// The DEC line-drawing character that shows a single box line, or 0.
char LineCharacter(char32_t g) {
  switch (g) {
    case U'\u2500': return 'q';
    case U'\u2502': return 'x';
    case U'\u250C': return 'l';
    case U'\u2510': return 'k';
    case U'\u2514': return 'm';
    case U'\u2518': return 'j';
    case U'\u251C': return 't';
    case U'\u2524': return 'u';
    case U'\u252C': return 'w';
    case U'\u2534': return 'v';
    case U'\u253C': return 'n';
    default: return 0;
  }
}

// Characters that show the same in the line-drawing set: it replaces only 0x5F to 0x7E.
bool SameInLineSet(char32_t g) { return (g >= 0x20 && g < 0x5F) || g >= 0x80; }

// The SGR parameters of a terminal colour number (TerminalColourOfPc): 30..37 and 90..97 (40..,
// 100.. for the paper), 38;5;N or 38;2;R;G;B.
void AppendColour(TermEncoder::Seq& params, int colour, bool paper) {
  if (params.size > 2) params.Put(';');  // after the introducer
  if (colour >= kDirectColour) {
    params.Put(paper ? "48;2;" : "38;2;");
    params.Number((colour >> 16) & 0xFF);
    params.Put(';');
    params.Number((colour >> 8) & 0xFF);
    params.Put(';');
    params.Number(colour & 0xFF);
  } else if (colour >= 16) {
    params.Put(paper ? "48;5;" : "38;5;");
    params.Number(colour);
  } else {
    params.Number((colour < 8 ? 30 + colour : 90 + colour - 8) + (paper ? 10 : 0));
  }
}

}  // namespace

void TermEncoder::Seq::Put(const char* s) {
  while (*s != '\0') bytes[size++] = *s++;
}

void TermEncoder::Seq::Put(const Seq& s) {
  std::memcpy(bytes + size, s.bytes, s.size);
  size = static_cast<std::uint8_t>(size + s.size);
}

void TermEncoder::Seq::Repeat(char c, int n) {
  for (int i = 0; i < n; ++i) bytes[size++] = c;
}

void TermEncoder::Seq::Number(int n) {
  char digits[12];
  int k = 0;
  unsigned v = n < 0 ? 0u : static_cast<unsigned>(n);
  do {
    digits[k++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (k > 0) bytes[size++] = digits[--k];
}

namespace {

using Seq = TermEncoder::Seq;

void Append(std::string& out, const Seq& s) { out.append(s.bytes, s.size); }

// A control sequence with one count, left out when it is 1.
Seq Csi(int n, char final) {
  Seq s;
  s.Put("\x1b[");
  if (n != 1) s.Number(n);
  s.Put(final);
  return s;
}

void Consider(Seq& best, const Seq& alt) {
  if (alt.size < best.size) best = alt;
}

std::size_t DigitCount(int n) {
  std::size_t k = 1;
  for (; n >= 10; n /= 10) ++k;
  return k;
}

// The length of Csi(n, final).
std::size_t CsiLength(int n) { return n != 1 ? 3 + DigitCount(n) : 3; }

}  // namespace

TermEncoder::TermEncoder(EncoderCaps caps) : caps_(caps) {
  for (int a = 0; a < 256; ++a) styles_[a] = StyleOfAttribute(static_cast<std::uint8_t>(a), TermCaps{caps_.colours});
}

void TermEncoder::Restore(const State& s) {
  curCol_ = s.curCol;
  curRow_ = s.curRow;
  styleKnown_ = s.styleKnown;
  style_ = s.style;
  cursorShown_ = s.cursorShown;
  lines_ = s.lines;
}

void TermEncoder::Reset(int cols, int rows) {
  cols_ = cols > 0 ? cols : 0;
  rows_ = rows > 0 ? rows : 0;
  front_.assign(static_cast<std::size_t>(cols_) * rows_, TermCell{kUnknown, 0});
  curCol_ = curRow_ = -1;
  styleKnown_ = false;
  cursorShown_ = -1;
  allUnknown_ = true;
  lines_ = -1;
}

void TermEncoder::TerminalWasReset() {
  lines_ = 0;
  style_ = TermStyle{};
  if (caps_.colours > 0) style_.fg = style_.bg = -1;
  styleKnown_ = true;
}

// On an unknown screen, clears it in the commonest blank's colour so those cells need no bytes.
void TermEncoder::ClearFirst(const TermGrid& want, std::string& out) {
  int counts[256] = {};
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c)
      if (want.Contains(c, r) ? want.At(c, r).ch == U' ' : true)
        ++counts[want.Contains(c, r) ? want.At(c, r).attr : TermCell{}.attr];
  int best = -1;
  for (int a = 0; a < 256; ++a) {
    const TermStyle s = StyleOfAttribute(static_cast<std::uint8_t>(a), TermCaps{caps_.colours});
    if (s.reverse || s.underline) continue;
    if (best < 0 || counts[a] > counts[best]) best = a;
  }
  if (best < 0 || counts[best] <= cols_) return;
  const Piece fill{0, 0, 0, false, StyleOfAttribute(static_cast<std::uint8_t>(best), TermCaps{caps_.colours})};
  TermStyle after;
  Append(out, Sgr(fill, after));
  style_ = after;
  styleKnown_ = true;
  out += "\x1b[H\x1b[2J";
  curCol_ = curRow_ = 0;
  for (TermCell& cell : front_) cell = TermCell{U' ', static_cast<std::uint8_t>(best)};
}

// The bytes that move the cursor along a row from `from` (-1: unknown) to `to`.
TermEncoder::Seq TermEncoder::Across(int from, int to) const {
  Seq best;
  if (from == to) return best;
  if (to == 0) {
    best.Put('\r');
    return best;
  }
  best = Csi(to + 1, 'G');
  if (from >= 0 && to > from) Consider(best, Csi(to - from, 'C'));
  if (from >= 0 && to < from) {
    Consider(best, Csi(from - to, 'D'));
    if (from - to <= 3 && from < cols_ - 1) {
      Seq back;
      back.Repeat('\b', from - to);
      Consider(best, back);
    }
  }
  return best;
}

// The length of Across(from, to), counted without building it.
std::size_t TermEncoder::AcrossCost(int from, int to) const {
  if (from == to) return 0;
  if (to == 0) return 1;
  std::size_t best = CsiLength(to + 1);
  if (from >= 0 && to > from) best = std::min(best, CsiLength(to - from));
  if (from >= 0 && to < from) {
    best = std::min(best, CsiLength(from - to));
    if (from - to <= 3 && from < cols_ - 1) best = std::min(best, static_cast<std::size_t>(from - to));
  }
  return best;
}

// The length of Move(col, row), counted without building it: the search for the next piece
// weighs many moves a frame.
std::size_t TermEncoder::MoveCost(int col, int row) const {
  if (curRow_ == row && curCol_ == col) return 0;
  std::size_t best = 3 + DigitCount(row + 1) + (col > 0 ? 1 + DigitCount(col + 1) : 0);
  if (curRow_ < 0 || curCol_ < 0) return best;
  const std::size_t across = AcrossCost(curCol_, col);
  if (row == curRow_) return std::min(best, across);
  const int d = row - curRow_;
  best = std::min(best, CsiLength(d > 0 ? d : -d) + across);
  if (d == -1) best = std::min(best, 2 + across);
  if (d > 0 && d <= 4) {
    if (caps_.lineFeed) best = std::min(best, static_cast<std::size_t>(d) + across);
    best = std::min(best, 1 + static_cast<std::size_t>(d) + AcrossCost(0, col));
  }
  return best;
}

// The cheapest bytes that move the cursor from where it is to (col, row).
TermEncoder::Seq TermEncoder::Move(int col, int row) const {
  Seq best;
  if (curRow_ == row && curCol_ == col) return best;
  best.Put("\x1b[");
  best.Number(row + 1);
  if (col > 0) {
    best.Put(';');
    best.Number(col + 1);
  }
  best.Put('H');
  if (curRow_ < 0 || curCol_ < 0) return best;
  const Seq across = Across(curCol_, col);
  if (row == curRow_) {
    Consider(best, across);
    return best;
  }
  const int d = row - curRow_;
  Seq vertical = Csi(d > 0 ? d : -d, d > 0 ? 'B' : 'A');
  vertical.Put(across);
  Consider(best, vertical);
  if (d == -1) {  // reverse index: never at the top row here
    Seq up;
    up.Put("\x1bM");
    up.Put(across);
    Consider(best, up);
  }
  if (d > 0 && d <= 4) {
    if (caps_.lineFeed) {
      Seq down;
      down.Repeat('\n', d);
      down.Put(across);
      Consider(best, down);
    }
    Seq down;  // a carriage return first: right whatever LF does
    down.Put('\r');
    down.Repeat('\n', d);
    down.Put(Across(0, col));
    Consider(best, down);
  }
  return best;
}

// The attribute change a piece needs from the current style; `after` is the style then.
TermEncoder::Seq TermEncoder::Sgr(const Piece& piece, TermStyle& after) const {
  const bool colour = caps_.colours > 0;
  const TermStyle& want = piece.style;
  Seq params;
  params.Put("\x1b[");
  auto add = [&params](int code) {
    if (params.size > 2) params.Put(';');
    params.Number(code);
  };
  auto done = [&params]() {
    params.Put('m');
    return params;
  };
  after = want;
  if (piece.blank) {
    // Any ink will do for blanks: only the paper shows, with neither reverse nor underline on.
    const bool plain = styleKnown_ && !style_.reverse && !style_.underline;
    if (plain) {
      after = style_;
      if (!colour || style_.bg == want.bg) return Seq{};
      after.bg = want.bg;
      AppendColour(params, want.bg, true);
    } else {
      after = TermStyle{};
      if (colour) {
        after.fg = -1;
        after.bg = want.bg;
        add(0);
        AppendColour(params, want.bg, true);
      }
    }
    return done();
  }
  if (styleKnown_ && want == style_) return Seq{};
  const bool reset = !styleKnown_ || (style_.bold && !want.bold) || (style_.reverse && !want.reverse) ||
                     (style_.underline && !want.underline);
  if (reset) add(0);
  if (want.bold && (reset || !style_.bold)) add(1);
  if (want.underline && (reset || !style_.underline)) add(4);
  if (want.reverse && (reset || !style_.reverse)) add(7);
  if (colour && (reset || want.fg != style_.fg)) AppendColour(params, want.fg, false);
  if (colour && (reset || want.bg != style_.bg)) AppendColour(params, want.bg, true);
  if (params.size == 3 && params.bytes[2] == '0') params.size = 2;
  return done();
}

// Splits the changed cells of a row into pieces, taking unchanged cells along where rewriting
// them costs less than moving over them.
void TermEncoder::FindPieces(int row, const TermGrid& want, std::vector<Piece>& pieces) const {
  const bool utf8 = caps_.utf8;
  const bool mono = caps_.colours <= 0;
  const TermCell* front = &front_[static_cast<std::size_t>(row) * cols_];
  const int last = caps_.skipLastCell && row == rows_ - 1 ? cols_ - 2 : cols_ - 1;
  // Only the span from the first to the last cell that differs is searched: most rows of a
  // frame are as shown and are skipped at once.
  int first = 0, end = last;
  if (row < want.Rows() && last < want.Cols()) {
    const TermCell* cells = &want.At(0, row);
    while (first <= last && front[first] == cells[first]) ++first;
    if (first > last) return;
    while (end > first && front[end] == cells[end]) --end;
  }
  auto wanted = [&](int c) { return want.Contains(c, row) ? want.At(c, row) : TermCell{}; };
  auto glyph = [&](int c) { return TerminalGlyph(wanted(c).ch, utf8); };
  auto styleAt = [&](int c) { return styles_[wanted(c).attr]; };
  auto blank = [&](int c) {
    const TermStyle s = styleAt(c);
    return glyph(c) == U' ' && !s.reverse && !s.underline;
  };
  // Cells that look alike need no bytes: equal, or blanks whose paper is the same.
  auto changed = [&](int c) {
    const TermCell shown = front[c], cell = wanted(c);
    if (shown == cell) return false;
    if (shown.ch == kUnknown || TerminalGlyph(shown.ch, utf8) != U' ' || glyph(c) != U' ') return true;
    return !BlankLooksSame(styles_[shown.attr], styleAt(c));
  };
  auto fits = [&](const Piece& p, int c) {
    if (p.blank) return blank(c) && (mono || styleAt(c).bg == p.style.bg);
    const TermStyle s = styleAt(c);
    return s == p.style || (glyph(c) == U' ' && BlankLooksSame(p.style, s));
  };
  int c = first;
  while (c <= end) {
    if (!changed(c)) {
      ++c;
      continue;
    }
    Piece p{row, c, c, blank(c), styleAt(c)};
    int k = c + 1;
    while (k <= end && fits(p, k)) {
      if (changed(k)) {
        p.to = k++;
        continue;
      }
      int g = k;
      std::size_t gapBytes = 0;
      while (g <= end && fits(p, g) && !changed(g)) gapBytes += base::Utf8Length(glyph(g++));
      if (g > end || !fits(p, g)) break;  // no further change of this piece's kind
      const int gap = g - k;
      const std::size_t skip = gap == 1 ? 3 : 3 + Digits(gap);
      if (!(p.blank && caps_.erase) && gapBytes > skip) break;
      p.to = g;
      k = g + 1;
    }
    pieces.push_back(p);
    c = p.to + 1;
  }
}

// Records that the terminal shows a piece's cells now; returns the number of them that changed.
std::size_t TermEncoder::Store(const Piece& piece, const TermGrid& want) {
  TermCell* front = &front_[static_cast<std::size_t>(piece.row) * cols_];
  auto wanted = [&](int c) { return want.Contains(c, piece.row) ? want.At(c, piece.row) : TermCell{}; };
  std::size_t changed = 0;
  for (int k = piece.from; k <= piece.to; ++k) {
    const TermCell cell = wanted(k);
    const bool alike = front[k] == cell ||
                       (front[k].ch != kUnknown && TerminalGlyph(front[k].ch, caps_.utf8) == U' ' &&
                        TerminalGlyph(cell.ch, caps_.utf8) == U' ' &&
                        BlankLooksSame(styles_[front[k].attr], styles_[cell.attr]));
    if (!alike) ++changed;
    front[k] = cell;
  }
  return changed;
}

// Sends one piece from wherever the cursor is. What the terminal shows is recorded apart
// (Store), so that the same pieces can be tried in several orders.
void TermEncoder::Send(const Piece& piece, const TermGrid& want, std::string& out) {
  Append(out, Move(piece.from, piece.row));
  curCol_ = piece.from;
  curRow_ = piece.row;
  TermStyle after;
  Append(out, Sgr(piece, after));
  style_ = after;
  styleKnown_ = true;
  auto wanted = [&](int c) { return want.Contains(c, piece.row) ? want.At(c, piece.row) : TermCell{}; };
  const int count = piece.to - piece.from + 1;
  if (piece.blank && caps_.erase) {
    if (piece.to == cols_ - 1 && count > 3) {
      out += "\x1b[K";  // the cursor stays where the erased run begins
      return;
    }
    if (static_cast<std::size_t>(count) > Digits(count) + 3) {
      Append(out, Csi(count, 'X'));
      return;
    }
  }
  auto run = [&](char32_t glyph, int n) {
    std::string_view one;
    char utf8[4];
    const char line = linesWorthIt_ ? LineCharacter(glyph) : 0;
    if (line != 0) {
      SelectLines(true, out);
      utf8[0] = line;
      one = std::string_view(utf8, 1);
    } else {
      if (caps_.lineGraphics && lines_ != 0 && !SameInLineSet(glyph)) SelectLines(false, out);
      one = std::string_view(utf8, base::EncodeUtf8(glyph, utf8));
    }
    const bool repeat = caps_.repeat && (caps_.repeatWide || one.size() == 1);
    if (repeat && n > 1 && one.size() * static_cast<std::size_t>(n) > one.size() + Digits(n - 1) + 3) {
      out += one;
      Append(out, Csi(n - 1, 'b'));
    } else if (one.size() == 1) {
      out.append(static_cast<std::size_t>(n), one[0]);
    } else {
      for (int i = 0; i < n; ++i) out += one;
    }
  };
  for (int i = piece.from; i <= piece.to;) {
    const char32_t glyph = piece.blank ? U' ' : TerminalGlyph(wanted(i).ch, caps_.utf8);
    int j = i;
    while (j < piece.to && (piece.blank ? U' ' : TerminalGlyph(wanted(j + 1).ch, caps_.utf8)) == glyph) ++j;
    run(glyph, j - i + 1);
    i = j + 1;
  }
  curCol_ += count;
  // At the margin the cursor stays on the last column with autowrap off; with a wrap pending,
  // line feeds and backspaces do not go from there alike everywhere, so its place is not sure.
  if (curCol_ >= cols_) curCol_ = caps_.skipLastCell || !caps_.marginKept ? -1 : cols_ - 1;
}

void TermEncoder::SelectLines(bool on, std::string& out) {
  if (lines_ == (on ? 1 : 0)) return;
  out += on ? "\x1b(0" : "\x1b(B";
  lines_ = on ? 1 : 0;
}

// The charset switch a piece would start with.
std::size_t TermEncoder::CharsetCost(const Piece& piece, const TermGrid& want) const {
  if (!linesWorthIt_ || piece.blank) return 0;
  const char32_t first =
      want.Contains(piece.from, piece.row) ? TerminalGlyph(want.At(piece.from, piece.row).ch, caps_.utf8) : U' ';
  if (LineCharacter(first) != 0) return lines_ == 1 ? 0 : 3;
  return lines_ != 0 && !SameInLineSet(first) ? 3 : 0;
}

std::size_t TermEncoder::Encode(const TermGrid& want, bool caret, int caretCol, int caretRow, std::string& out) {
  if (allUnknown_ && caps_.erase) ClearFirst(want, out);
  allUnknown_ = false;
  // Rows the frame shows as the screen does are found in one pass, for the scroll search and the
  // pieces alike.
  changedRows_.assign(static_cast<std::size_t>(rows_), 1);
  if (want.Rows() >= rows_ && want.Cols() >= cols_)
    for (int r = 0; r < rows_; ++r) {
      const TermCell* shown = &front_[static_cast<std::size_t>(r) * cols_];
      changedRows_[r] = !std::equal(shown, shown + cols_, &want.At(0, r));
    }
  const TermScroll scroll =
      caps_.scroll ? FindScroll(front_.data(), cols_, rows_, want, changedRows_.data()) : TermScroll{};
  if (scroll.lines == 0) {
    Plan(want, caret, caretCol, caretRow, kNoLimit, &changedRows_);
    out += best_;
    return Commit(want);
  }
  // A frame that shows rows moved is planned after a scroll of the rows and as it is; the
  // frame as it is goes out only when it takes no more bytes than the scroll and the rest.
  const State start = Saved();
  unscrolled_ = front_;
  std::string scrolled;
  ScrollRows(scroll, scrolled);
  Plan(want, caret, caretCol, caretRow, kNoLimit, nullptr);
  const std::size_t withScroll = scrolled.size() + best_.size();
  const State scrolledEnd = planned_;
  scrolledBest_.swap(best_);
  scrolledPieces_.swap(pieces_);
  front_.swap(unscrolled_);
  Restore(start);
  if (Plan(want, caret, caretCol, caretRow, withScroll, &changedRows_)) {
    out += best_;
    return Commit(want);
  }
  front_.swap(unscrolled_);
  pieces_.swap(scrolledPieces_);
  planned_ = scrolledEnd;
  out += scrolled;
  out += scrolledBest_;
  return Commit(want);
}

// Sends a scroll of whole rows and moves what front_ holds with them; the rows that come in
// show blanks in the current paper where the terminal fills them so, and are unknown otherwise.
void TermEncoder::ScrollRows(const TermScroll& scroll, std::string& out) {
  Seq region;
  region.Put("\x1b[");
  region.Number(scroll.top + 1);
  region.Put(';');
  region.Number(scroll.bottom + 1);
  region.Put('r');
  Append(out, region);
  const bool up = scroll.lines > 0;
  const int n = up ? scroll.lines : -scroll.lines;
  curCol_ = curRow_ = -1;  // the region's change puts the cursor home
  Append(out, Move(0, up ? scroll.bottom : scroll.top));
  for (int i = 0; i < n; ++i) out += up ? "\n" : "\x1bM";
  out += "\x1b[r";
  curCol_ = curRow_ = -1;
  TermCell fresh{kUnknown, 0};
  if (caps_.erase && styleKnown_ && !style_.reverse && !style_.underline)
    for (int a = 0; a < 256; ++a) {
      const TermStyle s = StyleOfAttribute(static_cast<std::uint8_t>(a), TermCaps{caps_.colours});
      if (!s.reverse && !s.underline && BlankLooksSame(s, style_)) {
        fresh = TermCell{U' ', static_cast<std::uint8_t>(a)};
        break;
      }
    }
  auto row = [this](int r) { return front_.begin() + static_cast<std::ptrdiff_t>(r) * cols_; };
  if (up) {
    std::copy(row(scroll.top + n), row(scroll.bottom + 1), row(scroll.top));
    std::fill(row(scroll.bottom + 1 - n), row(scroll.bottom + 1), fresh);
  } else {
    std::copy_backward(row(scroll.top), row(scroll.bottom + 1 - n), row(scroll.bottom + 1));
    std::fill(row(scroll.top), row(scroll.top + n), fresh);
  }
}

// Finds the frame's pieces and the order that sends them in the fewest bytes (best_), from the
// current terminal state, which it leaves as it was; planned_ is the state after them. False
// when every order takes more than `limit` bytes. Rows that `changedRows` marks as shown are
// not searched.
bool TermEncoder::Plan(const TermGrid& want, bool caret, int caretCol, int caretRow, std::size_t limit,
                       const std::vector<char>* changedRows) {
  pieces_.clear();
  // Under a limit, the rows stop being searched once their pieces alone take more.
  std::size_t least = 0;
  for (int r = 0; r < rows_; ++r) {
    if (changedRows != nullptr && !(*changedRows)[r]) continue;
    const std::size_t before = pieces_.size();
    FindPieces(r, want, pieces_);
    if (limit == kNoLimit) continue;
    for (std::size_t i = before; i < pieces_.size(); ++i) least += LeastBytes(pieces_[i], want) + 1;
    if (least > limit + 1) return false;
  }
  // Box lines cost one byte in the line-drawing set instead of three: worth two switches.
  std::size_t lineCells = 0;
  if (caps_.lineGraphics && caps_.utf8)
    for (const Piece& p : pieces_)
      for (int c = p.from; c <= p.to && !p.blank; ++c)
        if (want.Contains(c, p.row) && LineCharacter(TerminalGlyph(want.At(c, p.row).ch, true)) != 0) ++lineCells;
  linesWorthIt_ = lineCells * 2 > 6;
  // The pieces are tried in every order from the same terminal state, and the shortest bytes
  // are kept. Busy frames go out in the first order only, so that encoding stays quick.
  const std::size_t orders = pieces_.size() <= kTriedPieces ? std::size(kOrders) : 1;
  const State start = Saved();
  planned_ = start;
  best_.clear();
  bool found = false;
  for (std::size_t k = 0; k < orders; ++k) {
    // With few pieces, orders that differ only in how many they choose among are the same.
    bool same = false;
    for (std::size_t j = 0; j < k && !same; ++j)
      same = kOrders[j].byColumn == kOrders[k].byColumn &&
             std::min(kOrders[j].choices, pieces_.size()) == std::min(kOrders[k].choices, pieces_.size());
    if (same) continue;
    Restore(start);
    trial_.clear();
    // An order stops as soon as it is no better than the best so far.
    const std::size_t bound = found ? std::min(limit, best_.size() - 1) : limit;
    if (EncodeInOrder(pieces_, kOrders[k], want, caret, caretCol, caretRow, bound, trial_)) {
      best_.swap(trial_);
      planned_ = Saved();
      found = true;
    }
  }
  Restore(start);
  return found;
}

// A bound below the bytes that send a piece: its characters, each run of one character at its
// cheapest. Every piece after the first needs a move of at least one byte besides.
std::size_t TermEncoder::LeastBytes(const Piece& p, const TermGrid& want) const {
  const std::size_t count = static_cast<std::size_t>(p.to - p.from + 1);
  if (p.blank) return std::min<std::size_t>(count, 3);
  auto glyph = [&](int c) { return want.Contains(c, p.row) ? TerminalGlyph(want.At(c, p.row).ch, caps_.utf8) : U' '; };
  std::size_t bytes = 0;
  for (int i = p.from; i <= p.to;) {
    const char32_t g = glyph(i);
    int j = i;
    while (j < p.to && glyph(j + 1) == g) ++j;
    const std::size_t n = static_cast<std::size_t>(j - i + 1);
    const std::size_t one = LineCharacter(g) != 0 ? 1 : base::Utf8Length(g);
    bytes += caps_.repeat ? std::min(n * one, one + 3) : n * one;
    i = j + 1;
  }
  return bytes;
}

// Takes the planned state and records the cells sent; returns the number that changed.
std::size_t TermEncoder::Commit(const TermGrid& want) {
  Restore(planned_);
  std::size_t changed = 0;
  for (const Piece& p : pieces_) changed += Store(p, want);
  return changed;
}

// Sends the pieces in one order; false as soon as the bytes are more than `limit`.
bool TermEncoder::EncodeInOrder(const std::vector<Piece>& pieces, const Order& order, const TermGrid& want, bool caret,
                                int caretCol, int caretRow, std::size_t limit, std::string& out) {
  const std::size_t choices = order.choices;
  const std::vector<Piece>* list = &pieces;
  if (order.byColumn) {
    ordered_ = pieces;
    std::stable_sort(ordered_.begin(), ordered_.end(), [](const Piece& a, const Piece& b) { return a.from < b.from; });
    list = &ordered_;
  }
  const std::vector<Piece>& ps = *list;
  // Pieces go out one at a time, each the one among the next `choices` not sent yet that costs
  // least in cursor moves, attribute changes and character set switches.
  done_.assign(ps.size(), 0);
  std::size_t first = 0;
  while (first < ps.size()) {
    std::size_t best = first, bestCost = static_cast<std::size_t>(-1), seen = 0;
    for (std::size_t i = first; i < ps.size() && seen < choices; ++i) {
      if (done_[i]) continue;
      ++seen;
      TermStyle after;
      const std::size_t cost = MoveCost(ps[i].from, ps[i].row) + Sgr(ps[i], after).size + CharsetCost(ps[i], want);
      if (cost < bestCost) {
        bestCost = cost;
        best = i;
        if (cost == 0) break;
      }
    }
    Send(ps[best], want, out);
    if (out.size() > limit) return false;
    done_[best] = 1;
    while (first < ps.size() && done_[first]) ++first;
  }
  const bool show = caret && caretCol >= 0 && caretRow >= 0 && caretCol < cols_ && caretRow < rows_;
  if (show) {
    Append(out, Move(caretCol, caretRow));
    curCol_ = caretCol;
    curRow_ = caretRow;
    if (cursorShown_ != 1) out += "\x1b[?25h";
    cursorShown_ = 1;
  } else if (cursorShown_ != 0) {
    out += "\x1b[?25l";
    cursorShown_ = 0;
  }
  return out.size() <= limit;
}

}  // namespace text
