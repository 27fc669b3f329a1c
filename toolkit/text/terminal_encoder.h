// Turns a cell grid into the fewest terminal bytes that bring the screen from what it shows now
// to the grid, tracking cursor, attributes and the cells the terminal holds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "toolkit/text/terminal_cells.h"
#include "toolkit/text/terminal_colour.h"

// What the terminal offers beyond cursor addressing and SGR (ANSI/ECMA-48 forms are sent).
struct EncoderCaps {
  int colours = 16;           // 0: the monochrome table
  bool utf8 = true;           // otherwise only ASCII is sent
  bool repeat = false;        // REP (CSI n b) repeats the last character
  bool erase = false;         // ECH, EL and ED fill with the current background colour
  bool skipLastCell = false;  // writing the bottom-right cell would scroll
};

class TermEncoder {
 public:
  explicit TermEncoder(EncoderCaps caps = {}) : caps_(caps) {}

  const EncoderCaps& Caps() const { return caps_; }
  // Forgets what the screen shows and the terminal's state: the next Encode sends every cell.
  void Reset(int cols, int rows);
  // Appends to `out` what makes the screen show `want` (placed at the top left, blank outside)
  // and the caret, shown at (caretCol, caretRow) or hidden. Returns the number of cells sent.
  std::size_t Encode(const TermGrid& want, bool caret, int caretCol, int caretRow, std::string& out);
  int Cols() const { return cols_; }
  int Rows() const { return rows_; }

 private:
  void MoveTo(int col, int row, std::string& out);
  void SetStyle(std::uint8_t attr, std::string& out);
  std::string Across(int from, int to) const;
  void PutRun(const TermCell& cell, int count, bool toLineEnd, bool last, std::string& out);

  EncoderCaps caps_;
  int cols_ = 0;
  int rows_ = 0;
  void ClearFirst(const TermGrid& want, std::string& out);

  std::vector<TermCell> front_;
  bool allUnknown_ = true;
  int curCol_ = -1;  // -1: unknown
  int curRow_ = -1;
  bool styleKnown_ = false;
  TermStyle style_;
  int cursorShown_ = -1;  // -1 unknown, 0 hidden, 1 shown
};
