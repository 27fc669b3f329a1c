// Every way of copying up to the next byte the tab encoder looks at stops at the same byte.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "veltran/byte_scan.h"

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

}  // namespace
