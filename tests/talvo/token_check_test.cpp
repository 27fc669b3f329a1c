// The token check that every reformatted source passes before it is written: it sees through
// blanks and comments and nothing else, and every fixture keeps its tokens in every style.
#include <clang-c/Index.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "talvo/cli/run_settings.h"
#include "talvo/parse/parse_rules.h"
#include "talvo/reformat/false_branches.h"
#include "talvo/reformat/layout_style.h"
#include "talvo/reformat/reformat_text.h"
#include "base/text_file.h"
#include "talvo/reformat/token_check.h"

using namespace talvo;

namespace fs = std::filesystem;

namespace {

// Passed on each Compare, so its two texts are read as C whatever the name beside them says.
const std::vector<std::string> kC = {"-x", "c"};

// googletest builds a new fixture for each TEST_F, so the tests share no index; the destructor
// releases it after the test body has ended.
class TokenCheck : public ::testing::Test {
 protected:
  ~TokenCheck() override { clang_disposeIndex(index_); }
  TokenComparison Compare(const std::string& a, const std::string& b) { return CompareTokens(index_, "t.c", a, b, kC); }
  CXIndex index_ = clang_createIndex(0, 0);
};

TEST_F(TokenCheck, SeesThroughBlanksAndCommentsOnly) {
  const std::string original = "int f(int a,int b)\n{ return a+b; /* sum */ }\n";
  EXPECT_TRUE(Compare(original, "int f(int a, int b) {\n  // the sum\n  return a + b;\n}\n").same);

  const TokenComparison changed = Compare(original, "int f(int a, int b) { return a - b; }\n");
  EXPECT_FALSE(changed.same);
  EXPECT_EQ(changed.difference, "line 2: `+` became `-`");

  // Tokens are paired by position, so leaving out `;` shows as the original's `;` meeting the `}`
  // that moved up into its place.
  const TokenComparison shorter = Compare(original, "int f(int a, int b) { return a + b }\n");
  EXPECT_FALSE(shorter.same);
  EXPECT_EQ(shorter.difference, "line 2: `;` became `}`");
  // Here the whole original is the beginning of the second text, so no pair differs and only the
  // tokens left over at the end can tell them apart.
  EXPECT_FALSE(Compare(original, original + "int g;\n").same);
  // A line continuation joins lines before there are tokens.
  EXPECT_TRUE(Compare("#define M(x) \\\n  { x; }\n", "#define M(x) { x; }\n").same);
  // A string is one token: blanks inside it count.
  EXPECT_FALSE(Compare("char *s = \"a b\";\n", "char *s = \"a  b\";\n").same);
}

// Splits the switches at blanks and puts a program name first, as in a real argv; an empty string
// gives just that name. The pointers are taken in a second loop because a growing `words` may move
// its strings and leave earlier pointers dangling.
RunSettings Settings(const std::string& switches) {
  std::vector<std::string> words{"TALVO"};
  std::istringstream in(switches);
  for (std::string w; in >> w;) words.push_back(w);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  return ReadCommandLine("TALVO", static_cast<int>(argv.size()), argv.data());
}

// Each source of the fixtures, in styles that between them turn every Layout switch both ways.
TEST_F(TokenCheck, HoldsOnEveryFixtureInEveryStyle) {
  // Each string is one whole command line; the empty one stands for the settings without switches.
  const char* styles[] = {"", "-Z0 -S0", "-Z127 -~z31 -S8 -~k0", "-~z5 -Z113 -B80 -~e2 -K0", "-Z3 -S1 -~s2 -B0 -~e1",
                          "-Z8 -~z10 -B20 -E40"};
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(VANTO_SOURCE_DIR) / "tests/talvo/fixtures")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".c" && ext != ".cpp" && ext != ".h") continue;
    const std::string source = entry.path().string();
    std::string text;
    ASSERT_TRUE(base::ReadTextFile(source, text)) << source;
    for (const char* switches : styles) {
      const RunSettings settings = Settings(switches);
      const ParseRules rules = MakeParseRules(settings);
      const LayoutStyle style = LayoutStyleFor(settings.options, FindHabits(text, 8));
      // Stays empty unless the style keeps false branches. The ranges are found in the same `text`
      // that is then reformatted, so the two calls must get identical text.
      std::vector<TextRange> untouched;
      if (style.keepFalseBranches) untouched = FalseBranches(index_, source, text, ArgumentsFor(rules, source));
      const Reformatted result = ReformatText(text, source, style, untouched);
      ASSERT_TRUE(result.ok) << source << " " << switches << ": " << result.error;
      // Default rules, not those made from the switches: both texts are read with the same
      // arguments in each style.
      ParseRules language;
      const TokenComparison check = CompareTokens(index_, source, text, result.text, ArgumentsFor(language, source));
      EXPECT_TRUE(check.same) << source << " " << switches << ": " << check.difference;
      // Two texts without tokens would compare as equal, so an empty reading must not count as a
      // success.
      EXPECT_GT(check.tokens, 0u) << source;
      ++checked;
    }
  }
  // Counts pairs of file and style. With six styles, six files give 36 and fail, seven give 42 and
  // pass, so a walk that finds too few fixtures is noticed.
  EXPECT_GT(checked, 40);
}

}  // namespace
