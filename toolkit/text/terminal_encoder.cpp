#include "toolkit/text/terminal_encoder.h"

namespace {

constexpr char32_t kUnknown = 0xFFFFFFFF;
constexpr int kMaxGap = 3;  // unchanged cells between changes that are rewritten, not skipped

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

// True when a blank looks the same in both styles: only the paper shows, unless reversed.
bool BlankLooksSame(const TermStyle& a, const TermStyle& b) {
  if (a.reverse || b.reverse) return a == b;
  return a.bg == b.bg && a.underline == b.underline;
}

std::size_t Digits(int n) { return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4; }

}  // namespace

void TermEncoder::Reset(int cols, int rows) {
  cols_ = cols > 0 ? cols : 0;
  rows_ = rows > 0 ? rows : 0;
  front_.assign(static_cast<std::size_t>(cols_) * rows_, TermCell{kUnknown, 0});
  curCol_ = curRow_ = -1;
  styleKnown_ = false;
  cursorShown_ = -1;
  allUnknown_ = true;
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
  SetStyle(static_cast<std::uint8_t>(best), out);
  out += "\x1b[H\x1b[2J";
  curCol_ = curRow_ = 0;
  for (TermCell& cell : front_) cell = TermCell{U' ', static_cast<std::uint8_t>(best)};
}

// The bytes that move the cursor along a row from `from` (-1: unknown) to `to`.
std::string TermEncoder::Across(int from, int to) const {
  if (from == to) return {};
  std::string s;
  if (to == 0) return "\r";
  s = "\x1b[";
  if (from >= 0 && to > from) {
    if (to - from > 1) AppendNumber(s, to - from);
    s += 'C';
    return s;
  }
  AppendNumber(s, to + 1);
  s += 'G';
  if (from >= 0 && to < from) {
    std::string back = "\x1b[";
    if (from - to > 1) AppendNumber(back, from - to);
    back += 'D';
    if (back.size() < s.size()) return back;
  }
  return s;
}

void TermEncoder::MoveTo(int col, int row, std::string& out) {
  if (curRow_ == row && curCol_ == col) return;
  std::string best = "\x1b[";
  AppendNumber(best, row + 1);
  if (col > 0) {
    best += ';';
    AppendNumber(best, col + 1);
  }
  best += 'H';
  auto consider = [&best](std::string alt) {
    if (alt.size() < best.size()) best = std::move(alt);
  };
  if (curRow_ >= 0 && curCol_ >= 0) {
    if (row == curRow_) {
      consider(Across(curCol_, col));
    } else {
      const int d = row - curRow_;
      std::string vertical = "\x1b[";
      if (d > 1 || d < -1) AppendNumber(vertical, d > 0 ? d : -d);
      vertical += d > 0 ? 'B' : 'A';
      consider(vertical + Across(curCol_, col));
      if (d == 1) {
        std::string next = "\r\n";
        if (col > 0) next += Across(0, col);
        consider(next);
      }
    }
  }
  out += best;
  curCol_ = col;
  curRow_ = row;
}

void TermEncoder::SetStyle(std::uint8_t attr, std::string& out) {
  const TermStyle want = StyleOfAttribute(attr, TermCaps{caps_.colours});
  if (styleKnown_ && want == style_) return;
  const bool colour = caps_.colours > 0;
  const bool reset = !styleKnown_ || (style_.bold && !want.bold) || (style_.reverse && !want.reverse) ||
                     (style_.underline && !want.underline);
  std::string params;
  auto add = [&params](int code) {
    if (!params.empty()) params += ';';
    AppendNumber(params, code);
  };
  if (reset) add(0);
  if (want.bold && (reset || !style_.bold)) add(1);
  if (want.underline && (reset || !style_.underline)) add(4);
  if (want.reverse && (reset || !style_.reverse)) add(7);
  if (colour && (reset || want.fg != style_.fg)) add(want.fg < 8 ? 30 + want.fg : 90 + want.fg - 8);
  if (colour && (reset || want.bg != style_.bg)) add(want.bg < 8 ? 40 + want.bg : 100 + want.bg - 8);
  if (params == "0") params.clear();
  out += "\x1b[";
  out += params;
  out += 'm';
  style_ = want;
  styleKnown_ = true;
}

