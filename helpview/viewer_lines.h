#pragma once
// The lines of the topic shown: a table of copies, the table and each copy blocks of the
// viewer's heap. The table owns them all and gives each back to the allocator it came from.
#include <cstddef>

#include "helpview/memory_blocks.h"

namespace helpview {

class LineTable {
 public:
  LineTable() = default;
  LineTable(LineTable&& other) noexcept;
  LineTable& operator=(LineTable&& other) noexcept;
  ~LineTable();

  // Makes a table of `count` empty lines from `allocator`; false when memory runs out.
  bool Make(int count, const BlockAllocator& allocator);
  // Keeps a copy of `text` (`length` characters) as line k, 1 to the count, from the table's
  // allocator; false when memory runs out.
  bool Keep(int k, const char* text, std::size_t length);
  // Line k, or null when there is no such line (or it was never copied).
  const char* Line(int k) const;

 private:
  void Release();

  OwnedBlock<char*> table_;  // line k in entry k - 1
  void* (*allocate_)(std::size_t size) = nullptr;
  int count_ = 0;
};

}  // namespace helpview
