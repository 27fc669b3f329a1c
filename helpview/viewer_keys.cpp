// The viewer's keys, cross-references and the word at the cursor.
#include <cstdint>
#include <cstring>

#include "base/ascii.h"
#include "helpview/topics.h"
#include "helpview/viewer.h"
#include "helpview/viewer_internal.h"
#include "helpview/viewer_moves.h"
#include "helpview/viewer_state.h"
#include "helpview/viewer_view.h"
#include "helpview/visited_topics.h"
#include "toolkit/core/build.h"
#include "toolkit/core/cell_api.h"
#include "toolkit/core/message_box.h"
#include "toolkit/core/window_api.h"

namespace helpview {
namespace {

// The character a letter typed with Ctrl gives (Ctrl+B is 2).
constexpr WPARAM CtrlKey(char letter) { return static_cast<WPARAM>(letter - '@'); }

bool IsWordCharacter(char c) { return base::IsAsciiLetter(c) || (c >= '0' && c <= '9'); }

const char* LineText(int line) { return Viewer().lines.Line(line); }

// Copies the word at a line and column into the text buffer (empty when there is none).
void WordAt(int line, int column) {
  ViewerState& v = Viewer();
  // Cleared first, so that each early return leaves an empty name, which FindViewerTopic reports
  // as not found.
  v.text[0] = '\0';
  const char* text = LineText(line);
  if (text == nullptr || column < 1) return;
  int length = static_cast<int>(std::strlen(text));
  if (column > length) return;
  int at = column - 1;
  int start;
  // Columns count from 1. In "see Topic", column 6 is the 'o' and the start moves back to the 'T';
  // column 4 is the space, and the word starting just after it is taken instead.
  if (IsWordCharacter(text[at])) {
    start = at;
    while (start > 0 && IsWordCharacter(text[start - 1])) --start;
  } else if (at + 1 < length && IsWordCharacter(text[at + 1])) {
    start = at + 1;
  } else {
    return;
  }
  int end = start;
  while (end < length && IsWordCharacter(text[end])) ++end;
  int n = end - start < kTextBufferSize - 1 ? end - start : kTextBufferSize - 1;
  std::memcpy(v.text, text + start, static_cast<std::size_t>(n));
  v.text[n] = '\0';
}

HotspotPos At(int line, int column) {
  return HotspotPos{static_cast<std::uint16_t>(line), static_cast<std::uint16_t>(column), 0, nullptr};
}

// Tab, Shift+Tab and the letters: direction 0, -1, a letter, minus a letter.
void SelectNext(int direction) {
  ViewerState& v = Viewer();
  HotspotPos p = At(v.cursorLine, v.cursorColumn);
  bool found = NextHotspot(direction, v.expanded.get(), v.expandedSize, p);
  // A forward search passes over the cross-reference the cursor stands on.
  if (found && direction >= 0 && p.line == v.cursorLine && p.firstColumn <= v.cursorColumn) {
    // With the cursor on a cross-reference in columns 5 to 9, the second search starts at column
    // 10.
    p = At(p.line, p.lastColumn + 1);
    found = NextHotspot(direction, v.expanded.get(), v.expandedSize, p);
  }
  if (!found) {
    MessageBeep(0);
    return;
  }
  // The old highlight has to be wiped while v.selection still names it; SelectHotspot overwrites
  // it. A search without result returns earlier and keeps the highlight.
  Unselect();
  SelectHotspot(p, true);
}

void LineUp() {
  ViewerState& v = Viewer();
  if (v.topLine <= 1) return;
  // Unselect works out the row from topLine, so it must run before topLine changes.
  Unselect();
  int rows = TextRows();
  // A cursor on the last row moves up with the view. With 10 rows, top 5 and cursor 14, the view
  // becomes 4 to 13 and the cursor 13; left at 14 it would be out of view, and RepaintView would
  // jump to it and undo the scroll.
  if (v.cursorLine >= v.topLine + rows - 1) --v.cursorLine;
  --v.topLine;
  ScrollWindow(v.window, 0, 1, nullptr, nullptr);
  ClearCellRow(v.window, 0, 0, GetWindowAttribute(v.window));
  DrawLine(v.topLine, 0);
}

void LineDown() {
  ViewerState& v = Viewer();
  int rows = TextRows();
  if (v.lineCount - rows < v.topLine) return;
  Unselect();
  // The line about to leave at the top takes the cursor along to the next one, for the same reason
  // as in LineUp.
  if (v.cursorLine == v.topLine) ++v.cursorLine;
  ++v.topLine;
  ScrollWindow(v.window, 0, -1, nullptr, nullptr);
  ClearCellRow(v.window, rows - 1, 0, GetWindowAttribute(v.window));
  DrawLine(v.topLine + rows - 1, rows - 1);
}

// The keys that act only on a shown topic; false for a key without effect.
bool TopicKey(WPARAM key) {
  ViewerState& v = Viewer();
  const BuildKeys& k = CurrentBuild().keys;
  int rows = TextRows();
  ViewPosition now{v.topLine, v.cursorLine};
  // A real top line is at least 1, so top 0 means that the key did no paging.
  ViewPosition next{0, 0};
  if (key == VK_BACK) {
    // With nothing to go back to, the key still counts as handled and there is no beep.
    TopicRef r = RecallTopic();
    if (r != 0) DisplayTopicByBack(v.window, r);
  } else if (key == VK_TAB) {
    SelectNext(0);
  } else if (IsShiftTabKey(key)) {
    SelectNext(-1);
  } else if (base::IsAsciiLower(key)) {
    // A small letter searches forward and a capital backward, both by the capital's code: 'a'
    // gives 65, 'A' gives -65.
    SelectNext(static_cast<int>(base::AsciiUpper(key)));
  } else if (base::IsAsciiUpper(key)) {
    SelectNext(-static_cast<int>(key));
  } else if (key == k.home) {
    next = {1, 1};
    v.cursorColumn = 1;
  } else if (key == k.end) {
    next = EndOfTopic(v.lineCount, rows);
  } else if (key == k.pageUp) {
    next = PageUp(now, rows);
  } else if (key == k.pageDown) {
    next = PageDown(now, v.lineCount, rows);
  } else if (key == k.up) {
    LineUp();
  } else if (key == k.down) {
    LineDown();
  } else if (key == k.left) {
    MoveSideways(-8);
  } else if (key == k.right) {
    MoveSideways(8);
  } else {
    return false;
  }
  // Only the numbers are set here; HandleViewerKey's RepaintView sees that the top line moved and
  // redraws.
  if (next.top != 0) {
    v.topLine = next.top;
    v.cursorLine = next.cursor;
  }
  return true;
}

}  // namespace

void LookupViewerName() {
  ViewerState& v = Viewer();
  TopicRef r = FindViewerTopic(v.helpFile, v.text);
  if (r == kNoViewerTopic) {
    MessageBox(0, "The topic was not found", "Error", MB_OK);
    return;
  }
  DisplayTopic(v.window, r);
}

void FollowAt(int line, int column) {
  ViewerState& v = Viewer();
  const std::uint8_t* target = nullptr;
  // Without a topic, or with no cross-reference at this place, the word there is looked up as a
  // topic name.
  if (v.currentTopic != 0 && v.expanded != nullptr) {
    HotspotPos p = At(line, column);
    target = HotspotAt(v.expanded.get(), v.expandedSize, p);
  }
  if (target == nullptr) {
    WordAt(line, column);
    LookupViewerName();
    return;
  }
  // A numbered target begins with a 0 byte, so copying it as a string would lose the number. It
  // goes to LookupTopic as it stands.
  if (TargetIsNumber(target)) {
    TopicRef r = LookupTopic(reinterpret_cast<const char*>(target), v.helpFile);
    if (r == 0) MessageBeep(0);
    else DisplayTopic(v.window, r);
    return;
  }
  // The lookup may open another file and free the expanded text, so it works from a copy. strncpy
  // adds no ending 0 when the name fills the space, hence the next line.
  std::strncpy(v.text, reinterpret_cast<const char*>(target), kTextBufferSize - 1);
  v.text[kTextBufferSize - 1] = '\0';
  LookupViewerName();
}

void HandleViewerKey(WPARAM key) {
  ViewerState& v = Viewer();
  // RepaintView compares these with the state after the key to choose between a full and a partial
  // repaint, and to see whether the view moved up.
  v.notedTop = v.topLine;
  v.notedTopic = v.currentTopic;
  switch (key) {
    // Commands are posted rather than run here, so they are handled after this function has
    // returned. These keys and Return work without a topic; the rest need one.
    case VK_ESCAPE: PostMessage(v.window, WM_COMMAND, IDM_HELP_EXIT, 0); return;
    case CtrlKey('B'): PostMessage(v.window, WM_COMMAND, IDB_HELP_BACK, 0); return;
    case CtrlKey('N'): PostMessage(v.window, WM_COMMAND, IDB_HELP_NEXT, 0); return;
    case CtrlKey('P'): PostMessage(v.window, WM_COMMAND, IDB_HELP_PREV, 0); return;
    case CtrlKey('S'): PostMessage(v.window, WM_COMMAND, IDM_HELP_SEARCH, 0); return;
    case VK_RETURN: FollowAt(v.cursorLine, v.cursorColumn); return;
    default: break;
  }
  if (v.currentTopic == 0) return;
  if (!TopicKey(key)) {
    MessageBeep(0);
    return;
  }
  RepaintView(false);
}

}  // namespace helpview
