// The reports, each switch that changes them, against golden files: one table of cases. Run
// with TALVO_UPDATE_GOLDEN=1 to write the golden files afresh from what the analyser writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/talvo/talvo_run.h"

namespace fs = std::filesystem;

namespace {

struct GoldenCase {
  const char* name;
  const char* arguments;
};

// Sources: calls/ has recursion (direct and mutual), function pointers, macros with and
// without parameters, static functions of one name in two files, a missing header, C++
// classes; dialect/ has nested comments, "$" in names, "_far", C++ words used as names.
constexpr GoldenCase kCases[] = {
    // Defaults: function cross-reference (-C4), files index (-F1), summary tree (-T1).
    {"defaults", "calls/*.c calls/io.cpp"},
    // Every function report, the tag file, both trees with path names, every tracking bit.
    {"everything", "-C15 -F3 -T7 -V15 calls/*.c calls/io.cpp"},
    // Without library references (-V1): printf and the undeclared trace go.
    {"no_library", "-C9 -V1 calls/*.c"},
    // Prototypes tracked (-V7): the only-declared trace shows where it is declared.
    {"declarations", "-C1 -V7 calls/*.c"},
    // Macros not tracked (-V2): no SQUARE, no REPORT; show is called by main.
    {"no_macros", "-C2 -V2 calls/main.c calls/shapes.c"},
    // Macros with parameters not expanded (-X0): show is called by REPORT, not by main.
    {"macros_kept", "-C2 -X0 calls/main.c calls/shapes.c"},
    // A macro with parameters (FLUSH) and one without (RESET_ALL), each calling a function:
    // expanded (-X1), kept with the macros (-X0), constants always expanded (-X2). LEVEL=2
    // (-~d NAME=VALUE) brings in one more call.
    {"macro_expansion", "-C2 -F0 -T0 -X1 macros/macros.c"},
    {"macro_bodies", "-C2 -F0 -T0 -X0 macros/macros.c"},
    {"macro_constants", "-C2 -F0 -T0 -X2 -~dLEVEL=2 macros/macros.c"},
    // Two programs in one folder, each with its main and its work; lib.c's call of work goes
    // to the first by file name.
    {"two_programs", "-C5 -F2 -T1 programs/*.c"},
    // Indirect references (-V11) without (null) functions (-~n0).
    {"no_null", "-C2 -V11 -~n0 calls/main.c calls/shapes.c"},
    // The tree of one top function (-M), line drawing (-G1).
    {"top_function", "-C0 -F0 -T3 -G1 -Mshape_area calls/*.c"},
    {"top_missing", "-C0 -F0 -T1 -Mnowhere calls/*.c"},
    // Suppressed extra indent and file names (-Y3) in the lists and trees.
    {"suppressed", "-C10 -F0 -T5 -Y3 calls/*.c"},
    // Page layout: 14 lines a page, 50 columns (long lines folded), margin 3, a title.
    {"pages", "-C4 -F1 -T0 -P14 -W50 -~l3 \"-UShapes and calls\" calls/*.c"},
    // No pages (-P0): no titles, no form feeds; no folding (-W0).
    {"no_pages", "-C4 -F0 -T1 -P0 -W0 calls/*.c"},
    // Response files, nested and named twice; a value out of range; an unused switch; a
    // pattern that matches nothing.
    {"response_files", "@calls.rsp -Oout"},
    // Dialects: nested comments and "$" refused, then allowed (-~a7); C++ parsing of C (-~r1).
    {"dialect_strict", "-C1 -F0 -T0 -~a0 dialect/*.c"},
    {"dialect_allowed", "-C1 -F0 -T0 -~a7 dialect/*.c"},
    {"dialect_cpp", "-C1 -F0 -T0 -~a7 -~r1 dialect/words.c"},
    // Defines (-~d) and include paths (-I) reach the preprocessor.
    {"defines", "-C2 -F0 -T0 -~a7 -~dUSE_EXTRA -Idialect/inc dialect/old.c"},
    // Notices: files only (-N0), and lines and memory (-N3, memory left out of the golden file).
    {"notices_files", "-C0 -F0 -T0 -N0 calls/shapes.c calls/io.cpp"},
    {"notices_lines", "-C0 -F0 -T0 -N2 calls/shapes.c calls/io.cpp"},
};

std::string Collected(const TalvoRun& run) {
  std::string text = "==== exit " + std::to_string(run.status) + "\n==== stderr\n" + run.err;
  for (const auto& [name, content] : run.files) text += "==== " + name + "\n" + content;
  return text;
}

class GoldenReports : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenReports, MatchTheGoldenFile) {
  TalvoScratch scratch;
  const GoldenCase& c = GetParam();
  // The listing, metrics and identifier reports (on by default) have golden tests of their own.
  const std::string actual = Collected(scratch.Run(std::string(c.arguments) + " -D1 -~b0 -L0 -Q0 -R0"));
  const fs::path golden = fs::path(VANTO_SOURCE_DIR) / "tests/talvo/golden" / (std::string(c.name) + ".txt");
  if (std::getenv("TALVO_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(golden, std::ios::binary) << actual;
    GTEST_SKIP() << "written " << golden;
  }
  const std::string expected = ReadText(golden);
  if (actual != expected) {
    const fs::path written = fs::path(VANTO_BINARY_DIR) / "tests" / (std::string(c.name) + ".actual.txt");
    std::ofstream(written, std::ios::binary) << actual;
    const std::string diff = "diff -u '" + golden.string() + "' '" + written.string() + "'";
    std::system(diff.c_str());
    FAIL() << "differs from " << golden << "; what was written: " << written;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenReports, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
