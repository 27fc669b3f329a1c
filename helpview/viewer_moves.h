#pragma once
// Where the top line and the cursor line go for the viewer's paging keys and repaints.
namespace helpview {

struct ViewPosition {
  int top;
  int cursor;
};

inline int AtLeastOne(int n) { return n < 1 ? 1 : n; }
inline int Smaller(int a, int b) { return a < b ? a : b; }

inline ViewPosition PageDown(ViewPosition p, int lineCount, int rows) {
  return {AtLeastOne(Smaller(p.top + rows, lineCount - rows)), AtLeastOne(Smaller(p.cursor + rows, lineCount - rows))};
}
inline ViewPosition PageUp(ViewPosition p, int rows) { return {AtLeastOne(p.top - rows), AtLeastOne(p.cursor - rows)}; }
inline ViewPosition EndOfTopic(int lineCount, int rows) { return {AtLeastOne(lineCount - rows), lineCount}; }

// The top line a repaint settles on: the cursor's line when the cursor lies outside the rows
// shown and the row just below them.
inline int TopForCursor(int top, int cursor, int rows) { return cursor < top || cursor > top + rows ? cursor : top; }

}  // namespace helpview
