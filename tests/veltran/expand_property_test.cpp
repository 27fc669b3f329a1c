#include <cstddef>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/veltran/veltran_run.h"

namespace {

// Random text weighted towards runs of blanks, with tabs, line ends, CRs, 0xFF, a control
// character and, rarely, quotes. Backspace and Ctrl-Z are left out: expand moves back on the
// one, veltran stops at the other.
std::string RandomText(std::mt19937& random, std::size_t size) {
  static const std::string kPieces[] = {" ", " ", " ", "    ", "        ", "\t", "\n", "\r\n", "\r",
                                        "a", "if", "x;", "\xff", "\x01", "{", "}", "=", "'", "\""};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
  std::string text;
  while (text.size() < size) {
    const std::string& piece = kPieces[pick(random)];
    if ((piece == "'" || piece == "\"") && random() % 8 != 0) continue;
    text += piece;
  }
  return text;
}

// Whatever the tab size, the encoded text lines up exactly as the input does.
TEST(ExpandPropertyTest, EncodedTextExpandsLikeTheInput) {
  std::mt19937 random(20261223);
  for (int tabSize = 2; tabSize <= 16; ++tabSize) {
    SCOPED_TRACE("tab size " + std::to_string(tabSize));
    for (int sample = 0; sample < 3; ++sample) {
      const std::string input = RandomText(random, 6000);
      std::string output;
      const console_run::Result result = veltran_test::Encode(input, std::to_string(tabSize), output);
      ASSERT_EQ(result.status, 0);
      EXPECT_LE(output.size(), input.size());
      ASSERT_EQ(veltran_test::Expand(output, tabSize), veltran_test::Expand(input, tabSize))
          << "input: " << testing::PrintToString(input);
    }
  }
}

}  // namespace
