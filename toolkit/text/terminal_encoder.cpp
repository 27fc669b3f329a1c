#include "toolkit/text/terminal_encoder.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr char32_t kUnknown = 0xFFFFFFFF;
// The orders a frame is encoded in; the shortest result is sent. Each takes the cheapest of the
// next `choices` pieces (1: plain order), row by row or column by column.
constexpr TermEncoder::Order kOrders[] = {{48, false}, {16, false}, {1, false}, {48, true},
                                          {16, true},  {8, true},   {1, true}};
constexpr std::size_t kTriedPieces = 400;  // more pieces than this: the first order only

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t Utf8Length(char32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

// True when a blank looks the same in both styles: only the paper shows, unless reversed.
bool BlankLooksSame(const TermStyle& a, const TermStyle& b) {
  if (a.reverse || b.reverse) return a == b;
  return a.bg == b.bg && a.underline == b.underline;
}

std::size_t Digits(int n) { return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4; }

// A control sequence with one count, left out when it is 1.
std::string Csi(int n, char final) {
  std::string s = "\x1b[";
  if (n != 1) AppendNumber(s, n);
  s += final;
  return s;
}

void Consider(std::string& best, std::string alt) {
  if (alt.size() < best.size()) best = std::move(alt);
}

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
void AppendColour(std::string& params, int colour, bool paper) {
  if (!params.empty()) params += ';';
  if (colour >= kDirectColour) {
    params += paper ? "48;2;" : "38;2;";
    AppendNumber(params, (colour >> 16) & 0xFF);
    params += ';';
    AppendNumber(params, (colour >> 8) & 0xFF);
    params += ';';
    AppendNumber(params, colour & 0xFF);
  } else if (colour >= 16) {
    params += paper ? "48;5;" : "38;5;";
    AppendNumber(params, colour);
  } else {
    AppendNumber(params, (colour < 8 ? 30 + colour : 90 + colour - 8) + (paper ? 10 : 0));
  }
}

}  // namespace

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
  out += Sgr(fill, after);
  style_ = after;
  styleKnown_ = true;
  out += "\x1b[H\x1b[2J";
  curCol_ = curRow_ = 0;
  for (TermCell& cell : front_) cell = TermCell{U' ', static_cast<std::uint8_t>(best)};
}

// The bytes that move the cursor along a row from `from` (-1: unknown) to `to`.
std::string TermEncoder::Across(int from, int to) const {
  if (from == to) return {};
  if (to == 0) return "\r";
  std::string best = Csi(to + 1, 'G');
  if (from >= 0 && to > from) Consider(best, Csi(to - from, 'C'));
  if (from >= 0 && to < from) {
    Consider(best, Csi(from - to, 'D'));
    if (from - to <= 3 && from < cols_ - 1) Consider(best, std::string(static_cast<std::size_t>(from - to), '\b'));
  }
  return best;
}

// The cheapest bytes that move the cursor from where it is to (col, row).
std::string TermEncoder::Move(int col, int row) const {
  if (curRow_ == row && curCol_ == col) return {};
  std::string best = "\x1b[";
  AppendNumber(best, row + 1);
  if (col > 0) {
    best += ';';
    AppendNumber(best, col + 1);
  }
  best += 'H';
  if (curRow_ < 0 || curCol_ < 0) return best;
  if (row == curRow_) {
    Consider(best, Across(curCol_, col));
    return best;
  }
  const int d = row - curRow_;
  Consider(best, Csi(d > 0 ? d : -d, d > 0 ? 'B' : 'A') + Across(curCol_, col));
  if (d == -1) Consider(best, "\x1bM" + Across(curCol_, col));  // reverse index: never at the top row here
  if (d > 0 && d <= 4) {
    const std::string down(static_cast<std::size_t>(d), '\n');
    if (caps_.lineFeed) Consider(best, down + Across(curCol_, col));
    Consider(best, "\r" + down + Across(0, col));  // a carriage return first: right whatever LF does
  }
  return best;
}

