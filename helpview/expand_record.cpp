#include "helpview/expand_record.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "helpview/bytes.h"
#include "helpview/help_databases.h"

namespace helpview {
namespace {

// The first eight bits of every code from the root, looked up at once.
struct PrefixTable {
  enum class Kind : std::uint8_t { Leaf, Inner, Bad };
  struct Entry {
    std::uint16_t value;  // the symbol, or the node reached after eight bits
    std::uint8_t bits;
    Kind kind;
  };
  Entry entries[256];
  std::vector<std::uint8_t> tree;
};

// Walks from the root along the bits of prefix, with the step limit of the bit-by-bit walk.
PrefixTable::Entry WalkPrefix(const std::uint8_t* tree, std::uint32_t treeSize, std::uint32_t prefix) {
  std::uint32_t node = 0;
  for (std::uint32_t depth = 0; depth <= treeSize; ++depth) {
    std::uint16_t word = Get16(tree + node);
    if (word & 0x8000)
      return {static_cast<std::uint16_t>(word & 0xFF), static_cast<std::uint8_t>(depth), PrefixTable::Kind::Leaf};
    if (depth == 8) return {static_cast<std::uint16_t>(node), 8, PrefixTable::Kind::Inner};
    bool one = (prefix >> (7 - depth)) & 1;
    node = one ? node + 2 : word;
    if (node + 2 > treeSize) break;
  }
  return {0, 0, PrefixTable::Kind::Bad};
}

// The table of a tree, kept for the next record of the same tree.
const PrefixTable& TableFor(const std::uint8_t* tree, std::uint32_t treeSize) {
  static PrefixTable cached;
  static bool valid = false;
  if (valid && cached.tree.size() == treeSize && std::memcmp(cached.tree.data(), tree, treeSize) == 0) return cached;
  cached.tree.assign(tree, tree + treeSize);
  for (std::uint32_t p = 0; p < 256; ++p) cached.entries[p] = WalkPrefix(tree, treeSize, p);
  valid = true;
  return cached;
}

class SymbolReader {
 public:
  explicit SymbolReader(const ExpandInput& in)
      : in_(in), pos_(2), table_(in.tree != nullptr && in.treeSize >= 2 ? &TableFor(in.tree, in.treeSize) : nullptr) {}

  // Reads one symbol; false when the stream or the tree is at fault.
  bool Next(std::uint8_t& symbol) {
    if (in_.tree == nullptr) {
      if (pos_ >= in_.recordSize) return false;
      symbol = in_.record[pos_++];
      return true;
    }
    if (table_ == nullptr) return false;
    Fill();
    std::uint32_t prefix = avail_ >= 8 ? static_cast<std::uint32_t>(bits_ >> (avail_ - 8)) & 0xFF
                                  : static_cast<std::uint32_t>(bits_ << (8 - avail_)) & 0xFF;
    const PrefixTable::Entry& e = table_->entries[prefix];
    if (e.kind == PrefixTable::Kind::Bad || e.bits > avail_) return false;
    avail_ -= e.bits;
    if (e.kind == PrefixTable::Kind::Leaf) {
      symbol = static_cast<std::uint8_t>(e.value);
      return true;
    }
    std::uint32_t node = e.value;
    for (std::uint32_t steps = 8; steps <= in_.treeSize; ++steps) {
      std::uint16_t word = Get16(in_.tree + node);
      if (word & 0x8000) {
        symbol = static_cast<std::uint8_t>(word);
        return true;
      }
      Fill();
      if (avail_ == 0) return false;
      bool one = (bits_ >> --avail_) & 1;
      node = one ? node + 2 : word;
      if (node + 2 > in_.treeSize) return false;
    }
    return false;
  }

  // Whether any symbol read consumes input (a tree whose root is a leaf consumes none).
  bool Consumes() const {
    return in_.tree == nullptr || in_.treeSize < 2 || (Get16(in_.tree) & 0x8000) == 0;
  }

 private:
  // Loads whole stream bytes into the bit buffer, most significant bit first.
  void Fill() {
    while (avail_ <= 56 && pos_ < in_.recordSize) {
      bits_ = (bits_ << 8) | in_.record[pos_++];
      avail_ += 8;
    }
  }

  const ExpandInput& in_;
  std::uint32_t pos_;
  const PrefixTable* table_;
  std::uint64_t bits_ = 0;
  std::uint32_t avail_ = 0;
};

}  // namespace

ExpandStatus ExpandRecord(const ExpandInput& in, std::uint8_t* out, std::uint32_t capacity, std::uint32_t& written) {
  written = 0;
  if (capacity == 0) return ExpandStatus::FileError;
  out[0] = 0;
  if (in.recordSize < 2) return ExpandStatus::FileError;
  std::uint32_t total = Get16(in.record);
  if (total + 1 > capacity) return ExpandStatus::FileError;
  SymbolReader reader(in);
  std::uint32_t remaining = total;
  std::uint32_t w = 0;
  ExpandStatus status = ExpandStatus::Ok;
  auto emit = [&](const std::uint8_t* bytes, std::uint32_t n, std::uint8_t fill) {
    if (n > remaining) return false;
    if (bytes != nullptr)
      std::memcpy(out + w, bytes, n);
    else
      std::memset(out + w, fill, n);
    w += n;
    remaining -= n;
    return true;
  };
  // A leaf root reads nothing, so symbols that write nothing could repeat for ever.
  std::uint32_t idleLimit = reader.Consumes() ? UINT32_MAX : 0;
  std::uint32_t idle = 0;
  while (remaining > 0) {
    std::uint8_t s, a, b;
    std::uint32_t before = w;
    if (!reader.Next(s)) {
      status = ExpandStatus::FileError;
      break;
    }
    bool ok = true;
    if (s < 0x10 || s > 0x1A) {
      ok = emit(&s, 1, 0);
    } else if (s <= 0x17) {
      if (!reader.Next(a)) {
        status = ExpandStatus::FileError;
        break;
      }
      std::uint32_t number = static_cast<std::uint32_t>((s & 0x03) << 8) | a;
      const std::uint8_t* entry = nullptr;
      std::uint32_t length = 0;
      if (in.keywords != nullptr && in.keywordsSize >= kKeywordOffsetsSize) {
        std::uint16_t at = Get16(in.keywords + 2 * number);
        if (at >= kKeywordOffsetsSize && at < in.keywordsSize) {
          length = in.keywords[at];
          if (at + 1u + length <= in.keywordsSize) entry = in.keywords + at + 1;
        }
      }
      ok = entry != nullptr && emit(entry, length, 0);
      if (ok && s >= 0x14) ok = emit(nullptr, 1, ' ');
    } else if (s == 0x18) {
      ok = reader.Next(a) && emit(nullptr, a, ' ');
    } else if (s == 0x19) {
      ok = reader.Next(a) && reader.Next(b) && emit(nullptr, b, a);
    } else {
      ok = reader.Next(a) && emit(&a, 1, 0);
    }
    if (!ok) {
      status = ExpandStatus::FileError;
      break;
    }
    if (w == before && ++idle > idleLimit) {
      status = ExpandStatus::FileError;
      break;
    }
  }
  out[w] = 0;
  written = w;
  return status;
}

}  // namespace helpview
