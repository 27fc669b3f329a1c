// Expands arbitrary records with arbitrary keyword tables and Huffman trees.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "helpview/expand_record.h"

using helpview::ExpandInput;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  // Two length bytes split the input into tree, keyword entries and record.
  size_t treeSize = data[0] % 64, keywordSize = data[1] * 2u;
  data += 2;
  size -= 2;
  if (treeSize > size) treeSize = size;
  const uint8_t* tree = data;
  data += treeSize;
  size -= treeSize;
  if (keywordSize > size) keywordSize = size;
  std::vector<uint8_t> keywords(2048 + keywordSize, 0);
  std::memcpy(keywords.data() + 2048, data, keywordSize);
  uint32_t pos = 0;
  for (int k = 0; k < 1024 && pos < keywordSize; ++k) {
    keywords[2 * k] = static_cast<uint8_t>((2048 + pos) & 0xFF);
    keywords[2 * k + 1] = static_cast<uint8_t>((2048 + pos) >> 8);
    pos += 1u + keywords[2048 + pos];
  }
  data += keywordSize;
  size -= keywordSize;
  std::vector<uint8_t> record(data, data + size);
  ExpandInput in{record.data(), static_cast<uint32_t>(record.size()), keywords.data(),
                 static_cast<uint32_t>(keywords.size()), treeSize > 0 ? tree : nullptr,
                 static_cast<uint32_t>(treeSize)};
  uint32_t length = record.size() >= 2 ? record[0] | (record[1] << 8) : 0;
  std::vector<uint8_t> out(length + 1);
  uint32_t written = 0;
  helpview::ExpandRecord(in, out.data(), static_cast<uint32_t>(out.size()), written);
  if (written > length || out[written] != 0) std::abort();
  return 0;
}
