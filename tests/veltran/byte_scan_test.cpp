// Every way of finding the next byte the tab encoder looks at finds the same byte.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "veltran/byte_scan.h"

namespace {

TEST(ByteScan, WideSearchesFindWhatTheByteByByteSearchFinds) {
  std::mt19937 rng(16);
  const unsigned char kBytes[] = {'a', 'b', ' ', ' ', '\t', '\n', '\'', '"', 0x1A, 0xE9, '0'};
  std::vector<unsigned char> text(300);
  const ByteScan scalar = ByteScanScalar();
  for (const ByteScan wide : {ByteScanSse2(), ByteScanAvx2(), ByteScan{FindSpecialByte}}) {
    if (wide == nullptr) continue;
    for (int round = 0; round < 2000; ++round) {
      // Mostly plain bytes, so that the special one falls anywhere in a block or past it.
      for (unsigned char& c : text) c = rng() % 8 == 0 ? kBytes[rng() % std::size(kBytes)] : 'x';
      const std::size_t from = rng() % 40, to = from + rng() % (text.size() - from);
      const unsigned char* p = text.data() + from;
      const unsigned char* end = text.data() + to;
      ASSERT_EQ(wide(p, end), scalar(p, end)) << "round " << round;
    }
  }
  const unsigned char lone[] = "ab cd  ";
  EXPECT_EQ(scalar(lone, lone + 7), lone + 5) << "a lone blank is written as it stands";
  EXPECT_EQ(scalar(lone, lone + 3), lone + 2) << "a blank at the end may have another after it";
}

}  // namespace
