/*
 * Checks ExpandRecord on records made by hand, which hold a 16-bit count followed by symbols,
 * either as plain bytes or as bits coded by a tree. KeywordBlock and TreeBytes lay out the two
 * tables that it reads besides the record. A table of cases covers the symbols, broken trees and
 * early ends, comparing status, text and the bytes behind it. Two further tests compare a coded
 * record with its plain twin and pass an output that is too small.
 */
#include "helpview/expand_record.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>

#include <string>

#include "tests/helpview/fixture_builder.h"

namespace {

using fixture::Bytes;
using helpview::ExpandInput;
using helpview::ExpandRecord;
using helpview::ExpandStatus;

// A loaded keyword section: 1,024 offsets in front of the entries.
Bytes KeywordBlock(const std::vector<std::string>& entries) {
  // An offset left at 0 means that the keyword is absent. Entry 0 starts at 2048 (0x0800), stored
  // as 00 08. The length is a single byte, so an entry may have at most 255 characters.
  Bytes block(2048, 0);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    std::uint32_t at = static_cast<std::uint32_t>(block.size());
    block[2 * k] = static_cast<std::uint8_t>(at);
    block[2 * k + 1] = static_cast<std::uint8_t>(at >> 8);
    block.push_back(static_cast<std::uint8_t>(entries[k].size()));
    fixture::AddText(block, entries[k]);
  }
  return block;
}

Bytes TreeBytes(const std::vector<std::uint16_t>& words) {
  Bytes b;
  for (std::uint16_t w : words) fixture::Add16(b, w);
  return b;
}

// The expected text also holds for failing cases: it is what was written before the error. An
// empty tree is passed as a null pointer.
struct Case {
  const char* what;
  Bytes record;
  std::vector<std::uint16_t> tree;
  std::string expected;
  ExpandStatus status;
};

// Number 258 does not fit in one byte, so it tests the high bits held in the symbol: 0x11 0x02 is
// 1 * 256 + 2.
std::vector<std::string> Keywords() {
  std::vector<std::string> k(259, "k");
  k[258] = "keyword";
  return k;
}

TEST(ExpandRecord, SymbolsAndTrees) {
  // In a tree word the top bit marks a leaf with its symbol in the low byte. In an inner node, bit
  // 1 goes to the next word and bit 0 to the byte offset stored in the node. With {0x0004, 0x8041,
  // 0x8042}, bit 1 reaches 'A' in word 1 and bit 0 reaches 'B' at byte 4.
  const Case cases[] = {
      {"two-leaf tree, 0x80: one bit 1 then seven bits 0", fixture::Record({0x80}, 8), {0x0004, 0x8041, 0x8042},
       "ABBBBBBB", ExpandStatus::Ok},
      {"leaf at word 0 reads no bit", fixture::Record({}, 5), {0x8041}, "AAAAA", ExpandStatus::Ok},
      {"escape writes the byte 0x18 itself", fixture::Record({'a', 0x1A, 0x18, 'b'}, 3), {}, "a\x18"
                                                                                              "b",
       ExpandStatus::Ok},
      {"keyword 258 and a blank", fixture::Record({0x15, 0x02, 'x'}, 9), {}, "keyword x", ExpandStatus::Ok},
      {"keyword 258 alone", fixture::Record({0x11, 0x02, 'x'}, 8), {}, "keywordx", ExpandStatus::Ok},
      {"byte run of 40 hyphens", fixture::Record({0x19, '-', 40, '!'}, 41), {}, std::string(40, '-') + "!",
       ExpandStatus::Ok},
      {"blank run", fixture::Record({'a', 0x18, 5, 'b'}, 7), {}, "a     b", ExpandStatus::Ok},
      {"empty record", fixture::Record({'z'}, 0), {}, "", ExpandStatus::Ok},
      {"stops when the count is reached", fixture::Record({'a', 'b', 'c'}, 2), {}, "ab", ExpandStatus::Ok},
      {"stream ends early", fixture::Record({'a', 'b'}, 4), {}, "ab", ExpandStatus::FileError},
      {"run past the count", fixture::Record({'a', 0x18, 9}, 5), {}, "a", ExpandStatus::FileError},
      {"keyword past the count", fixture::Record({0x11, 0x02}, 3), {}, "", ExpandStatus::FileError},
      {"keyword not in the table", fixture::Record({'q', 0x13, 0xFF}, 9), {}, "q", ExpandStatus::FileError},
      {"no count at all", Bytes{0x05}, {}, "", ExpandStatus::FileError},
      {"tree node pointing at itself", fixture::Record({0x00, 0x00, 0x00}, 2), {0x0000, 0x8041}, "",
       ExpandStatus::FileError},
      {"tree 1-branch past the end", fixture::Record({0xFF}, 2), {0x0002}, "",
       ExpandStatus::FileError},
      {"tree 0-branch past the end", fixture::Record({0x00}, 2), {0x0040, 0x8041}, "", ExpandStatus::FileError},
      {"leaf root that writes nothing", fixture::Record({}, 3), {0x8010}, "", ExpandStatus::FileError},
  };
  Bytes keywords = KeywordBlock(Keywords());
  // The tree 0x8010 yields the symbol 0x10 without reading a bit, and again as its operand, which
  // names keyword 16. Were that entry present, "k" would be written until the count was met.
  keywords[2 * 16] = keywords[2 * 16 + 1] = 0;  // keyword 16 absent, for the leaf-root case
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes tree = TreeBytes(c.tree);
    ExpandInput in{c.record.data(), static_cast<std::uint32_t>(c.record.size()), keywords.data(),
                   static_cast<std::uint32_t>(keywords.size()), c.tree.empty() ? nullptr : tree.data(),
                   static_cast<std::uint32_t>(tree.size())};
    // The filler 0xEE makes a write beyond the allowed space visible.
    Bytes out(c.expected.size() + 80, 0xEE);
    // Room for the count and a closing zero: a count of 7 gives 8. A record too short to hold a
    // count gets one byte, for the zero alone.
    std::uint32_t capacity = c.record.size() >= 2 ? c.record[0] + (c.record[1] << 8) + 1u : 1u;
    // The odd start value shows that written is set on failure as well.
    std::uint32_t written = 99;
    EXPECT_EQ(ExpandRecord(in, out.data(), capacity, written), c.status);
    EXPECT_EQ(std::string(out.begin(), out.begin() + written), c.expected);
    EXPECT_EQ(out[written], 0);
    EXPECT_EQ(out[capacity], 0xEE) << "wrote past L + 1";
  }
}

