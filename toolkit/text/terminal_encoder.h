// Turns a cell grid into the fewest terminal bytes that bring the screen from what it shows now
// to the grid, tracking cursor, attributes and the cells the terminal holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/text/terminal_cells.h"
#include "toolkit/text/terminal_colour.h"
#include "toolkit/text/terminal_scroll.h"

namespace text {

// What the terminal offers beyond cursor addressing and SGR (ANSI/ECMA-48 forms are sent).
struct EncoderCaps {
  int colours = 16;           // 0: the monochrome table
  bool utf8 = true;           // otherwise only ASCII is sent
  bool repeat = false;        // REP (CSI n b) repeats the last character
  bool erase = false;         // ECH, EL and ED fill with the current background colour
  bool skipLastCell = false;  // writing the bottom-right cell would scroll
  bool lineFeed = false;      // a line feed moves straight down (no carriage return is added)
  bool repeatWide = true;     // REP repeats characters beyond ASCII too (tmux repeats only ASCII)
  bool lineGraphics = false;  // ESC ( 0 selects the DEC line-drawing set for single box lines
  bool marginKept = true;     // after the last column is written the cursor stays there (autowrap
                              // off); otherwise a wrap is pending and only absolute moves are sure
  bool scroll = false;        // a scroll region (CSI t;b r), which a line feed at its bottom and a
                              // reverse index at its top scroll, new rows in the current paper
};

class TermEncoder {
 public:
  explicit TermEncoder(EncoderCaps caps = {});

  const EncoderCaps& Caps() const { return caps_; }
  // Forgets what the screen shows and the terminal's state: the next Encode sends every cell.
  void Reset(int cols, int rows);
  // Appends to `out` what makes the screen show `want` (placed at the top left, blank outside)
  // and the caret, shown at (caretCol, caretRow) or hidden. Returns the number of cells sent.
  std::size_t Encode(const TermGrid& want, bool caret, int caretCol, int caretRow, std::string& out);
  // Tells the encoder that the terminal has just been given plain attributes and the ASCII set.
  void TerminalWasReset();
  bool InAsciiSet() const { return lines_ == 0; }
  int Cols() const { return cols_; }
  int Rows() const { return rows_; }

  // An order to send a frame's pieces in: the cheapest of the next `choices`, taken row by row
  // or column by column.
  struct Order {
    std::size_t choices;
    bool byColumn;
  };

  // A short control sequence, built on the stack: the cost of a move or an attribute change is
  // weighed many times a frame.
  struct Seq {
    char bytes[64];  // the longest: a reset, three modes and two direct colours
    std::uint8_t size = 0;
    void Put(char c) { bytes[size++] = c; }
    void Put(const char* s);
    void Put(const Seq& s);
    void Repeat(char c, int n);
    void Number(int n);
  };

 private:
  // Cells of one row sent in one go: in one style, or blanks of one paper in any ink.
  struct Piece {
    int row, from, to;
    bool blank;
    TermStyle style;
  };
  // What the terminal is in besides its cells: cursor, attributes, character set.
  struct State {
    int curCol, curRow;
    bool styleKnown;
    TermStyle style;
    int cursorShown, lines;
  };

  Seq Move(int col, int row) const;
  std::size_t MoveCost(int col, int row) const;
  std::size_t AcrossCost(int from, int to) const;
  Seq Across(int from, int to) const;
  Seq Sgr(const Piece& piece, TermStyle& after) const;
  void FindPieces(int row, const TermGrid& want, std::vector<Piece>& pieces) const;
  void Send(const Piece& piece, const TermGrid& want, std::string& out);
  std::size_t Store(const Piece& piece, const TermGrid& want);
  std::size_t CharsetCost(const Piece& piece, const TermGrid& want) const;
  void SelectLines(bool on, std::string& out);
  void ClearFirst(const TermGrid& want, std::string& out);
  bool Plan(const TermGrid& want, bool caret, int caretCol, int caretRow, std::size_t limit,
            const std::vector<char>* changedRows);
  void ScrollRows(const TermScroll& scroll, std::string& out);
  std::size_t Commit(const TermGrid& want);
  std::size_t LeastBytes(const Piece& piece, const TermGrid& want) const;
  bool EncodeInOrder(const std::vector<Piece>& pieces, const Order& order, const TermGrid& want, bool caret,
                     int caretCol, int caretRow, std::size_t limit, std::string& out);
  State Saved() const { return State{curCol_, curRow_, styleKnown_, style_, cursorShown_, lines_}; }
  void Restore(const State& s);

  EncoderCaps caps_;
  TermStyle styles_[256];  // the look of every attribute on this terminal
  int cols_ = 0;
  int rows_ = 0;
  std::vector<TermCell> front_;
  bool allUnknown_ = true;
  int curCol_ = -1;  // -1: unknown
  int curRow_ = -1;
  bool styleKnown_ = false;
  TermStyle style_;   // fg -1: the terminal's default ink
  int cursorShown_ = -1;  // -1 unknown, 0 hidden, 1 shown
  bool linesWorthIt_ = false;  // this frame sends enough box lines to switch to the line set
  int lines_ = -1;             // the line-drawing set is selected: 1, 0, or -1 not known
  // Reused from frame to frame: the pieces, the orders' trial bytes and the best of them.
  std::vector<Piece> pieces_, ordered_, scrolledPieces_;
  std::vector<char> done_;
  std::string trial_, best_, scrolledBest_;
  std::vector<TermCell> unscrolled_;
  std::vector<char> changedRows_;  // per row: the frame differs from what the screen shows
  State planned_{};  // the terminal's state after best_
};

}  // namespace text
