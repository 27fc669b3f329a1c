/*
 * Keeps the viewer's one state record, made on the first call of Viewer, and frees what it holds.
 * Lines and expanded text can go separately, while CloseViewerFile drops both along with the file
 * and blanks the window.
 */
#include "helpview/viewer_state.h"

#include <cstdlib>

#include "helpview/help_databases.h"
#include "toolkit/core/cell_api.h"
#include "toolkit/core/window_api.h"

namespace helpview {
ViewerState& Viewer() {
  static ViewerState state;
  return state;
}

void SetViewerAllocator(const ViewerAllocator& a) { Viewer().allocator = a; }
void ResetViewerAllocator() { Viewer().allocator = {std::malloc, std::free}; }
void* ViewerAllocate(std::size_t size) { return size == 0 ? nullptr : Viewer().allocator.allocate(size); }
// Uses the allocator set now, so it must still be the one the block came from.
void ViewerRelease(void* block) {
  if (block != nullptr) Viewer().allocator.release(block);
}

void FreeLines() {
  ViewerState& v = Viewer();
  v.lines = LineTable{};
  // The selection refers to a line that is gone.
  v.selected = false;
}

void FreeExpanded() {
  ViewerState& v = Viewer();
  v.expanded.reset();
  v.expandedSize = 0;
}

void CloseViewerFile() {
  ViewerState& v = Viewer();
  if (v.helpFile != 0) CloseHelpDatabase(v.helpFile);
  FreeLines();
  FreeExpanded();
  v.helpFile = 0;
  v.currentTopic = 0;
  v.lineCount = 0;
  if (IsWindow(v.window)) {
    EraseWindow(v.window);
    InvalidateRect(v.window, nullptr, TRUE);
  }
}

}  // namespace helpview