// The attribute change a piece needs from the current style; `after` is the style then.
std::string TermEncoder::Sgr(const Piece& piece, TermStyle& after) const {
  const bool colour = caps_.colours > 0;
  const TermStyle& want = piece.style;
  std::string params;
  auto add = [&params](int code) {
    if (!params.empty()) params += ';';
    AppendNumber(params, code);
  };
  after = want;
  if (piece.blank) {
    // Any ink will do for blanks: only the paper shows, with neither reverse nor underline on.
    const bool plain = styleKnown_ && !style_.reverse && !style_.underline;
    if (plain) {
      after = style_;
      if (!colour || style_.bg == want.bg) return {};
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
    return "\x1b[" + params + 'm';
  }
  if (styleKnown_ && want == style_) return {};
  const bool reset = !styleKnown_ || (style_.bold && !want.bold) || (style_.reverse && !want.reverse) ||
                     (style_.underline && !want.underline);
  if (reset) add(0);
  if (want.bold && (reset || !style_.bold)) add(1);
  if (want.underline && (reset || !style_.underline)) add(4);
  if (want.reverse && (reset || !style_.reverse)) add(7);
  if (colour && (reset || want.fg != style_.fg)) AppendColour(params, want.fg, false);
  if (colour && (reset || want.bg != style_.bg)) AppendColour(params, want.bg, true);
  if (params == "0") params.clear();
  return "\x1b[" + params + 'm';
}

// Splits the changed cells of a row into pieces, taking unchanged cells along where rewriting
// them costs less than moving over them.
void TermEncoder::FindPieces(int row, const TermGrid& want, std::vector<Piece>& pieces) const {
  const TermCaps look{caps_.colours};
  const bool utf8 = caps_.utf8;
  const bool mono = caps_.colours <= 0;
  const TermCell* front = &front_[static_cast<std::size_t>(row) * cols_];
  const int last = caps_.skipLastCell && row == rows_ - 1 ? cols_ - 2 : cols_ - 1;
  auto wanted = [&](int c) { return want.Contains(c, row) ? want.At(c, row) : TermCell{}; };
  auto glyph = [&](int c) { return TerminalGlyph(wanted(c).ch, utf8); };
  auto styleAt = [&](int c) { return StyleOfAttribute(wanted(c).attr, look); };
  auto blank = [&](int c) {
    const TermStyle s = styleAt(c);
    return glyph(c) == U' ' && !s.reverse && !s.underline;
  };
  // Cells that look alike need no bytes: equal, or blanks whose paper is the same.
  auto changed = [&](int c) {
    const TermCell shown = front[c], cell = wanted(c);
    if (shown == cell) return false;
    if (shown.ch == kUnknown || TerminalGlyph(shown.ch, utf8) != U' ' || glyph(c) != U' ') return true;
    return !BlankLooksSame(StyleOfAttribute(shown.attr, look), styleAt(c));
  };
  auto fits = [&](const Piece& p, int c) {
    if (p.blank) return blank(c) && (mono || styleAt(c).bg == p.style.bg);
    const TermStyle s = styleAt(c);
    return s == p.style || (glyph(c) == U' ' && BlankLooksSame(p.style, s));
  };
  int c = 0;
  while (c <= last) {
    if (!changed(c)) {
      ++c;
      continue;
    }
    Piece p{row, c, c, blank(c), styleAt(c)};
    int k = c + 1;
    while (k <= last && fits(p, k)) {
      if (changed(k)) {
        p.to = k++;
        continue;
      }
      int g = k;
      std::size_t gapBytes = 0;
      while (g <= last && fits(p, g) && !changed(g)) gapBytes += Utf8Length(glyph(g++));
      if (g > last || !fits(p, g)) break;  // no further change of this piece's kind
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

// Sends one piece from wherever the cursor is; returns the number of cells that changed.
std::size_t TermEncoder::Send(const Piece& piece, const TermGrid& want, std::string& out) {
  out += Move(piece.from, piece.row);
  curCol_ = piece.from;
  curRow_ = piece.row;
  TermStyle after;
  out += Sgr(piece, after);
  style_ = after;
  styleKnown_ = true;
  const TermCaps look{caps_.colours};
  TermCell* front = &front_[static_cast<std::size_t>(piece.row) * cols_];
  auto wanted = [&](int c) { return want.Contains(c, piece.row) ? want.At(c, piece.row) : TermCell{}; };
  std::size_t changed = 0;
  for (int k = piece.from; k <= piece.to; ++k) {
    const TermCell cell = wanted(k);
    const bool alike = front[k] == cell ||
                       (front[k].ch != kUnknown && TerminalGlyph(front[k].ch, caps_.utf8) == U' ' &&
                        TerminalGlyph(cell.ch, caps_.utf8) == U' ' &&
                        BlankLooksSame(StyleOfAttribute(front[k].attr, look), StyleOfAttribute(cell.attr, look)));
    if (!alike) ++changed;
    front[k] = cell;
  }
  const int count = piece.to - piece.from + 1;
  if (piece.blank && caps_.erase) {
    if (piece.to == cols_ - 1 && count > 3) {
      out += "\x1b[K";  // the cursor stays where the erased run begins
      return changed;
    }
    if (static_cast<std::size_t>(count) > Digits(count) + 3) {
      out += Csi(count, 'X');
      return changed;
    }
  }
  auto run = [&](char32_t glyph, int n) {
    std::string one;
    const char line = linesWorthIt_ ? LineCharacter(glyph) : 0;
    if (line != 0) {
      SelectLines(true, out);
      one = line;
    } else {
      if (caps_.lineGraphics && lines_ != 0 && !SameInLineSet(glyph)) SelectLines(false, out);
      AppendUtf8(one, glyph);
    }
    const bool repeat = caps_.repeat && (caps_.repeatWide || one.size() == 1);
    if (repeat && n > 1 && one.size() * static_cast<std::size_t>(n) > one.size() + Digits(n - 1) + 3) {
      out += one;
      out += Csi(n - 1, 'b');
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
  return changed;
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
  std::vector<Piece> pieces;
  for (int r = 0; r < rows_; ++r) FindPieces(r, want, pieces);
  // Busy frames go out in the first order only, so that encoding stays quick.
  const std::size_t orders = pieces.size() <= kTriedPieces ? std::size(kOrders) : 1;
  TermEncoder best = *this;
  std::string bestOut;
  std::size_t changed = best.EncodeInOrder(pieces, kOrders[0], want, caret, caretCol, caretRow, bestOut);
  for (std::size_t k = 1; k < orders; ++k) {
    TermEncoder trial = *this;
    std::string trialOut;
    const std::size_t n = trial.EncodeInOrder(pieces, kOrders[k], want, caret, caretCol, caretRow, trialOut);
    if (trialOut.size() < bestOut.size()) {
      best = std::move(trial);
      bestOut = std::move(trialOut);
      changed = n;
    }
  }
  *this = std::move(best);
  out += bestOut;
  return changed;
}

std::size_t TermEncoder::EncodeInOrder(std::vector<Piece> pieces, const Order& order, const TermGrid& want,
                                       bool caret, int caretCol, int caretRow, std::string& out) {
  const std::size_t choices = order.choices;
  if (order.byColumn)
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.from < b.from; });
  // Box lines cost one byte in the line-drawing set instead of three: worth two switches.
  std::size_t lineCells = 0;
  if (caps_.lineGraphics && caps_.utf8)
    for (const Piece& p : pieces)
      for (int c = p.from; c <= p.to && !p.blank; ++c)
        if (want.Contains(c, p.row) && LineCharacter(TerminalGlyph(want.At(c, p.row).ch, true)) != 0) ++lineCells;
  linesWorthIt_ = lineCells * 2 > 6;
  // Pieces go out one at a time, each the one among the next `choices` not sent yet that costs
  // least in cursor moves, attribute changes and character set switches.
  std::vector<char> done(pieces.size(), 0);
  std::size_t changed = 0;
  std::size_t first = 0;
  while (first < pieces.size()) {
    std::size_t best = first, bestCost = static_cast<std::size_t>(-1), seen = 0;
    for (std::size_t i = first; i < pieces.size() && seen < choices; ++i) {
      if (done[i]) continue;
      ++seen;
      TermStyle after;
      const std::size_t cost =
          Move(pieces[i].from, pieces[i].row).size() + Sgr(pieces[i], after).size() + CharsetCost(pieces[i], want);
      if (cost < bestCost) {
        bestCost = cost;
        best = i;
        if (cost == 0) break;
      }
    }
    changed += Send(pieces[best], want, out);
    done[best] = 1;
    while (first < pieces.size() && done[first]) ++first;
  }
  const bool show = caret && caretCol >= 0 && caretRow >= 0 && caretCol < cols_ && caretRow < rows_;
  if (show) {
    out += Move(caretCol, caretRow);
    curCol_ = caretCol;
    curRow_ = caretRow;
    if (cursorShown_ != 1) out += "\x1b[?25h";
    cursorShown_ = 1;
  } else if (cursorShown_ != 0) {
    out += "\x1b[?25l";
    cursorShown_ = 0;
  }
  return changed;
}
