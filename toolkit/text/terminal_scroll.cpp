#include "toolkit/text/terminal_scroll.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace text {
namespace {

// The cells of row `wantRow` of the frame that the screen's row `shownRow` already shows.
int SameCells(const TermCell* shown, int cols, int shownRow, const TermGrid& want, int wantRow) {
  const TermCell* s = shown + static_cast<std::size_t>(shownRow) * cols;
  int same = 0;
  if (wantRow < want.Rows() && cols <= want.Cols()) {
    const TermCell* w = &want.At(0, wantRow);
    for (int c = 0; c < cols; ++c) same += s[c] == w[c];
    return same;
  }
  for (int c = 0; c < cols; ++c) same += s[c] == (want.Contains(c, wantRow) ? want.At(c, wantRow) : TermCell{});
  return same;
}

}  // namespace

TermScroll FindScroll(const TermCell* shown, int cols, int rows, const TermGrid& want, const char* changed, int most) {
  TermScroll best;
  if (cols <= 0 || rows < 3) return best;
  // A scroll is worth looking for only where at least three rows in a row changed, as every
  // row of a band that moves does, and under a move that brings at least two changed rows into
  // place as they are.
  if (want.Rows() < rows || want.Cols() < cols) return best;
  auto row = [&](int r) { return shown + static_cast<std::size_t>(r) * cols; };
  auto same = [&](const TermCell* a, const TermCell* b) { return std::equal(a, a + cols, b); };
  int changedInARow = 0, longest = 0;
  for (int r = 0; r < rows; ++r) {
    changedInARow = changed[r] ? changedInARow + 1 : 0;
    longest = std::max(longest, changedInARow);
  }
  if (longest < 3) return best;
  bool worthIt[7] = {};
  bool any = false;
  for (int lines = -most; lines <= most && lines <= 3; ++lines) {
    if (lines == 0 || lines < -3) continue;
    int found = 0;
    for (int r = std::max(0, -lines); r < rows && r + lines < rows && found < 2; ++r)
      found += changed[r] && same(row(r + lines), &want.At(0, r));
    worthIt[lines + 3] = found >= 2;
    any = any || found >= 2;
  }
  if (!any) return best;
  std::vector<int> stay(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) stay[r] = changed[r] ? SameCells(shown, cols, r, want, r) : cols;
  // A move of rows from..to by `lines` gains the cells it brings into place, less those in
  // place before, less those of the rows it brings in, which come in blank.
  std::vector<int> sums(static_cast<std::size_t>(rows) + 1);
  int bestGain = cols;
  for (int lines = -most; lines <= most; ++lines) {
    if (lines == 0) continue;
    const int n = lines > 0 ? lines : -lines;
    if (n > 3 || !worthIt[lines + 3]) continue;
    for (int r = 0; r < rows; ++r) {
      const int source = r + lines;
      const int gain = source >= 0 && source < rows ? SameCells(shown, cols, source, want, r) - stay[r] : 0;
      sums[r + 1] = sums[r] + gain;
    }
    const int first = lines > 0 ? 0 : n, last = lines > 0 ? rows - 1 - n : rows - 1;
    for (int from = first; from <= last; ++from)
      for (int to = from + 1; to <= last; ++to) {
        int lost = 0;
        for (int k = 1; k <= n; ++k) lost += stay[lines > 0 ? to + k : from - k];
        const int gain = sums[to + 1] - sums[from] - lost;
        if (gain <= bestGain) continue;
        bestGain = gain;
        best.top = lines > 0 ? from : from - n;
        best.bottom = lines > 0 ? to + n : to;
        best.lines = lines;
      }
  }
  return best;
}

}  // namespace text
