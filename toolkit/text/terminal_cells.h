// Character cells as the terminal driver presents them: a code point and a PC attribute byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/utf8.h"  // DecodeUtf8

namespace text {

struct TermCell {
  char32_t ch = U' ';
  std::uint8_t attr = 0x07;  // background x 16 + foreground; bit 7 bright background
  friend bool operator==(const TermCell&, const TermCell&) = default;
};

// A rectangle of cells, row by row.
class TermGrid {
 public:
  TermGrid() = default;
  TermGrid(int cols, int rows, TermCell fill = {}) { Resize(cols, rows, fill); }

  void Resize(int cols, int rows, TermCell fill = {});
  void Fill(TermCell fill);
  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  bool Contains(int col, int row) const { return col >= 0 && row >= 0 && col < cols_ && row < rows_; }
  TermCell& At(int col, int row) { return cells_[static_cast<std::size_t>(row) * cols_ + col]; }
  const TermCell& At(int col, int row) const { return cells_[static_cast<std::size_t>(row) * cols_ + col]; }

  // Writes UTF-8 text from (col, row) in one attribute, clipped at the grid's edges.
  void Text(int col, int row, std::string_view utf8, std::uint8_t attr);
  // Fills a rectangle with one cell.
  void FillRect(int col, int row, int width, int height, TermCell fill);
  // Draws a single-line frame with box-drawing code points.
  void Frame(int col, int row, int width, int height, std::uint8_t attr);

 private:
  int cols_ = 0;
  int rows_ = 0;
  std::vector<TermCell> cells_;
};

// Copies a cell buffer (Width(), Height(), At(x, y) with .ch and .attribute) into a grid.
template <class CellBuffer>
void CopyCells(const CellBuffer& source, TermGrid& grid) {
  if (grid.Cols() != source.Width() || grid.Rows() != source.Height()) grid.Resize(source.Width(), source.Height());
  for (int y = 0; y < grid.Rows(); ++y)
    for (int x = 0; x < grid.Cols(); ++x) {
      const auto& cell = source.At(x, y);
      grid.At(x, y) = TermCell{cell.ch, cell.attribute};
    }
}

}  // namespace text
