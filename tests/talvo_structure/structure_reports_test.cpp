// Golden reports: each case runs the analyser over the fixtures with its switches and compares
// one report with tests/talvo_structure/golden/CASE.EXT byte for byte. With
// VANTO_UPDATE_GOLDEN=1 the reports are written there instead (review the difference).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/console_run/console_run.h"

namespace {

// One run of the analyser. The name is both the stem of the golden file and the last part of the
// test's name, so it must be unique and hold only letters, digits and underscores. The extension
// picks the report to compare, and the switches follow kBase on the command line.
struct GoldenCase {
  const char* name;
  const char* extension;
  std::vector<std::string> switches;
};

// Switches every case starts from: no paging, the default reports off, so that each case
// shows what its own switches change.
const std::vector<std::string> kBase = {"-P0", "-C0", "-F0", "-T0", "-L0", "-Q0", "-R0", "-H0", "-A0", "-D1", "-N0"};

// Cases with the same extension are also compared with each other by EverySwitchChangesItsReport,
// so a new case needs a golden report unlike those of its neighbours.
const GoldenCase kCases[] = {
    // Listings and their switches.
    {"listing_numbers", "lst", {"-L2"}},
    {"listing_plain", "lst", {"-L1"}},
    {"listing_diagram", "lst", {"-L2", "-A1"}},
    {"listing_diagram_comments", "lst", {"-L2", "-A2"}},
    {"listing_line_drawing", "lst", {"-L2", "-A2", "-G1"}},
    {"listing_false_branches_left_out", "lst", {"-L2", "-K0"}},
    {"listing_bold_epson", "lst", {"-L1", "-~h1"}},
    {"listing_bold_laserjet", "lst", {"-L1", "-~h2"}},
    {"listing_bold_user", "lst", {"-L1", "-~h3,001,002", "-~h4,003"}},
    {"listing_expansions", "lst", {"-L2", "-X5"}},
    {"listing_counters", "lst", {"-L2", "-A1", "-Q6"}},
    {"listing_headings", "lst", {"-L2", "-A1", "-H1"}},
    {"listing_paged", "lst", {"-L2", "-A1", "-P30", "-W60", "-UFixtures", "-~l3"}},
    // Comment documentation.
    {"comment_docs", "doc", {"-H3"}},
    {"comment_docs_no_indent", "doc", {"-H3", "-Y1"}},
    // Metrics.
    {"metrics_path", "met", {"-Q1"}},
    {"metrics_logic", "met", {"-Q2"}},
    {"metrics_no_file_names", "met", {"-Q1", "-Y2"}},
    // Identifier references.
    {"identifiers_list", "isl", {"-R1"}},
    {"identifiers_list_no_constants", "isl", {"-R1", "-Y4"}},
    {"identifiers_list_no_locals", "isl", {"-R1", "-Y8"}},
    {"identifiers_list_typedefs", "isl", {"-R1", "-Y16"}},
    {"identifiers_list_split_members", "isl", {"-R1", "-~p1"}},
    {"identifiers_summary", "ism", {"-R2"}},
    {"identifiers_by_function", "ixr", {"-R4"}},
    {"identifiers_by_function_split", "ixr", {"-R4", "-~p1"}},
    {"identifiers_system_xref", "isx", {"-R8"}},
    {"identifiers_system_xref_no_files", "isx", {"-R8", "-Y2"}},
    {"identifiers_without_null_function", "isx", {"-R8", "-~n0"}},
    // The class tree.
    {"class_tree", "ctr", {"-~t1"}},
    {"class_tree_line_drawing", "ctr", {"-~t1", "-G1"}},
};

// The sources are named relative to this directory, so no path of the checkout has to appear on
// the command line for them.
const std::filesystem::path kFixtures = std::filesystem::path(VANTO_SOURCE_DIR) / "tests/talvo/fixtures/structure";
const std::filesystem::path kGolden = std::filesystem::path(VANTO_SOURCE_DIR) / "tests/talvo_structure/golden";

// Adds nothing of its own; it carries the parameter and gives the suite its name.
class GoldenTest : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTest, ReportMatches) {
  const GoldenCase& c = GetParam();
  console_run::TempDir dir;
  // Pins the time for programs that follow this convention, so a report does not depend on the day
  // of the run. The final 1 replaces a value already set in the environment.
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  std::vector<std::string> args = kBase;
  // The order matters: listing_numbers passes -L0 from kBase and then its own -L2, and relies on
  // the later switch counting.
  args.insert(args.end(), c.switches.begin(), c.switches.end());
  // The name is given without an extension; for an "lst" case the report is then looked for as
  // out.lst in the temporary directory.
  args.push_back("-O" + (dir / "out").string());
  args.push_back("flow.c");
  args.push_back("shapes.cpp");
  const console_run::Result run = console_run::Run(console_run::Program("TALVO"), args, "", kFixtures);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::filesystem::path report = dir / ("out." + std::string(c.extension));
  ASSERT_TRUE(std::filesystem::exists(report)) << run.err;
  const std::string got = console_run::ReadFile(report);
  const std::filesystem::path golden = kGolden / (std::string(c.name) + "." + c.extension);
  // Only the exact value 1 writes golden files. This comes after the checks on exit status and
  // report, so a failed run leaves the stored file as it was.
  if (const char* update = std::getenv("VANTO_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
    console_run::WriteFile(golden, got);
    // The skip also leaves the test, so a report just written is not compared with itself and
    // counted as a pass.
    GTEST_SKIP() << "written " << golden;
  }
  ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
  EXPECT_EQ(got, console_run::ReadFile(golden)) << "case " << c.name;
}

// The generator replaces the default numbering, giving names such as
// Reports/GoldenTest.ReportMatches/listing_numbers that can be filtered by case.
INSTANTIATE_TEST_SUITE_P(Reports, GoldenTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

// Every case differs from the others that write the same report: no switch in the table is
// without effect.
TEST(GoldenTable, EverySwitchChangesItsReport) {
  // Works on the stored golden files and does not run the analyser.
  for (const GoldenCase& a : kCases) {
    for (const GoldenCase& b : kCases) {
      // Both references point into kCases, so comparing addresses takes each pair once and never a
      // case with itself. The std::string makes the extensions compare by text, not by pointer.
      if (&a >= &b || std::string(a.extension) != b.extension) continue;
      const auto pa = kGolden / (std::string(a.name) + "." + a.extension);
      const auto pb = kGolden / (std::string(b.name) + "." + b.extension);
      // A missing golden file is passed over here because ReportMatches already fails for that
      // case.
      if (!std::filesystem::exists(pa) || !std::filesystem::exists(pb)) continue;
      EXPECT_NE(console_run::ReadFile(pa), console_run::ReadFile(pb)) << a.name << " and " << b.name;
    }
  }
}

}  // namespace