TEST(ExpandRecord, SameBytesWithAndWithoutTree) {
  // Symbols 'A' = 1, 'B' = 01, 0x18 = 001, 4 = 000 (a tree of three inner nodes).
  std::vector<std::uint16_t> words = {0x0004, 0x8041, 0x0008, 0x8042, 0x000C, 0x8018, 0x8004};
  // The code 001 goes from word 0 to byte 4, then to byte 8, and its last bit takes the following
  // word, 0x8018.
  Bytes tree = TreeBytes(words);
  // A B 0x18 4 A: 1 01 001 000 1 -> 1010 0100 0100 0000 = 0xA4 0x40
  Bytes coded = fixture::Record({0xA4, 0x40}, 7);
  // 0x18 followed by 4 is a run of four blanks, so five symbols expand to seven characters.
  Bytes plain = fixture::Record({'A', 'B', 0x18, 4, 'A'}, 7);
  Bytes a(16), b(16);
  std::uint32_t na, nb;
  ExpandInput withTree{coded.data(), static_cast<std::uint32_t>(coded.size()), nullptr, 0, tree.data(),
                       static_cast<std::uint32_t>(tree.size())};
  ExpandInput without{plain.data(), static_cast<std::uint32_t>(plain.size()), nullptr, 0, nullptr, 0};
  ASSERT_EQ(ExpandRecord(withTree, a.data(), 8, na), ExpandStatus::Ok);
  ASSERT_EQ(ExpandRecord(without, b.data(), 8, nb), ExpandStatus::Ok);
  EXPECT_EQ(std::string(a.begin(), a.begin() + na), "AB    A");
  // Both buffers start as 16 zeros, so this also compares what lies behind the text.
  EXPECT_EQ(a, b);
}

TEST(ExpandRecord, RefusesAnOutputSmallerThanTheCount) {
  Bytes r = fixture::Record({'a', 'b', 'c'}, 3);
  ExpandInput in{r.data(), static_cast<std::uint32_t>(r.size()), nullptr, 0, nullptr, 0};
  // Three characters need four bytes with the closing zero. The ones let the test see that a zero
  // is still put in front.
  std::uint8_t out[3] = {1, 1, 1};
  std::uint32_t written;
  EXPECT_EQ(ExpandRecord(in, out, 3, written), ExpandStatus::FileError);
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(out[0], 0);
}

}  // namespace
