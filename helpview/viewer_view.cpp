/*
 * Draws the shown topic from the line copies and the attributes in its expanded text, and keeps
 * top line, cursor, highlight and scroll bars in step. RepaintView settles the top line, draws the
 * lines if needed and then picks a cross-reference to highlight; SelectHotspot moves the cursor
 * there. The functions share the Viewer() record and ask the window for its height afresh. Topic
 * lines and columns count from 1, window rows and columns from 0.
 */
#include "helpview/viewer_view.h"

#include <cstdint>
#include <cstring>

#include "helpview/viewer_colours.h"
#include "helpview/viewer_moves.h"
#include "helpview/viewer_state.h"
#include "toolkit/core/cell_api.h"
#include "toolkit/core/messages.h"
#include "toolkit/core/window_api.h"

namespace helpview {
namespace {

constexpr int kAttrEntries = 80;

bool Monochrome() { return IsMonochromeDisplay() != 0; }

const char* LineText(int line) { return Viewer().lines.Line(line); }

void DrawSelection() {
  ViewerState& v = Viewer();
  const char* text = LineText(v.selection.line);
  if (text == nullptr || !LineVisible(v.selection.line)) return;
  int length = static_cast<int>(std::strlen(text));
  int first = v.selection.firstColumn;
  // The highlight ends with the line's text at the latest. Columns 5 to 9 with no sideways offset
  // draw 5 characters from window column 4.
  int last = v.selection.lastColumn < length ? v.selection.lastColumn : length;
  if (first < 1 || last < first) return;
  PutCellTextN(v.window, v.selection.line - v.topLine, first - 1 - v.horizontalOffset, text + first - 1,
               last - first + 1, ViewerColour(kSelectionColour, Monochrome()));
}

void DrawLines() {
  ViewerState& v = Viewer();
  int rows = TextRows();
  for (int row = 0; row < rows; ++row) {
    int line = v.topLine + row;
    if (line <= 0 || line > v.lineCount) break;
    DrawLine(line, row);
  }
}

}  // namespace

int TextRows() {
  RECT r{};
  GetClientRect(Viewer().window, &r);
  return r.bottom - r.top;
}

bool LineVisible(int line) {
  ViewerState& v = Viewer();
  return line >= v.topLine && line < v.topLine + TextRows();
}

void DrawLine(int line, int row) {
  ViewerState& v = Viewer();
  const char* text = LineText(line);
  if (text == nullptr || v.expanded == nullptr) return;
  std::uint16_t attrs[2 * kAttrEntries];
  std::uint32_t written =
      GetLineAttrs(static_cast<std::uint32_t>(line), sizeof attrs, attrs, v.expanded.get(), v.expandedSize);
  // An entry is two 16-bit values, attribute and count, so 4 bytes.
  int entries = static_cast<int>(written / 4);
  int length = static_cast<int>(std::strlen(text));
  // A negative start puts the characters scrolled out of view left of the window.
  int column = -v.horizontalOffset;
  int at = 0;
  bool mono = Monochrome();
  for (int i = 0; i < entries && i < kAttrEntries; ++i) {
    std::uint16_t attribute = attrs[2 * i];
    std::uint16_t count = attrs[2 * i + 1];
    if (attribute == kEndOfAttrs) break;
    int rest = length - at;
    // For "See Topic now" with counts 4, 5 and rest of line, the pieces are 4 characters at column
    // 0, 5 at column 4 and the last 4 at column 9. A count beyond the text is cut to what is left.
    int n = count == kRestOfLine ? rest : (count < rest ? count : rest);
    if (n > 0) PutCellTextN(v.window, row, column, text + at, n, ViewerColour(attribute, mono));
    if (n < 0) n = 0;
    column += count == kRestOfLine ? n : count;
    at += n;
    if (at >= length) break;
  }
}

void DrawView() {
  ViewerState& v = Viewer();
  if (!IsWindow(v.window)) return;
  EraseWindow(v.window);
  if (v.currentTopic == 0) return;
  DrawLines();
  if (v.selected) DrawSelection();
}

void Unselect() {
  ViewerState& v = Viewer();
  // Drawing the line again in its own attributes is what removes the highlight.
  if (v.selected && LineVisible(v.selection.line)) DrawLine(v.selection.line, v.selection.line - v.topLine);
  v.selected = false;
}

void SelectHotspot(const HotspotPos& p, bool forced) {
  ViewerState& v = Viewer();
  // Unforced, a cross-reference out of view changes nothing; forced, the view moves to it.
  if (!forced && !LineVisible(p.line)) return;
  v.selection = p;
  v.selected = true;
  v.cursorLine = p.line;
  v.cursorColumn = p.firstColumn;
  if (!LineVisible(p.line)) {
    v.topLine = TopShowing(p.line, v.lineCount, TextRows());
    EraseWindow(v.window);
    DrawLines();
  }
  DrawSelection();
  InvalidateRect(v.window, nullptr, FALSE);
}

void RepaintView(bool full) {
  ViewerState& v = Viewer();
  if (!IsWindow(v.window)) return;
  int rows = TextRows();
  // The cursor decides: a top line that leaves it out of view is replaced, and the whole view is
  // then drawn.
  int top = TopForCursor(v.topLine, v.cursorLine, v.lineCount, rows);
  if (top != v.topLine) {
    v.topLine = top;
    full = true;
  }
  if (v.topLine != v.notedTop || v.currentTopic != v.notedTopic) full = true;
  if (full) {
    // Erasing wipes the highlight too; the search below may set a new one.
    v.selected = false;
    EraseWindow(v.window);
    if (v.currentTopic != 0) DrawLines();
  }
  SetScrollRange(v.window, SB_VERT, 0, v.lineCount, FALSE);
  SetScrollPos(v.window, SB_VERT, v.cursorLine, TRUE);
  if (v.currentTopic != 0 && v.expanded != nullptr) {
    HotspotPos p{static_cast<std::uint16_t>(v.cursorLine), static_cast<std::uint16_t>(v.cursorColumn), 0, nullptr};
    bool found = NextHotspot(0, v.expanded.get(), v.expandedSize, p);
    // When the view has moved up, a backward search has the last word. It starts one column past
    // the start of the cross-reference found forward, or at the cursor if there was none, and a
    // hit replaces the forward result.
    if (v.topLine < v.notedTop) {
      HotspotPos back = found ? HotspotPos{p.line, static_cast<std::uint16_t>(p.firstColumn + 1), 0, nullptr}
                              : HotspotPos{static_cast<std::uint16_t>(v.cursorLine),
                                           static_cast<std::uint16_t>(v.cursorColumn), 0, nullptr};
      if (NextHotspot(-1, v.expanded.get(), v.expandedSize, back)) {
        p = back;
        found = true;
      }
    }
    // A match outside the view is ignored, so the cursor stays where the key put it.
    if (found && LineVisible(p.line)) SelectHotspot(p, false);
  }
  InvalidateRect(v.window, nullptr, FALSE);
  SetFocus(v.window);
}

void MoveSideways(int delta) {
  ViewerState& v = Viewer();
  int target = v.horizontalOffset + delta;
  if (target < 0) target = 0;
  // At offset 16 with a largest offset of 20, a step of 8 becomes 4: the offset ends at 20 and the
  // contents shift 4 columns left.
  if (target > v.largestOffset) target = v.largestOffset;
  int move = target - v.horizontalOffset;
  if (move == 0) return;
  v.horizontalOffset = target;
  ScrollWindow(v.window, -move, 0, nullptr, nullptr);
  SetScrollPos(v.window, SB_HORZ, v.horizontalOffset, TRUE);
  DrawView();
  InvalidateRect(v.window, nullptr, FALSE);
}

}  // namespace helpview
