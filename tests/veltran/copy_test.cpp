/*
 * Gives veltran whole input files and compares the output byte for byte. Short cases sit in a
 * table that runs through one parameterized test; separate tests build the inputs that are too
 * long for it, namely lines beyond column 32767 and a file of megabytes. Where the exact output is
 * awkward to write down, the result is expanded again and compared with the expanded input.
 */
#include <cstddef>
#include <gtest/gtest.h>

#include <string>

#include "tests/veltran/veltran_run.h"

namespace {

using veltran_test::Encode;
using veltran_test::kDone;

struct CopyCase {
  // Becomes the end of the test's name, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  std::string input;
  std::string tabSize;  // empty: the default
  std::string expected;
};

// GoogleTest finds this by its name and signature and shows the case name in messages instead of
// the struct's raw bytes.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

class CopyTest : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyTest, EncodesAsExpected) {
  const CopyCase& c = GetParam();
  std::string output;
  const console_run::Result result = Encode(c.input, c.tabSize, output);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, kDone);
  EXPECT_EQ(output, c.expected);
}

// A blank run becomes tabs as far as the stops it reaches, and the rest stays blanks: 17 blanks at
// size 8 give two tabs and one blank. A single blank that reaches a stop stays a blank, as after
// "abcdefg". At size 4, "a" and 3 blanks end at column 4 and give a tab; "b" and 5 blanks pass the
// stop at 8 and leave 2 blanks. Literals are split after \x1a because a hex escape would take a
// following "d" as one more digit.
INSTANTIATE_TEST_SUITE_P(
    Lines, CopyTest,
    testing::Values(
        CopyCase{"RunReachingStop", "ab" + Blanks(6) + "c\n", "", "ab\tc\n"},
        CopyCase{"SingleBlankBeforeStop", "abcdefg x\n", "", "abcdefg x\n"},
        CopyCase{"BlanksPastLastStop", Blanks(10) + "y\n", "", "\t  y\n"},
        CopyCase{"RunOverTwoStops", Blanks(17) + "y\n", "", "\t\t y\n"},
        CopyCase{"BlankAtStopThenOneMore", "abcdefg  x\n", "", "abcdefg  x\n"},
        CopyCase{"SingleQuoteKeepsRestOfLine", "x = 'a" + Blanks(7) + "b';" + Blanks(8) + "z\n", "",
                 "x = 'a" + Blanks(7) + "b';" + Blanks(8) + "z\n"},
        CopyCase{"DoubleQuoteKeepsRestOfLine", "p(\"" + Blanks(9) + "\n", "", "p(\"" + Blanks(9) + "\n"},
        CopyCase{"QuoteEndsWithLine", "'\n" + Blanks(8) + "x\n", "", "'\n\tx\n"},
        CopyCase{"BlanksBeforeQuoteConverted", "ab" + Blanks(6) + "'" + Blanks(8) + "'\n", "",
                 "ab\t'" + Blanks(8) + "'\n"},
        CopyCase{"BlankOnlyLines", Blanks(16) + "\n" + Blanks(9) + "\n" + Blanks(3) + "\n", "",
                 "\t\t\n\t \n   \n"},
        CopyCase{"TrailingBlanksWithoutLineEnd", "x" + Blanks(10), "", "x\t   "},
        CopyCase{"TrailingBlanksToStop", "ab" + Blanks(6), "", "ab\t"},
        CopyCase{"TabInInputCounted", "a\t" + Blanks(8) + "b\n", "", "a\t\tb\n"},
        CopyCase{"BlanksBeforeTabKept", "ab   \tc\n", "", "ab   \tc\n"},
        CopyCase{"BlanksToStopBeforeTab", "ab" + Blanks(6) + "\tc\n", "", "ab\t\tc\n"},
        CopyCase{"ByteFFIsOneColumn", "\xff\xff" + Blanks(6) + "x\xff\n" + Blanks(8) + "y", "",
                 "\xff\xff\tx\xff\n\ty"},
        CopyCase{"ControlCharacterIsOneColumn", "\x01" + Blanks(7) + "x\n", "", "\x01\tx\n"},
        CopyCase{"EmptyInput", "", "", ""},
        CopyCase{"CrIsAColumnAndKept", "ab" + Blanks(6) + "c\r\na\r" + Blanks(6) + "x\r\n", "",
                 "ab\tc\r\na\r\tx\r\n"},
        CopyCase{"CtrlZEndsInput", "ab\nc\x1a" "d" + Blanks(9) + "e\n", "", "ab\nc"},
        CopyCase{"CtrlZEndsBlankRun", "ab" + Blanks(6) + "\x1a" "rest", "", "ab\t"},
        CopyCase{"TabSizeFour", "a   b" + Blanks(5) + "c\n", "4", "a\tb\t  c\n"},
        CopyCase{"TabSizeTwo", Blanks(5) + "x\n", "2", "\t\t x\n"},
        CopyCase{"TabSizeSixteen", Blanks(16) + "a" + Blanks(8) + "b\n", "16", "\ta" + Blanks(8) + "b\n"},
        CopyCase{"TabSizeWithTrailingLetters", "a" + Blanks(11) + "b\n", "12abc", "a\tb\n"},
        CopyCase{"TabSizeWithSignAndBlanks", "a   b\n", " \t+4", "a\tb\n"}),
    [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

// A line far beyond the last countable column is converted up to that column and copied as it
// stands after it, lining up as before; the next line is converted again.
TEST(CopyTest, OverlongLineCopiedAsItStandsPastLastColumn) {
  // Each unit is 3 letters and 13 blanks, 16 columns, so 2500 units make exactly 40000 characters.
  std::string line;
  while (line.size() < 40000) line += "abc" + Blanks(13);
  const std::string tail = line.substr(32767);

  std::string expected;
  // In each unit 5 blanks lead to the first stop and 8 more to the second, hence two tabs. 2047
  // units end at column 32752.
  for (int unit = 0; unit < 2047; ++unit) expected += "abc\t\t";
  // The next "abc" ends at 32755 and its tab at 32760. The 7 blanks up to 32767 reach no further
  // stop that counts, so they stay, and the tail follows unchanged.
  expected += "abc\t" + Blanks(7) + tail + "\n\tx\n";
  std::string output;
  ASSERT_EQ(Encode(line + "\n" + Blanks(8) + "x\n", "", output).status, 0);
  EXPECT_TRUE(output == expected);

  for (int tabSize : {3, 7, 16}) {
    SCOPED_TRACE(tabSize);
    const std::string input = line + "\n" + Blanks(static_cast<std::size_t>(tabSize)) + "x\n";
    ASSERT_EQ(Encode(input, std::to_string(tabSize), output).status, 0);
    const std::size_t firstEnd = output.find('\n');
    ASSERT_NE(firstEnd, std::string::npos);
    // A shorter line proves that something was converted before the limit, so the check of the
    // tail cannot pass on a plain copy.
    EXPECT_LT(firstEnd, line.size());
    EXPECT_EQ(output.substr(firstEnd - tail.size(), tail.size()), tail);
    EXPECT_EQ(output.substr(firstEnd), "\n\tx\n");
    // The prefix is not spelled out for these sizes; equal expansions show that it still lines up.
    EXPECT_TRUE(veltran_test::Expand(output, tabSize) == veltran_test::Expand(input, tabSize));
  }
}

// A letter or a tab that takes the line past the last countable column: nothing after it changes.
TEST(CopyTest, LetterOrTabPastLastColumnStopsConversion) {
  // The first line reaches column 32767 with letters alone. The second stands at 32766 when its
  // tab comes, which leads to 32769 at size 3 and to 32768 at size 8, past the limit both times.
  const std::string lines = std::string(32767, 'a') + Blanks(8) + "x\n" + std::string(32766, 'a') +
                            "\t" + Blanks(8) + "x\n";
  for (int tabSize : {3, 8}) {
    SCOPED_TRACE(tabSize);
    std::string output;
    const std::string input = lines + Blanks(static_cast<std::size_t>(tabSize)) + "x";
    ASSERT_EQ(Encode(input, std::to_string(tabSize), output).status, 0);
    // The last line starts counting afresh, so its blanks, exactly one tab size of them, become a
    // tab again.
    EXPECT_TRUE(output == lines + "\tx");
  }
}

// A file larger than any buffer, with every line's blank run crossing where one ends.
TEST(CopyTest, LargeFileEncodedWhole) {
  std::string input, expected;
  for (int i = 0; i < 250000; ++i) {
    input += "ab" + Blanks(6) + "c\n";
    expected += "ab\tc\n";
  }
  // The open quote keeps the 20 blanks, and Ctrl-Z drops itself and "after", so both rules are
  // tested far into a file of 2.5 million bytes.
  input += "'" + Blanks(20) + "\x1a" + "after";
  expected += "'" + Blanks(20);
  std::string output;
  const console_run::Result result = Encode(input, "", output);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(output.size(), expected.size());
  // Compared as a bool, so that a failure does not print megabytes of text.
  EXPECT_TRUE(output == expected);
}

}  // namespace
