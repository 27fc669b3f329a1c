/*
 * Holds a topic's text as a table of separately allocated, 0-ended copies, numbered from 1. Make
 * sizes the table with empty entries, Keep fills them and Line reads them. The allocate and
 * release functions given to Make stay with the table, so its blocks go back to the right heap
 * even if the viewer's allocator is replaced meanwhile.
 */
#include "helpview/viewer_lines.h"

#include <cstring>
#include <utility>

namespace helpview {

// The source is left with count 0, so its Keep refuses any line number before reaching the null
// allocator.
LineTable::LineTable(LineTable&& other) noexcept
    : table_(std::move(other.table_)),
      allocate_(std::exchange(other.allocate_, nullptr)),
      count_(std::exchange(other.count_, 0)) {}

LineTable& LineTable::operator=(LineTable&& other) noexcept {
  if (this != &other) {
    Release();
    table_ = std::move(other.table_);
    allocate_ = std::exchange(other.allocate_, nullptr);
    count_ = std::exchange(other.count_, 0);
  }
  return *this;
}

LineTable::~LineTable() { Release(); }

void LineTable::Release() {
  char** lines = table_.get();
  if (lines != nullptr) {
    // The copies go first, since only the table holds their addresses.
    for (int i = 0; i < count_; ++i)
      if (lines[i] != nullptr) table_.get_deleter()(lines[i]);
  }
  table_.reset();
  allocate_ = nullptr;
  count_ = 0;
}

bool LineTable::Make(int count, const BlockAllocator& allocator) {
  Release();
  if (count <= 0) return true;
  void* table = allocator.allocate(sizeof(char*) * static_cast<std::size_t>(count));
  if (table == nullptr) return false;
  table_ = OwnedBlock<char*>(static_cast<char**>(table), ReleaseBlockMemory{allocator.release});
  allocate_ = allocator.allocate;
  count_ = count;
  // Release and Keep take a non-null entry for a block to free.
  for (int i = 0; i < count_; ++i) table_.get()[i] = nullptr;
  return true;
}

bool LineTable::Keep(int k, const char* text, std::size_t length) {
  if (k < 1 || k > count_) return false;
  // Copied before the old line is freed, so running out of memory keeps the old text.
  char* copy = static_cast<char*>(allocate_(length + 1));
  if (copy == nullptr) return false;
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  char*& line = table_.get()[k - 1];
  if (line != nullptr) table_.get_deleter()(line);
  line = copy;
  return true;
}

const char* LineTable::Line(int k) const {
  if (table_ == nullptr || k < 1 || k > count_) return nullptr;
  return table_.get()[k - 1];
}

}  // namespace helpview
