/*
 * Runs BlankNestedCommentDelimiters over small C texts and checks both the text it edits in place
 * and whether it reports a change.
 */
#include <gtest/gtest.h>

#include "talvo/parse/nested_comments.h"

using namespace talvo;

namespace {

TEST(NestedComments, InnerDelimitersAreBlankedAndNothingMoves) {
  struct Case {
    const char* in;
    const char* out;
    bool changed;
  };
  // Each inner delimiter becomes two spaces, so both texts are equally long.
  const Case cases[] = {
      {"a /* x /* y */ z */ b", "a /* x    y    z */ b", true},
      {"/* /* /* deep */ */ */x", "/*       deep       */x", true},
      {"\"/* not */\" /* c */", "\"/* not */\" /* c */", false},
      {"// /* line\n/* a */ /* b */", "// /* line\n/* a */ /* b */", false},
      {"'/' /* q\n /* r */\n */", "'/' /* q\n    r   \n */", true},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    EXPECT_EQ(BlankNestedCommentDelimiters(text), c.changed) << c.in;
    EXPECT_EQ(text, c.out) << c.in;
  }
}

}  // namespace
