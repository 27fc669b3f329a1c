#pragma once
// Numbered heap blocks (handles 1 to 1,024) with drop-and-retry allocation.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace helpview {

constexpr int kBlockCount = 1024;

// The heap behind the blocks; tests replace it to make allocations fail.
struct BlockAllocator {
  void* (*allocate)(std::size_t size);
  void (*release)(void* block);
};

// Gives a block back to the allocator it came from.
struct ReleaseBlockMemory {
  void (*release)(void* block) = nullptr;
  void operator()(void* block) const { release(block); }
};

// A block of memory that keeps the release function of its allocator, so that it is given back
// there however its owner is reset.
template <class T>
using OwnedBlock = std::unique_ptr<T, ReleaseBlockMemory>;

void SetBlockAllocator(const BlockAllocator& allocator);
void ResetBlockAllocator();

std::uint16_t NewBlock(std::uint32_t size);
void FreeBlock(std::uint16_t handle);
std::uint8_t* BlockAddress(std::uint16_t handle);
void ReleaseBlock(std::uint16_t handle);
// The size the block was allocated with, 0 for no block.
std::uint32_t BlockSize(std::uint16_t handle);
// Number of entries in use (for tests and diagnostics).
int BlocksInUse();

}  // namespace helpview
