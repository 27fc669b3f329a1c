/*
 * Hands out heap blocks by number from the table in the reader state, using the allocator set
 * there. NewBlock fills an entry and returns its handle, which BlockAddress and BlockSize turn
 * back into the entry. When the table or the heap is full, it calls DropSections and tries again.
 */
#include "helpview/memory_blocks.h"

#include <cstdint>
#include <cstdlib>

#include "helpview/help_databases.h"
#include "helpview/reader_state.h"

namespace helpview {
namespace {

void* HeapAllocate(std::size_t size) { return std::malloc(size); }
void HeapRelease(void* block) { std::free(block); }

int FreeEntry() {
  for (int i = kBlockCount - 1; i >= 0; --i)
    if (Reader().blocks[i].address == nullptr) return i;
  return -1;
}

// Handle 1 is index 0; the section codes 0 and 0xFFFF fall outside the range and give null.
BlockEntry* Entry(std::uint16_t handle) {
  if (handle < 1 || handle > kBlockCount) return nullptr;
  return &Reader().blocks[handle - 1];
}

}  // namespace

BlockAllocator HeapBlockAllocator() { return {HeapAllocate, HeapRelease}; }

void SetBlockAllocator(const BlockAllocator& a) { Reader().allocator = a; }
void ResetBlockAllocator() { Reader().allocator = HeapBlockAllocator(); }

std::uint16_t NewBlock(std::uint32_t size) {
  if (size == 0) return 0;
  for (int pass = 0; pass < 2; ++pass) {
    int index = FreeEntry();
    if (index < 0) {
      if (pass == 0) DropSections();
      continue;
    }
    void* p = Reader().allocator.allocate(size);
    if (p == nullptr) {
      DropSections();
      // The entry is picked again because DropSections may have changed the table.
      index = FreeEntry();
      if (index < 0) return 0;
      p = Reader().allocator.allocate(size);
      if (p == nullptr) return 0;
    }
    Reader().blocks[index].address = p;
    Reader().blocks[index].size = size;
    return static_cast<std::uint16_t>(index + 1);
  }
  return 0;
}

void FreeBlock(std::uint16_t handle) {
  BlockEntry* e = Entry(handle);
  if (e == nullptr || e->address == nullptr) return;
  Reader().allocator.release(e->address);
  *e = BlockEntry{};
}

std::uint8_t* BlockAddress(std::uint16_t handle) {
  BlockEntry* e = Entry(handle);
  return e == nullptr ? nullptr : static_cast<std::uint8_t*>(e->address);
}

// A block keeps its address while it is in use, so ending an access takes no work.
void ReleaseBlock(std::uint16_t) {}

std::uint32_t BlockSize(std::uint16_t handle) {
  BlockEntry* e = Entry(handle);
  return e == nullptr || e->address == nullptr ? 0 : e->size;
}

int BlocksInUse() {
  int n = 0;
  for (const BlockEntry& e : Reader().blocks)
    if (e.address != nullptr) ++n;
  return n;
}

}  // namespace helpview
