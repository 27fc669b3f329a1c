#include "toolkit/text/terminal_cells.h"

void TermGrid::Resize(int cols, int rows, TermCell fill) {
  cols_ = cols > 0 ? cols : 0;
  rows_ = rows > 0 ? rows : 0;
  cells_.assign(static_cast<std::size_t>(cols_) * rows_, fill);
}

void TermGrid::Fill(TermCell fill) {
  for (TermCell& c : cells_) c = fill;
}

void TermGrid::Text(int col, int row, std::string_view utf8, std::uint8_t attr) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = 0;
    i += DecodeUtf8(utf8.substr(i), cp);
    if (Contains(col, row)) At(col, row) = TermCell{cp, attr};
    ++col;
  }
}

void TermGrid::FillRect(int col, int row, int width, int height, TermCell fill) {
  for (int r = row; r < row + height; ++r)
    for (int c = col; c < col + width; ++c)
      if (Contains(c, r)) At(c, r) = fill;
}

void TermGrid::Frame(int col, int row, int width, int height, std::uint8_t attr) {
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

std::size_t DecodeUtf8(std::string_view text, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(text[0]);
  cp = U'\uFFFD';
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t len = 0;
  char32_t value = 0;
  char32_t least = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, value = b0 & 0x1F, least = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, value = b0 & 0x0F, least = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, value = b0 & 0x07, least = 0x10000;
  } else {
    return 1;
  }
  if (text.size() < len) return 1;
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return 1;
    value = (value << 6) | (b & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return len;
  cp = value;
  return len;
}
