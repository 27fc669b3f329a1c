// Expands arbitrary records with arbitrary keyword tables and Huffman trees.
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>

#include "helpview/expand_record.h"

using helpview::ExpandInput;
using helpview::ExpandStatus;

namespace {

// The expansion written plainly, one bit at a time, to compare the reader's table-driven one with.
ExpandStatus Reference(const ExpandInput& in, std::vector<std::uint8_t>& out) {
  out.clear();
  if (in.recordSize < 2) return ExpandStatus::FileError;
  // The first two bytes, low byte first, give the expanded length: 05 01 is 0x0105, or 261.
  std::uint32_t remaining = in.record[0] | (in.record[1] << 8);
  std::uint32_t pos = 2;
  // From 0x01 the first rotation gives 0x80, which loads a byte, so bits are taken from the
  // highest down.
  std::uint8_t mask = 0x01, byte = 0;
  bool leafRoot = in.tree != nullptr && in.treeSize >= 2 && (in.tree[1] & 0x80);
  auto symbol = [&](std::uint8_t& s) {
    if (in.tree == nullptr) {
      if (pos >= in.recordSize) return false;
      s = in.record[pos++];
      return true;
    }
    if (in.treeSize < 2) return false;
    std::uint32_t node = 0;
    // A word can point back to an earlier node; the step limit ends such a loop as a failure.
    for (std::uint32_t steps = 0; steps <= in.treeSize; ++steps) {
      std::uint16_t word = static_cast<std::uint16_t>(in.tree[node] | (in.tree[node + 1] << 8));
      if (word & 0x8000) {
        s = static_cast<std::uint8_t>(word);
        return true;
      }
      mask = static_cast<std::uint8_t>((mask >> 1) | (mask << 7));
      if (mask == 0x80) {
        if (pos >= in.recordSize) return false;
        byte = in.record[pos++];
      }
      // A 1 bit moves to the next word, a 0 bit jumps to the byte offset held in the current one.
      node = (byte & mask) ? node + 2 : word;
      if (node + 2 > in.treeSize) return false;
    }
    return false;
  };
  auto put = [&](const std::uint8_t* p, std::uint32_t n, std::uint8_t fill) {
    // Refuses the whole run before writing, so a failure keeps only the pieces that came earlier.
    if (n > remaining) return false;
    for (std::uint32_t i = 0; i < n; ++i) out.push_back(p != nullptr ? p[i] : fill);
    remaining -= n;
    return true;
  };
  while (remaining > 0) {
    std::uint8_t s, a, b;
    std::size_t before = out.size();
    if (!symbol(s)) return ExpandStatus::FileError;
    bool ok;
    if (s < 0x10 || s > 0x1A) {
      ok = put(&s, 1, 0);
    } else if (s <= 0x17) {
      if (!symbol(a)) return ExpandStatus::FileError;
      // For s 0x15 and a 0x03, k is 0x103 or 259, and its offset is at bytes 518 and 519. k is at
      // most 1023, which stays within the 2048-byte offset table.
      std::uint32_t k = ((s & 3u) << 8) | a;
      std::uint32_t at = in.keywords[2 * k] | (in.keywords[2 * k + 1] << 8);
      // The offset must lie past the table and the entry must end inside the buffer. From 0x14 up
      // a space follows; if it no longer fits, the keyword stays in out.
      ok = at >= 2048 && at < in.keywordsSize && at + 1u + in.keywords[at] <= in.keywordsSize &&
           put(in.keywords + at + 1, in.keywords[at], 0) && (s < 0x14 || put(nullptr, 1, ' '));
    } else if (s == 0x18) {
      ok = symbol(a) && put(nullptr, a, ' ');
    } else if (s == 0x19) {
      ok = symbol(a) && symbol(b) && put(nullptr, b, a);
    } else {
      ok = symbol(a) && put(&a, 1, 0);
    }
    // With a leaf root, symbols use up no input, so an empty keyword chosen by 0x10 would repeat
    // forever without this test.
    if (!ok || (leafRoot && out.size() == before)) return ExpandStatus::FileError;
  }
  return ExpandStatus::Ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  // Two length bytes split the input into tree, keyword entries and record.
  std::size_t treeSize = data[0] % 64, keywordSize = data[1] * 2u;
  data += 2;
  size -= 2;
  if (treeSize > size) treeSize = size;
  const std::uint8_t* tree = data;
  data += treeSize;
  size -= treeSize;
  if (keywordSize > size) keywordSize = size;
  std::vector<std::uint8_t> keywords(2048 + keywordSize, 0);
  std::memcpy(keywords.data() + 2048, data, keywordSize);
  std::uint32_t pos = 0;
  // Entries are a length byte and its text, laid end to end; unfilled offsets stay 0, which
  // Reference rejects.
  for (int k = 0; k < 1024 && pos < keywordSize; ++k) {
    keywords[2 * k] = static_cast<std::uint8_t>((2048 + pos) & 0xFF);
    keywords[2 * k + 1] = static_cast<std::uint8_t>((2048 + pos) >> 8);
    pos += 1u + keywords[2048 + pos];
  }
  data += keywordSize;
  size -= keywordSize;
  std::vector<std::uint8_t> record(data, data + size);
  ExpandInput in{record.data(), static_cast<std::uint32_t>(record.size()), keywords.data(),
                 static_cast<std::uint32_t>(keywords.size()), treeSize > 0 ? tree : nullptr,
                 static_cast<std::uint32_t>(treeSize)};
  std::uint32_t length = record.size() >= 2 ? record[0] | (record[1] << 8) : 0;
  std::vector<std::uint8_t> out(length + 1);
  std::uint32_t written = 0;
  ExpandStatus status = helpview::ExpandRecord(in, out.data(), static_cast<std::uint32_t>(out.size()), written);
  // The bound comes first, as it makes out[written] a valid index; the extra byte of out holds the
  // zero after the text.
  if (written > length || out[written] != 0) std::abort();
  std::vector<std::uint8_t> expected;
  // After a failure too, the partial output must agree.
  if (Reference(in, expected) != status || expected.size() != written ||
      !std::equal(expected.begin(), expected.end(), out.begin()))
    std::abort();
  return 0;
}
