// The decoding table of a Huffman tree, kept by the reader for the next record of the same tree.
#pragma once

#include <cstdint>
#include <vector>

namespace helpview {

// The first eight bits of every code from the root, looked up at once.
struct PrefixTable {
  enum class Kind : std::uint8_t { Leaf, Inner, Bad };
  struct Entry {
    std::uint16_t value;  // the symbol, or the node reached after eight bits
    std::uint8_t bits;
    Kind kind;
  };
  Entry entries[256] = {};
  std::vector<std::uint8_t> tree;  // the tree the entries were made from
  bool valid = false;
};

}  // namespace helpview
