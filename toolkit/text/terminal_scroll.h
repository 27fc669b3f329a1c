// Finds where a frame shows rows of the screen moved up or down, as a list or a text view shows
// them after a scroll: the terminal can then move those rows itself (a scroll region).
#pragma once

#include "toolkit/text/terminal_cells.h"

namespace text {

// Rows top..bottom of the screen (the scroll region) move by `lines`: up when positive (new
// rows come in at the bottom), down when negative; 0: no such move found.
struct TermScroll {
  int top = 0;
  int bottom = -1;
  int lines = 0;
};

// Compares what the screen shows (`shown`, cols x rows, row by row) with `want`, a frame at
// least as large, and returns the move of at most `most` (up to 3) lines that brings the most
// cells into place, where it brings more into place than it takes out, by at least one row's
// worth of cells; none unless three rows in a row changed and two of them are found whole.
// `changed` tells for each row whether the frame's row differs from the screen's at all.
TermScroll FindScroll(const TermCell* shown, int cols, int rows, const TermGrid& want, const char* changed,
                      int most = 3);

}  // namespace text
