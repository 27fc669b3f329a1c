// Reading, expanding and showing a topic in the viewer.
#include <cstdint>
#include <cstring>
#include <utility>

#include "helpview/help_databases.h"
#include "helpview/topics.h"
#include "helpview/viewer.h"
#include "helpview/viewer_internal.h"
#include "helpview/viewer_state.h"
#include "helpview/viewer_view.h"
#include "helpview/visited_topics.h"
#include "toolkit/core/cell_api.h"
#include "toolkit/core/message_box.h"
#include "toolkit/core/window_api.h"

namespace helpview {
namespace {

// Copies every line of the expanded topic into the line table; false when memory runs out.
bool CopyLines() {
  ViewerState& v = Viewer();
  if (!v.lines.Make(v.lineCount, v.allocator)) return false;
  char buffer[kTextBufferSize];
  for (int k = 1; k <= v.lineCount; ++k) {
    std::uint32_t n = GetLine(static_cast<std::uint32_t>(k), 255, buffer, v.expanded.get(), v.expandedSize);
    // Lines from here on stay null in the table, and DrawLine skips them.
    if (n == 0) break;
    if (!v.lines.Keep(k, buffer, std::strlen(buffer))) return false;
  }
  return true;
}

// Leaves the viewer without a topic, its text area empty.
void ForgetTopic() {
  // Unlike CloseViewerFile, this keeps the help file open, so another topic can still be looked
  // up.
  ViewerState& v = Viewer();
  FreeLines();
  FreeExpanded();
  v.currentTopic = 0;
  v.lineCount = 0;
  if (IsWindow(v.window)) {
    EraseWindow(v.window);
    InvalidateRect(v.window, nullptr, TRUE);
  }
}

}  // namespace

void DisplayTopicByBack(HWND hwnd, TopicRef reference) {
  Viewer().displayByBack = true;
  DisplayTopic(hwnd, reference);
  Viewer().displayByBack = false;
}

int DisplayTopic(HWND hwnd, TopicRef reference) {
  ViewerState& v = Viewer();
  // The flag is taken and cleared at once, so it holds for this call only, even when the call
  // returns early.
  bool byBack = Viewer().displayByBack;
  Viewer().displayByBack = false;
  if (!IsWindow(hwnd)) return 0;
  DropSections();
  // Up to the successful read, a failure returns 0 with the old topic's text and lines still in
  // place. After that the old text is gone, and a failure ends in ForgetTopic.
  std::uint32_t n = CompressedSize(reference);
  if (n == 0) return 0;
  std::uint8_t* stored = static_cast<std::uint8_t*>(ViewerAllocate(n));
  if (stored == nullptr) {
    MessageBox(0, "No space for compressed topic", "Rovevavi", MB_OK);
    return 0;
  }
  std::uint32_t m = ReadTopic(reference, stored, n);
  if (m == 0) {
    ViewerRelease(stored);
    return 0;
  }
  // Freed before the new block is requested, so that both texts need not fit in memory together.
  FreeExpanded();
  OwnedBlock<std::uint8_t> expanded = ViewerAllocateOwned<std::uint8_t>(m);
  if (expanded == nullptr) {
    MessageBox(0, "No space for decompressed topic", nullptr, MB_OK);
    ViewerRelease(stored);
    ForgetTopic();
    return 0;
  }
  // Must come before currentTopic is overwritten. A topic reached through Back does not put the
  // one being left on the visited list.
  if (v.currentTopic != 0 && !byBack) RememberTopic(v.currentTopic);
  FreeLines();
  v.expanded = std::move(expanded);
  v.expandedSize = m;
  ExpandResult expansion = ExpandTopic(stored, n, v.expanded.get(), m, reference);
  ViewerRelease(stored);
  // Only Failed is refused; a Damaged topic is shown up to its fault.
  if (expansion == ExpandResult::Failed) {
    ForgetTopic();
    return 0;
  }
  v.lineCount = static_cast<int>(CountLines(v.expanded.get(), v.expandedSize));
  v.currentTopic = reference;
  v.topLine = 1;
  v.cursorLine = 1;
  v.cursorColumn = 1;
  v.selected = false;
  // A half-filled table is dropped whole. The topic still counts as shown, but its rows stay blank
  // because drawing needs the copies.
  if (!CopyLines()) FreeLines();
  RepaintView(true);
  return 1;
}

}  // namespace helpview
