// Every way of copying up to the next byte the tab encoder looks at stops at the same byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "veltran/byte_scan.h"

using namespace veltran;

namespace {

TEST(ByteScan, WideCopiesStopWhereTheByteByByteCopyStops) {
  std::mt19937 rng(16);
  const unsigned char kBytes[] = {'a', 'b', ' ', ' ', '\t', '\n', '\'', '"', 0x1A, 0xE9, '0'};
  std::vector<unsigned char> text(300), want(300), got(300);
  const ByteCopy scalar = ByteCopyScalar();
  for (const ByteCopy wide : {ByteCopySse2(), ByteCopyAvx2(), ByteCopy{CopyToSpecialByte}}) {
    if (wide == nullptr) continue;
    for (int round = 0; round < 2000; ++round) {
      // Mostly plain bytes, so that the byte to stop at falls anywhere in a block or past it.
      for (unsigned char& c : text) c = rng() % 8 == 0 ? kBytes[rng() % std::size(kBytes)] : 'x';
      const std::size_t from = rng() % 40, to = from + rng() % (text.size() - from);
      const unsigned char* p = text.data() + from;
      const unsigned char* end = text.data() + to;
      const unsigned char* stop = scalar(p, end, want.data());
      ASSERT_EQ(wide(p, end, got.data()), stop) << "round " << round;
      ASSERT_EQ(std::memcmp(got.data(), want.data(), static_cast<std::size_t>(stop - p)), 0) << "round " << round;
    }
  }
  const unsigned char lone[] = "ab cd  ";
  unsigned char out[8];
  EXPECT_EQ(scalar(lone, lone + 7, out), lone + 5) << "a lone blank is written as it stands";
  EXPECT_EQ(scalar(lone, lone + 3, out), lone + 2) << "a blank at the end may have another after it";
}

// The 64-byte mask marks exactly the bytes where the byte-by-byte copy would stop, and the blanks.
TEST(ByteScan, BlockMaskMarksTheBytesTheCopyStopsAt) {
  std::mt19937 rng(64);
  const unsigned char kBytes[] = {'a', ' ', ' ', ' ', '\t', '\n', '\'', '"', 0x1A, 0xA0};
  unsigned char text[65], out[65];
  for (int round = 0; round < 2000; ++round) {
    for (unsigned char& c : text) c = kBytes[rng() % std::size(kBytes)];
    std::uint64_t blanks = 0;
    const std::uint64_t mask = SpecialMask64(text, &blanks);
    for (int i = 0; i < 64; ++i) {
      const bool stops = ByteCopyScalar()(text + i, text + 65, out) == text + i;
      ASSERT_EQ((mask >> i & 1) != 0, stops) << "round " << round << " byte " << i;
      ASSERT_EQ((blanks >> i & 1) != 0, text[i] == ' ') << "round " << round << " byte " << i;
    }
  }
}

}  // namespace
