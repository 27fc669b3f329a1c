#pragma once
// The viewer's program-wide state and the memory it holds for the topic shown.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "helpview/memory_blocks.h"
#include "helpview/topic_lines.h"
#include "helpview/topic_ref.h"
#include "helpview/viewer_lines.h"
#include "toolkit/core/types.h"

namespace helpview {

constexpr int kTextBufferSize = 256;
constexpr int kFileNameBufferSize = 132;
constexpr int kTextColumns = 76;

// The heap behind the viewer's topic memory; tests replace it to make allocations fail.
using ViewerAllocator = BlockAllocator;

// The record owns the topic's lines and expanded text (each block given back to the allocator
// it came from), so `Viewer() = ViewerState{}` releases them and starts the viewer afresh. The
// help file it names belongs to the reader and is closed there.
struct ViewerState {
  TopicRef helpFile = 0;
  char upperFileName[kFileNameBufferSize] = {};
  TopicRef currentTopic = 0;
  int lineCount = 0;
  int topLine = 1;
  int cursorLine = 1;
  int cursorColumn = 1;
  LineTable lines;
  OwnedBlock<std::uint8_t> expanded;
  std::uint32_t expandedSize = 0;
  HotspotPos selection = {};
  bool selected = false;
  HWND window = 0;
  bool modal = false;
  int charWidth = 1;
  int textWidth = kTextColumns;
  int clientWidth = 0;
  int horizontalOffset = 0;
  int largestOffset = 0;
  HWND focusBefore = 0;
  char text[kTextBufferSize] = {};
  // Noted before a key is handled.
  int notedTop = 1;
  TopicRef notedTopic = 0;
  // Set while DisplayTopicByBack shows a topic.
  bool displayByBack = false;
  ViewerAllocator allocator = {std::malloc, std::free};
};

ViewerState& Viewer();

void SetViewerAllocator(const ViewerAllocator& allocator);
void ResetViewerAllocator();
void* ViewerAllocate(std::size_t size);
void ViewerRelease(void* block);
// A block from the viewer's allocator that keeps its release function; null for size 0 or
// when memory runs out.
template <class T>
OwnedBlock<T> ViewerAllocateOwned(std::size_t size) {
  return OwnedBlock<T>(static_cast<T*>(ViewerAllocate(size)), ReleaseBlockMemory{Viewer().allocator.release});
}

// Frees the line copies and the line table.
void FreeLines();
void FreeExpanded();
// Closes the viewer's help file and forgets the topic shown.
void CloseViewerFile();

}  // namespace helpview
