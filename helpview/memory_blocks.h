#pragma once
// Numbered heap blocks (handles 1 to 1,024) with drop-and-retry allocation.
#include <cstddef>
#include <cstdint>

namespace helpview {

constexpr int kBlockCount = 1024;

// The heap behind the blocks; tests replace it to make allocations fail.
struct BlockAllocator {
  void* (*allocate)(std::size_t size);
  void (*release)(void* block);
};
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
