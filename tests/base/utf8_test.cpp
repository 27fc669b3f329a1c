#include <gtest/gtest.h>

#include <string>

#include "base/utf8.h"

using namespace base;

namespace {

// Every length of sequence encodes to the bytes UTF-8 gives it and decodes back.
TEST(Utf8Test, EncodesAndDecodesEachLength) {
  struct Case {
    char32_t cp;
    const char* bytes;
  };
  const Case cases[] = {{U'A', "A"}, {U'\u00E9', "\xC3\xA9"}, {U'\u2500', "\xE2\x94\x80"},
                        {U'\U0001F600', "\xF0\x9F\x98\x80"}};
  for (const Case& c : cases) {
    std::string out = "x";
    AppendUtf8(out, c.cp);
    EXPECT_EQ(out, std::string("x") + c.bytes);
    EXPECT_EQ(Utf8Length(c.cp), out.size() - 1);
    char32_t back = 0;
    EXPECT_EQ(DecodeUtf8(out.substr(1), back), out.size() - 1);
    EXPECT_EQ(back, c.cp);
  }
}

}  // namespace
