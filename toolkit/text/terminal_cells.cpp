/*
 * Keeps a grid of cells and draws text, filled rectangles and frames into it. Drawing is clipped
 * cell by cell through Contains, because At does no bounds check of its own.
 */
#include "toolkit/text/terminal_cells.h"

#include <cstddef>
#include <cstdint>

namespace text {

void TermGrid::Resize(int cols, int rows, TermCell fill) {
  cols_ = cols > 0 ? cols : 0;
  rows_ = rows > 0 ? rows : 0;
  // Old contents are dropped, not carried over to the new size.
  cells_.assign(static_cast<std::size_t>(cols_) * rows_, fill);
}

void TermGrid::Fill(TermCell fill) {
  for (TermCell& c : cells_) c = fill;
}

void TermGrid::Text(int col, int row, std::string_view utf8, std::uint8_t attr) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = 0;
    i += base::DecodeUtf8(utf8.substr(i), cp);
    if (Contains(col, row)) At(col, row) = TermCell{cp, attr};
    // The column advances for clipped cells too: "abcd" written at column -2 shows "cd" from
    // column 0.
    ++col;
  }
}

void TermGrid::FillRect(int col, int row, int width, int height, TermCell fill) {
  for (int r = row; r < row + height; ++r)
    for (int c = col; c < col + width; ++c)
      if (Contains(c, r)) At(c, r) = fill;
}

void TermGrid::Frame(int col, int row, int width, int height, std::uint8_t attr) {
  // Four distinct corners need two cells each way; at 2 by 2 both loops are empty and just the
  // corners are drawn.
  if (width < 2 || height < 2) return;
  const int right = col + width - 1;
  const int bottom = row + height - 1;
  auto put = [&](int c, int r, char32_t ch) {
    if (Contains(c, r)) At(c, r) = TermCell{ch, attr};
  };
  for (int c = col + 1; c < right; ++c) {
    put(c, row, U'\u2500');
    put(c, bottom, U'\u2500');
  }
  for (int r = row + 1; r < bottom; ++r) {
    put(col, r, U'\u2502');
    put(right, r, U'\u2502');
  }
  put(col, row, U'\u250C');
  put(right, row, U'\u2510');
  put(col, bottom, U'\u2514');
  put(right, bottom, U'\u2518');
}

}  // namespace text