// Sends `count` copies of a cell from the cursor on; `toLineEnd` when they reach the last column,
// `last` when nothing follows them on this row (blanks may then be erased where they are).
void TermEncoder::PutRun(const TermCell& cell, int count, bool toLineEnd, bool last, std::string& out) {
  const char32_t glyph = TerminalGlyph(cell.ch, caps_.utf8);
  const TermCaps look{caps_.colours};
  if (!(glyph == U' ' && styleKnown_ && BlankLooksSame(style_, StyleOfAttribute(cell.attr, look)))) SetStyle(cell.attr, out);
  std::string one;
  AppendUtf8(one, glyph);
  const std::size_t plain = one.size() * static_cast<std::size_t>(count);
  // Erasing fills with the background colour only: not for reverse or underlined blanks.
  const bool erasable = glyph == U' ' && caps_.erase && !style_.reverse && !style_.underline;
  if (erasable && toLineEnd && plain > 3) {
    out += "\x1b[K";  // the cursor stays where the erased run begins
    return;
  }
  if (erasable && last && plain > Digits(count) + 3) {
    out += "\x1b[";
    AppendNumber(out, count);
    out += 'X';
    return;
  }
  if (erasable && !toLineEnd && plain > 2 * Digits(count) + 6) {
    out += "\x1b[";
    AppendNumber(out, count);
    out += 'X';
    out += "\x1b[";
    AppendNumber(out, count);
    out += 'C';
  } else if (caps_.repeat && count > 1 && plain > one.size() + Digits(count - 1) + 3) {
    out += one;
    out += "\x1b[";
    AppendNumber(out, count - 1);
    out += 'b';
  } else {
    for (int i = 0; i < count; ++i) out += one;
  }
  curCol_ += count;
  // At the margin the cursor stays on the last column (autowrap off, or a pending wrap); where
  // writing there would wrap at once, its place is not certain.
  if (curCol_ >= cols_) curCol_ = caps_.skipLastCell ? -1 : cols_ - 1;
}

std::size_t TermEncoder::Encode(const TermGrid& want, bool caret, int caretCol, int caretRow, std::string& out) {
  std::size_t changed = 0;
  if (allUnknown_ && caps_.erase) ClearFirst(want, out);
  allUnknown_ = false;
  auto wanted = [&want](int c, int r) { return want.Contains(c, r) ? want.At(c, r) : TermCell{}; };
  const TermCaps look{caps_.colours};
  const bool utf8 = caps_.utf8;
  // Cells that look alike need no bytes: equal, or blanks whose paper is the same.
  auto same = [look, utf8](const TermCell& shown, const TermCell& wanted) {
    if (shown == wanted) return true;
    if (shown.ch == kUnknown || TerminalGlyph(shown.ch, utf8) != U' ' || TerminalGlyph(wanted.ch, utf8) != U' ') return false;
    return BlankLooksSame(StyleOfAttribute(shown.attr, look), StyleOfAttribute(wanted.attr, look));
  };
  for (int r = 0; r < rows_; ++r) {
    TermCell* front = &front_[static_cast<std::size_t>(r) * cols_];
    const int last = caps_.skipLastCell && r == rows_ - 1 ? cols_ - 2 : cols_ - 1;
    int c = 0;
    while (c <= last) {
      if (same(front[c], wanted(c, r))) {
        ++c;
        continue;
      }
      int end = c;
      for (int k = c + 1, gap = 0; k <= last; ++k) {
        if (same(front[k], wanted(k, r))) {
          if (++gap > kMaxGap) break;
        } else {
          end = k;
          gap = 0;
        }
      }
      MoveTo(c, r, out);
      for (int i = c; i <= end;) {
        const TermCell cell = wanted(i, r);
        int j = i;
        while (j < end && wanted(j + 1, r) == cell) ++j;
        for (int k = i; k <= j; ++k) {
          if (!same(front[k], cell)) ++changed;
          front[k] = cell;
        }
        PutRun(cell, j - i + 1, j == cols_ - 1, j == end, out);
        i = j + 1;
      }
      c = end + 1;
    }
  }
  const bool show = caret && caretCol >= 0 && caretRow >= 0 && caretCol < cols_ && caretRow < rows_;
  if (show) {
    if (curCol_ != caretCol || curRow_ != caretRow) {
      out += "\x1b[";
      AppendNumber(out, caretRow + 1);
      out += ';';
      AppendNumber(out, caretCol + 1);
      out += 'H';
      curCol_ = caretCol;
      curRow_ = caretRow;
    }
    if (cursorShown_ != 1) out += "\x1b[?25h";
    cursorShown_ = 1;
  } else if (cursorShown_ != 0) {
    out += "\x1b[?25l";
    cursorShown_ = 0;
  }
  return changed;
}
