#pragma once
// Where the top line and the cursor line go for the viewer's paging keys and repaints.
namespace helpview {

struct ViewPosition {
  int top;
  int cursor;
};

inline int AtLeastOne(int n) { return n < 1 ? 1 : n; }
inline int Smaller(int a, int b) { return a < b ? a : b; }

// The top line that shows the topic's last line in the window's last row (1 for a short topic).
inline int LastTop(int lineCount, int rows) { return AtLeastOne(lineCount - rows + 1); }

inline ViewPosition PageDown(ViewPosition p, int lineCount, int rows) {
  return {AtLeastOne(Smaller(p.top + rows, LastTop(lineCount, rows))), AtLeastOne(Smaller(p.cursor + rows, lineCount))};
}
inline ViewPosition PageUp(ViewPosition p, int rows) { return {AtLeastOne(p.top - rows), AtLeastOne(p.cursor - rows)}; }
inline ViewPosition EndOfTopic(int lineCount, int rows) { return {LastTop(lineCount, rows), lineCount}; }

// The top line that brings `line` into view without leaving rows blank while lines follow.
inline int TopShowing(int line, int lineCount, int rows) { return AtLeastOne(Smaller(line, LastTop(lineCount, rows))); }

// The top line a repaint settles on: unchanged while the cursor's line is in view, otherwise one
// that shows it.
inline int TopForCursor(int top, int cursor, int lineCount, int rows) {
  return cursor < top || cursor >= top + rows ? TopShowing(cursor, lineCount, rows) : top;
}

}  // namespace helpview
