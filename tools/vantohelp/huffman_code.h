#pragma once
// A Huffman code over symbol bytes, written as the help file's tree of 16-bit words.
#include <array>
#include <cstdint>
#include <vector>

namespace vantohelp {

class HuffmanCode {
 public:
  // Builds the code from symbol frequencies; symbols never used get no code.
  explicit HuffmanCode(const std::array<std::uint64_t, 256>& frequencies);

  // The tree: a leaf is 0x8000 OR symbol; an inner node holds the byte offset of its 0-branch,
  // its 1-branch is the next word. Empty when no symbol was counted.
  const std::vector<std::uint16_t>& Tree() const { return tree_; }
  // Appends the codes of symbols to a record, most significant bit first, padded to a byte.
  void Encode(const std::vector<std::uint8_t>& symbols, std::vector<std::uint8_t>& out) const;

 private:
  struct Node {
    int symbol;  // -1 for inner nodes
    int zero, one;
  };
  int Layout(int node);
  void Assign(int node, std::vector<bool>& path);

  std::vector<Node> nodes_;
  std::vector<std::uint16_t> tree_;
  std::array<std::vector<bool>, 256> codes_;
};

}  // namespace vantohelp
