// The metrics of the fixture's functions against a count by hand (see the analyser's README
// for what is counted), and the structure the listing draws for one function.
#include <clang-c/Index.h>
#include <cstddef>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "talvo/model/unit_model.h"
#include "talvo/parse/parse_unit.h"

using namespace talvo;

namespace {

struct HandCount {
  const char* function;
  FunctionMetrics expected;
};

// lines, code, comment, blank, path, && and ||, nesting, parameters, statements
const HandCount kCounts[] = {
    // for, if, else if: path 4; "&&" once; if inside for: nesting 2;
    // int sum, for, if, break, continue, sum +=, return: 7 statements.
    {"sum_even", {12, 12, 0, 0, 4, 1, 2, 2, 7}},
    // three case labels and one ?: (switch and default do not count): path 5; the two
    // lines of the false #if count as code as written; return 0, n = TWICE(n), break,
    // n = ..., switch, return n: 6 statements.
    {"classify", {16, 16, 0, 0, 5, 0, 1, 1, 6}},
    // while, if: path 3; "||" once; +=, ++, while, =, if, goto, return: 7 statements.
    {"move", {10, 10, 0, 0, 3, 1, 2, 2, 7}},
    {"Panel::area", {1, 1, 0, 0, 2, 1, 0, 0, 1}},
    {"Shape::~Shape", {1, 1, 0, 0, 1, 0, 0, 0, 0}},
    // Lines 2 to 9: code on 2, 4, 7, 8, 9 (a line with code and comment is code), comment
    // only on 3 and 6, blank 5; int steps, while, steps++, return: 4 statements.
    {"documented", {8, 5, 2, 1, 2, 0, 1, 1, 4}},
};

Program ParseFixtures() {
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::path(VANTO_SOURCE_DIR) / "tests/talvo/fixtures/structure");
  CXIndex index = clang_createIndex(0, 0);
  ModelBuilder builder;
  for (const char* source : {"flow.c", "shapes.cpp", "notes.c"}) builder.Add(ParseUnit(index, source, ParseRules{}).model);
  clang_disposeIndex(index);
  std::filesystem::current_path(here);
  return builder.Finish(true, 2);
}

TEST(MetricsCount, AgreesWithTheHandCount) {
  const Program program = ParseFixtures();
  for (const HandCount& c : kCounts) {
    SCOPED_TRACE(c.function);
    const Function* found = nullptr;
    for (const Function& f : program.functions) {
      if (f.name == c.function && f.Defined()) found = &f;
    }
    ASSERT_NE(found, nullptr);
    const FunctionMetrics& m = found->details.metrics;
    const FunctionMetrics& e = c.expected;
    EXPECT_EQ(m.lines, e.lines);
    EXPECT_EQ(m.codeLines, e.codeLines);
    EXPECT_EQ(m.commentLines, e.commentLines);
    EXPECT_EQ(m.blankLines, e.blankLines);
    EXPECT_EQ(m.pathComplexity, e.pathComplexity);
    EXPECT_EQ(m.logicOperators, e.logicOperators);
    EXPECT_EQ(m.nesting, e.nesting);
    EXPECT_EQ(m.parameters, e.parameters);
    EXPECT_EQ(m.statements, e.statements);
  }
}

TEST(MetricsCount, SourceLinesAddUp) {
  const Program program = ParseFixtures();
  for (std::size_t i = 0; i < program.files.size(); ++i) {
    const FileLines& l = program.structure[i].lines;
    EXPECT_EQ(l.lines, l.codeLines + l.commentLines + l.blankLines) << program.files[i];
  }
  std::size_t sources = 0;
  for (const SourceStructure& s : program.structure) sources += s.isSource;
  EXPECT_EQ(sources, 3u);
}

}  // namespace
