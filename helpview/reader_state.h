// Everything the help reader keeps between calls, in one record behind one accessor: the open
// help files, the databases, the memory blocks, the ring of visited topics and the decoding
// table last made. The record owns its memory and descriptors, so `Reader() = ReaderState{}`
// closes every file, frees every block and starts the reader afresh.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/unique_fd.h"
#include "helpview/file_slots.h"
#include "helpview/help_databases.h"
#include "helpview/memory_blocks.h"
#include "helpview/prefix_table.h"
#include "helpview/topic_ref.h"
#include "helpview/visited_topics.h"

namespace helpview {

// A path copied to the C heap, freed with its owner.
struct FreeWithC {
  void operator()(char* p) const { std::free(p); }
};
using HeapPath = std::unique_ptr<char, FreeWithC>;

// A block in use: its memory (owned) and the size it was allocated with.
struct BlockEntry {
  OwnedBlock<void> address;
  std::uint32_t size = 0;
};

// Blocks from the C heap, the allocator unless a test sets its own.
BlockAllocator HeapBlockAllocator();

struct ReaderState {
  // Open help files by slot (their paths, owned), and the one file kept open for reading.
  HeapPath slots[kFileSlotCount];
  std::uint16_t cachedSlot = 0;
  base::UniqueFd cachedFile;
  // The running program's path when a test set one.
  bool programPathSet = false;
  std::string programPath;
  // The block handle of each open database, 0 when free.
  std::uint16_t databases[kDatabaseCount] = {};
  BlockEntry blocks[kBlockCount];
  BlockAllocator allocator = HeapBlockAllocator();
  // The last topics shown, newest at `visitedLast`, `visitedUsable` of them recallable.
  TopicRef visited[kVisitedCount] = {};
  int visitedLast = 0;
  int visitedUsable = 0;
  // The decoding table of the Huffman tree met last.
  PrefixTable prefixTable;
};

ReaderState& Reader();

}  // namespace helpview
