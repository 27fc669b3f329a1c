#pragma once
// Where the top line and the cursor line go for the viewer's paging keys.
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

// The thumb of a bar of `height` cells dragged to `offset` cells from its top, as a scroll value.
inline int ThumbValue(int offset, int minimum, int maximum, int height) {
  int value = height > 1 ? offset * (maximum - minimum + 1) / (height - 1) : minimum;
  return value < minimum ? minimum : (value > maximum ? maximum : value);
}

}  // namespace helpview
