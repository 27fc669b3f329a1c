#include <gtest/gtest.h>

#include "base/ascii.h"

using namespace base;

namespace {

// Only the 52 ASCII letters change; the neighbours of the ranges, bytes above 127 and code
// values that merely end in a letter's byte stay as they are.
TEST(AsciiTest, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(AsciiUpper('a'), 'A');
  EXPECT_EQ(AsciiUpper('z'), 'Z');
  EXPECT_EQ(AsciiLower('A'), 'a');
  EXPECT_EQ(AsciiLower('Z'), 'z');
  for (char c : {'@', '[', '`', '{', '0', ' '}) {
    EXPECT_EQ(AsciiUpper(c), c);
    EXPECT_EQ(AsciiLower(c), c);
  }
  EXPECT_EQ(AsciiUpper(static_cast<unsigned char>(0xE9)), 0xE9);
  EXPECT_EQ(AsciiLower(0x141), 0x141);  // not 'A' + 0x100 folded
  EXPECT_TRUE(EqualIgnoringAsciiCase("Talvo.HLP", "TALVO.hlp"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("TALVO", "TALV"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("[", "{"));  // they differ by the case bit but are no letters
}

}  // namespace
