// -L 104: each Layout switch changes the reformatted sources as it says, against golden files:
// one table of cases, each also compared with the defaults. Run with TALVO_UPDATE_GOLDEN=1 to
// write the golden files afresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/talvo/talvo_run.h"

namespace fs = std::filesystem;

namespace {

struct LayoutCase {
  const char* name;
  const char* switches;
};

// Sources: layout/shapes.c is laid out by hand (braces on lines of their own, tabs, cramped
// operators, a multi-statement line, comments, false #if branches); layout/kr.cpp has braces
// on the control line, two spaces a level, a class and a namespace. shapes.c also holds a
// heading block an earlier run wrote, out of date.
constexpr LayoutCase kCases[] = {
    {"defaults", ""},
    // Braces.
    {"braces_with_code", "-Z0"},            // right-indented with the code
    {"function_braces_left", "-~z0"},       // function braces at the margin
    {"opening_down", "-Z5"},                // opening brace moved down onto a new line
    {"opening_up", "-~z5"},                 // ... moved up onto the control line
    {"closing_down", "-Z3"},                // closing brace moved down onto a new line
    {"closing_up", "-~z3"},                 // ... moved up onto the previous line
    // Indentation.
    {"two_spaces", "-S2"},
    {"indent_kept", "-S0"},                 // the source's own step (a tab of 8 in shapes.c)
    {"indent_kept_tab4", "-S0 -~s4"},       // ... with a tab counted as 4
    {"case_labels", "-~z9"},                // case labels indented under switch
    {"preprocessor_flat", "-~k0"},          // preprocessor conditionals not indented
    // Spacing.
    {"operators", "-Z17"},                  // spacing around every operator adjusted
    {"call_paren", "-Z33"},                 // a space before a call's parenthesis
    {"inside_parens", "-Z65"},              // spaces inside parentheses
    // Comments.
    {"comments_left", "-B0"},               // in-line comments left as they are
    {"comments_right", "-B80"},             // right-adjusted to the -E column
    {"comments_columns", "-B30 -E60"},      // aligned between columns 30 and 60
    {"right_single", "-~e1"},               // single-line comments right-adjusted
    {"right_multi", "-~e2"},                // multi-line ones too
    // Statements and the preprocessor.
    {"split", "-Z9"},                       // multi-statement lines split
    {"false_branches", "-K0"},              // false branches formatted like the rest
    // Heading blocks (without them in every other case).
    {"headings", "-H1"},                    // a fresh block before each function, the old one replaced
    {"headings_renewed", "-H2"},            // only the block an earlier run wrote, renewed in place
};

// What a run tells and writes: the exit status, the warnings, the summary from the line that
// says where the reformatted sources went, and each reformatted source.
std::string Collected(const TalvoScratch& scratch, const TalvoRun& run) {
  std::string text = "==== exit " + std::to_string(run.status) + "\n==== stderr\n" + run.err;
  const std::size_t where = run.out.find("Reformatted sources");
  text += "==== stdout\n" + (where == std::string::npos ? run.out : run.out.substr(where));
  for (const char* name : {"layout/kr.cpp.NEW", "layout/shapes.c.NEW"}) {
    text += std::string("==== ") + name + "\n" + ReadText(scratch.Path() / name);
  }
  return text;
}

std::string RunCase(const LayoutCase& c) {
  TalvoScratch scratch;
  return Collected(scratch, scratch.Run(std::string("-L3 -C0 -F0 -T0 -R0 -Q0 -H0 -N0 -D1 -~b0 ") + c.switches + " layout/*.c layout/kr.cpp"));
}

class GoldenLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GoldenLayout, MatchesTheGoldenFileAndDiffersFromTheDefaults) {
  const LayoutCase& c = GetParam();
  const std::string actual = RunCase(c);
  const fs::path golden = fs::path(VANTO_SOURCE_DIR) / "tests/talvo/golden/layout" / (std::string(c.name) + ".txt");
  if (std::getenv("TALVO_UPDATE_GOLDEN") != nullptr) {
    fs::create_directories(golden.parent_path());
    std::ofstream(golden, std::ios::binary) << actual;
    GTEST_SKIP() << "written " << golden;
  }
  const std::string expected = ReadText(golden);
  if (actual != expected) {
    const fs::path written = fs::path(VANTO_BINARY_DIR) / "tests" / ("layout_" + std::string(c.name) + ".actual.txt");
    std::ofstream(written, std::ios::binary) << actual;
    const std::string diff = "diff -u '" + golden.string() + "' '" + written.string() + "'";
    std::system(diff.c_str());
    FAIL() << "differs from " << golden << "; what was written: " << written;
  }
  if (std::string(c.name) != "defaults") {
    EXPECT_NE(actual, ReadText(golden.parent_path() / "defaults.txt")) << c.switches << " changes nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenLayout, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that would take the reformatted name of a source is itself a source of the run: the
// source is left out with a warning, and the other file keeps what it held.
TEST(ReformattedSources, NeverOverwriteASourceOfTheRun) {
  TalvoScratch scratch;
  fs::copy_file(scratch.Path() / "layout/kr.cpp", scratch.Path() / "layout/kr.cpp.NEW");
  const std::string before = ReadText(scratch.Path() / "layout/kr.cpp.NEW");
  const TalvoRun run = scratch.Run("-L3 -C0 -F0 -T0 -N0 -D1 -~b0 -~r1 layout/kr.cpp layout/kr.cpp.NEW");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("layout/kr.cpp: not reformatted: layout/kr.cpp.NEW is a source of this run"), std::string::npos)
      << run.err;
  EXPECT_EQ(ReadText(scratch.Path() / "layout/kr.cpp.NEW"), before);
  EXPECT_NE(run.out.find("layout/kr.cpp.NEW into layout/kr.cpp.NEW.NEW"), std::string::npos) << run.out;
  EXPECT_EQ(ReadText(scratch.Path() / "layout/kr.cpp"), before);
}

// Reformatting a reformatted source again with heading blocks gives each function one block.
TEST(ReformattedSources, NeverDoubleAHeadingBlock) {
  TalvoScratch scratch;
  const std::string run = "-L3 -C0 -F0 -T0 -R0 -Q0 -N0 -D1 -~b0 -H1 ";
  ASSERT_EQ(scratch.Run(run + "layout/shapes.c").status, 0);
  fs::copy_file(scratch.Path() / "layout/shapes.c.NEW", scratch.Path() / "layout/again.c");
  ASSERT_EQ(scratch.Run(run + "layout/again.c").status, 0);
  for (const char* mode : {"-H1 ", "-H2 "}) {
    ASSERT_EQ(scratch.Run(run + mode + "layout/again.c").status, 0);
    const std::string twice = ReadText(scratch.Path() / "layout/again.c.NEW");
    std::size_t blocks = 0;
    for (std::size_t at = 0; (at = twice.find(" * Function    ", at)) != std::string::npos; ++at) ++blocks;
    EXPECT_EQ(blocks, 2u) << mode << twice;  // area and report
    EXPECT_NE(twice.find("Called by"), std::string::npos) << mode;
  }
}

}  // namespace
