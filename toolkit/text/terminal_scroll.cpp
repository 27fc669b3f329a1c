#include "toolkit/text/terminal_scroll.h"

#include <vector>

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

TermScroll FindScroll(const TermCell* shown, int cols, int rows, const TermGrid& want, int most) {
  TermScroll best;
  if (cols <= 0 || rows < 3) return best;
  // A scroll is worth looking for only when several rows changed.
  std::vector<int> stay(static_cast<std::size_t>(rows));
  int changedRows = 0;
  for (int r = 0; r < rows; ++r) {
    stay[r] = SameCells(shown, cols, r, want, r);
    changedRows += stay[r] < cols;
  }
  if (changedRows < 3) return best;
  // A move of rows from..to by `lines` gains the cells it brings into place, less those in
  // place before, less those of the rows it brings in, which come in blank.
  std::vector<int> sums(static_cast<std::size_t>(rows) + 1);
  int bestGain = cols;
  for (int lines = -most; lines <= most; ++lines) {
    if (lines == 0) continue;
    const int n = lines > 0 ? lines : -lines;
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
