// Everything the help reader keeps between calls, in one record behind one accessor: the open
// help files, the databases, the memory blocks and the ring of visited topics.
#pragma once

#include <cstdint>
#include <string>

#include "helpview/file_slots.h"
#include "helpview/help_databases.h"
#include "helpview/memory_blocks.h"
#include "helpview/topic_ref.h"
#include "helpview/visited_topics.h"

namespace helpview {

struct BlockEntry {
  void* address = nullptr;
  std::uint32_t size = 0;
};

// Blocks from the C heap, the allocator unless a test sets its own.
BlockAllocator HeapBlockAllocator();

struct ReaderState {
  // Open help files by slot (their paths, owned), and the one file kept open for reading.
  char* slots[kFileSlotCount] = {};
  std::uint16_t cachedSlot = 0;
  int cachedFile = -1;
  // The running program's path when a test set one.
  bool programPathSet = false;
  std::string programPath;
  // The block handle of each open database, 0 when free.
  std::uint16_t databases[kDatabaseCount] = {};
  BlockEntry blocks[kBlockCount] = {};
  BlockAllocator allocator = HeapBlockAllocator();
  // The last topics shown, newest at `visitedLast`, `visitedUsable` of them recallable.
  TopicRef visited[kVisitedCount] = {};
  int visitedLast = 0;
  int visitedUsable = 0;
};

ReaderState& Reader();

}  // namespace helpview
