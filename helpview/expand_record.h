#pragma once
// Expansion of one compressed topic record into the text of an expanded topic.
#include <cstdint>

namespace helpview {

enum class ExpandStatus { Ok, FileError };

struct ExpandInput {
  const std::uint8_t* record;    // the 16-bit count L and the symbol stream
  std::uint32_t recordSize;
  const std::uint8_t* keywords;  // keyword block: 1,024 offsets in front of the entries; none = absent
  std::uint32_t keywordsSize;
  const std::uint8_t* tree;      // Huffman tree words; none = stream bytes are symbols
  std::uint32_t treeSize;
};

// Writes at most L bytes of text to out (capacity bytes) and a 0 behind them; the text length
// written is returned through written. A fault in the record stops at the text written so far.
ExpandStatus ExpandRecord(const ExpandInput& in, std::uint8_t* out, std::uint32_t capacity, std::uint32_t& written);

}  // namespace helpview
