#pragma once
// Expansion of one compressed topic record into the text of an expanded topic.
#include <cstdint>

namespace helpview {

enum class ExpandStatus { kOk, kFileError };

struct ExpandInput {
  const uint8_t* record;    // the 16-bit count L and the symbol stream
  uint32_t recordSize;
  const uint8_t* keywords;  // keyword block: 1,024 offsets in front of the entries; none = absent
  uint32_t keywordsSize;
  const uint8_t* tree;      // Huffman tree words; none = stream bytes are symbols
  uint32_t treeSize;
};

// Writes at most L bytes of text to out (capacity bytes) and a 0 behind them; the text length
// written is returned through written. A fault in the record stops at the text written so far.
ExpandStatus ExpandRecord(const ExpandInput& in, uint8_t* out, uint32_t capacity, uint32_t& written);

}  // namespace helpview
