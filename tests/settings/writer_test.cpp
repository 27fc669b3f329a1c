/*
 * Checks the text that saving produces and how it reaches the disk. The first tests set fields of
 * the global optionSet and pick single lines out of Written(), which goes straight to the writer;
 * the later ones call SaveControlFile and look at names, contents, permissions and links. Writing
 * has side effects: it may normalise the start column in optionSet and report a message box. Tests
 * that loop over cases therefore reset the record or set again the fields they depend on.
 */
#include <cstddef>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/resource_ids.h"
#include "settings/control_reader.h"
#include "settings/control_writer.h"
#include "tests/settings/settings_fixture.h"

using namespace settings;

namespace {

using WriterTest = SettingsTest;

// The last line of `text` that starts with `prefix`, with its line end.
std::string LineOf(const std::string& text, const std::string& prefix) {
  // The added line end lets a prefix match on the first line too, and nowhere but at the start of
  // a line.
  const std::string lines = "\n" + text;
  const std::size_t at = lines.rfind("\n" + prefix);
  if (at == std::string::npos) return "";
  // The length includes the closing line end: in "\n-A2 \r\n", `at` is 0 and the next line end is
  // at 6, so six characters from 1 are taken. Without a further line end, substr stops at the end
  // of the text.
  return lines.substr(at + 1, lines.find('\n', at + 1) - at);
}

TEST_F(WriterTest, StartColumnIsNormalisedFromTheCommentMode) {
  struct Case {
    Choice mode;
    Number start, end;
    const char* line;
    Number stored;
  };
  // Mode 106 takes the end column, 105 gives 0, and 107 keeps a start below the end but replaces
  // an equal or larger one by 40. 104 is none of these modes, so 150 stays although it exceeds the
  // end.
  const Case cases[] = {
      {106, 40, 80, "-B80 \r\n", 80}, {105, 40, 80, "-B0 \r\n", 0},
      {107, 90, 80, "-B40 \r\n", 40}, {107, 80, 80, "-B40 \r\n", 40},
      {107, 79, 80, "-B79 \r\n", 79}, {107, 0, 80, "-B0 \r\n", 0},
      {104, 150, 80, "-B150 \r\n", 150},
  };
  for (const Case& c : cases) {
    optionSet.inlineCommentMode = c.mode;
    optionSet.commentStartColumn = c.start;
    optionSet.commentEndColumn = c.end;
    EXPECT_EQ(LineOf(Written(), "-B"), c.line) << c.mode << " " << c.start;
    // The corrected column is also stored back in the record, not just written.
    EXPECT_EQ(optionSet.commentStartColumn, c.stored);
  }
}

TEST_F(WriterTest, DerivedValues) {
  struct Case {
    void (*set)(OptionSet&);
    const char* line;
  };
  // Values built from several fields are sums of bits: 86 is 64 + 16 + 4 + 2, and 15 is 8 + 4 + 2
  // + 1. Plain numbers are written as they are, so a width of 250 and a page length of -3 go out
  // unchanged.
  const Case cases[] = {
      {[](OptionSet& o) { o.actionDiagrams = 0; }, "-A0 \r\n"},
      {[](OptionSet& o) { o.actionDiagramComments = 0; }, "-A1 \r\n"},
      {[](OptionSet& o) { o.rightAdjustSingleLine = o.rightAdjustMultiLine = 1; }, "-~e2 \r\n"},
      {[](OptionSet& o) { o.rightAdjustSingleLine = 1; }, "-~e1 \r\n"},
      {[](OptionSet& o) {
         o.metricsMode = IDC_METRICS_NONE;
         o.metricsDebugCounters = 1;
       },
       "-Q4 \r\n"},
      {[](OptionSet& o) {
         o.macroExpansion = IDC_DEFINE_MACROS_KEPT;
         o.keepExpandedInput = 1;
       },
       "-X4 \r\n"},
      {[](OptionSet& o) {
         o.braceAlignment = IDC_BRACES_ALIGN_RIGHT;
         o.closingBraceMove = IDC_BRACES_CLOSING_DOWN;
         o.openingBraceMove = IDC_BRACES_OPENING_DOWN;
         o.operatorSpacing = IDC_INDENT_SPACING_ADJUSTED;
         o.spaceInsideParens = 1;
       },
       "-Z86 \r\n"},
      {[](OptionSet& o) {
         o.closingBraceMove = IDC_BRACES_CLOSING_UP;
         o.openingBraceMove = IDC_BRACES_OPENING_UP;
         o.indentCaseLabels = 1;
       },
       "-~z15 \r\n"},
      {[](OptionSet& o) { o.closingBraceMove = IDC_BRACES_CLOSING_UP; }, "-Z1 \r\n"},
      {[](OptionSet& o) { o.indentPreprocessor = 117; }, "-~k117 \r\n"},
      {[](OptionSet& o) { o.pageWidth = 250; }, "-W250 \r\n"},
      {[](OptionSet& o) { o.linesPerPage = -3; }, "-P-3 \r\n"},
      {[](OptionSet& o) { o.highlightMode = IDC_GRAPHICS_EPSON; }, "-~h1 \r\n"},
      {[](OptionSet& o) { o.highlightMode = IDC_GRAPHICS_USER; }, "-~h3,027,071-~h4,027,072 \r\n"},
      {[](OptionSet& o) { o.logMode = IDC_DISPLAY_APPEND_LOG; }, "-D0 \r\n"},
      {[](OptionSet& o) { o.noticeLevel = IDC_NOTICES_FUNCTIONS; }, "-N1 \r\n"},
      {[](OptionSet& o) { o.colorMode = IDC_COLOR_MONOCHROME; }, "-~c0 \r\n"},
  };
  for (const Case& c : cases) {
    ResetOptions();
    c.set(optionSet);
    const std::string line(c.line);
    // The prefix ends at the first digit or hyphen from position 2 on: "-P-3" gives "-P" and
    // "-~h3,027" gives "-~h".
    EXPECT_EQ(LineOf(Written(), line.substr(0, line.find_first_of("-0123456789", 2))), line);
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

// A number can be valid in one group and not in another: 101 is a log mode but no tree line style.
// The file gets a replacement, while the box shows the number that was refused.
TEST_F(WriterTest, UnlistedChoicesAreReportedAndReplaced) {
  struct Case {
    void (*set)(OptionSet&);
    const char* prefix;
    const char* line;
    const char* box;
  };
  // Numbers that are no button of their group, written as numbers: the message shows them so.
  const Case cases[] = {
      {[](OptionSet& o) { o.logMode = 7; }, "-D", "-D1 \r\n", "Error: Invalid -D during save 7"},
      {[](OptionSet& o) { o.treeLineStyle = 101; }, "-G", "-G0 \r\n",
       "Error: Invalid -G during save 101"},
      {[](OptionSet& o) { o.commentBlockMode = 0; }, "-H", "-H1 \r\n",
       "Error: Invalid -H during save 0"},
      {[](OptionSet& o) { o.listingMode = 105; }, "-L", "-L2 \r\n",
       "Error: Invalid -L during save 105"},
      {[](OptionSet& o) { o.noticeLevel = 104; }, "-N", "-N3 \r\n",
       "Error: Invalid -N during save 104"},
      {[](OptionSet& o) {
         // 5 is the replacement 1 plus 4 for the counters, so the flag survives an invalid mode.
         o.metricsMode = 104;
         o.metricsDebugCounters = 1;
       },
       "-Q", "-Q5 \r\n", "Error: Invalid -Q during save 104"},
      {[](OptionSet& o) {
         // 7 is the replacement 1 plus 2 and 4 for the two flags.
         o.macroExpansion = 105;
         o.expandConstantsAlways = 1;
         o.keepExpandedInput = 1;
       },
       "-X", "-X7 \r\n", "Error: Invalid -X during save 105"},
      {[](OptionSet& o) { o.colorMode = -1; }, "-~c", "-~c1 \r\n",
       "Error: Invalid -~c during save -1"},
      {[](OptionSet& o) { o.highlightMode = 110; }, "-~h", "-~h0 \r\n",
       "Error: Invalid -~h during save 110"},
      {[](OptionSet& o) { o.nullFunctionMode = 103; }, "-~n", "-~n1 \r\n",
       "Error: Invalid -~n during save 103"},
      {[](OptionSet& o) { o.cppParsing = 102; }, "-~r", "-~r0 \r\n",
       "Error: Invalid -~r during save 102"},
      {[](OptionSet& o) { o.classTreeMode = 200; }, "-~t", "-~t0 \r\n",
       "Error: Invalid -~t during save 200"},
      {[](OptionSet& o) { o.unixParsing = 101; }, "-~u", "-~u0 \r\n",
       "Error: Invalid -~u during save 101"},
  };
  for (const Case& c : cases) {
    ResetOptions();
    c.set(optionSet);
    EXPECT_EQ(LineOf(Written(), c.prefix), c.line);
    // Comparing the entire list proves that exactly one box appeared, and taking it empties the
    // list for the next case.
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{c.box});
  }
}

// These fields add bits to a shared number, so an unlisted value contributes nothing and no box is
// shown.
TEST_F(WriterTest, UnlistedBraceChoicesJustLeaveTheirBitsClear) {
  optionSet.braceAlignment = 103;
  optionSet.openingBraceMove = 0;
  optionSet.closingBraceMove = 110;
  optionSet.operatorSpacing = 1;
  const std::string text = Written();
  EXPECT_EQ(LineOf(text, "-Z"), "-Z0 \r\n");
  EXPECT_EQ(LineOf(text, "-~z"), "-~z1 \r\n");
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(WriterTest, SaveWritesTheFileAndNamesItForOpen) {
  optionSet.saveName = "out.dat";
  optionSet.controlFiles[0] = "more.dat";
  optionSet.sourceFiles[0] = "a.c";
  const std::string expected = Written();
  SaveControlFile(0);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(ReadFile("out.dat"), expected);
  EXPECT_STREQ(optionSet.openName.c_str(), "out.dat");
}

TEST_F(WriterTest, SaveWithoutANameReportsAndKeepsNames) {
  optionSet.openName = "kept.dat";
  SaveControlFile(0);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"EXCLAIM: File could not be opened"});
  EXPECT_STREQ(optionSet.openName.c_str(), "kept.dat");
}

TEST_F(WriterTest, RunNameSplitsSwitchesAndSourceFiles) {
  optionSet.saveName = "$VANTO1$.tmp";
  optionSet.controlFiles[1] = "more.dat";
  optionSet.sourceFiles[0] = "a.c";
  optionSet.sourceFiles[2] = "b.c";
  optionSet.outputName = "report";
  std::string switches = Written();
  // Cut before the first control file, this leaves the switches. The run name puts those in the
  // first file and the source names in the second, with the empty slot between them skipped;
  // @more.dat is in neither.
  switches = switches.substr(0, switches.find("@more.dat"));
  SaveControlFile(0);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(ReadFile("$VANTO1$.tmp"), switches);
  EXPECT_EQ(ReadFile("$VANTO2$.tmp"), "a.c \r\nb.c \r\n");
  EXPECT_STREQ(optionSet.openName.c_str(), "$VANTO1$.tmp");
}

TEST_F(WriterTest, RunFilesAreOverwrittenAndTheSecondMayBeEmpty) {
  WriteFile("$VANTO1$.tmp", std::string(5000, 'x'));
  WriteFile("$VANTO2$.tmp", "old.c \r\n");
  optionSet.saveName = "$VANTO1$.tmp";
  SaveControlFile(0);
  EXPECT_EQ(ReadFile("$VANTO1$.tmp").compare(0, 7, "-A2 \r\n-"), 0);
  EXPECT_EQ(ReadFile("$VANTO1$.tmp").size(), Written().size());
  EXPECT_EQ(ReadFile("$VANTO2$.tmp"), "");
}

TEST_F(WriterTest, SavedFileKeepsItsPermissionBits) {
  WriteFile("keep.dat", "old");
  ASSERT_EQ(chmod("keep.dat", 0640), 0);
  optionSet.saveName = "keep.dat";
  SaveControlFile(0);
  struct stat info;
  ASSERT_EQ(stat("keep.dat", &info), 0);
  // The mask drops the file type bits from st_mode. 0640 differs from the 0644 that a new file
  // gets under mask 022, so fresh permissions would be noticed there.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadFile("keep.dat"), Written());
}

TEST_F(WriterTest, NewFileGetsTheUsualPermissions) {
  const mode_t mask = umask(022);
  optionSet.saveName = "new.dat";
  SaveControlFile(0);
  // The mask belongs to the whole process, so it is put back before an assertion can end the test.
  // 0666 without 022 gives 0644.
  umask(mask);
  struct stat info;
  ASSERT_EQ(stat("new.dat", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(WriterTest, SymbolicLinkStaysALink) {
  ASSERT_EQ(mkdir("real", 0755), 0);
  WriteFile("real/target.dat", "old");
  ASSERT_EQ(symlink("real/target.dat", "link.dat"), 0);
  // Two links in a row, so following just the first would replace link.dat.
  ASSERT_EQ(symlink("link.dat", "link2.dat"), 0);
  optionSet.saveName = "link2.dat";
  SaveControlFile(0);
  EXPECT_TRUE(TakeBoxes().empty());
  struct stat info;
  ASSERT_EQ(lstat("link.dat", &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(lstat("link2.dat", &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadFile("real/target.dat"), Written());
}

TEST_F(WriterTest, DanglingLinkGetsItsFile) {
  ASSERT_EQ(symlink("made.dat", "dangling.dat"), 0);
  optionSet.saveName = "dangling.dat";
  SaveControlFile(0);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(ReadFile("made.dat"), Written());
}

TEST_F(WriterTest, NothingIsLeftBesideTheSavedFile) {
  optionSet.saveName = "one.dat";
  SaveControlFile(0);
  // The second save covers overwriting as well as creating; a leftover temporary file would raise
  // the count.
  SaveControlFile(0);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(WriterTest, UserCodesReadBack) {
  optionSet.highlightMode = IDC_GRAPHICS_USER;
  optionSet.boldOnCodes = "027,069";
  optionSet.boldOffCodes = "027,070";
  optionSet.saveName = "codes.dat";
  SaveControlFile(0);
  EXPECT_NE(ReadFile("codes.dat").find("-~h3,027,069-~h4,027,070 \r\n"), std::string::npos);
  // Reset so that the codes compared below have to come from the file.
  ResetOptions();
  optionSet.openName = "codes.dat";
  LoadControlFile(0);
  EXPECT_EQ(optionSet.highlightMode, IDC_GRAPHICS_USER);
  EXPECT_STREQ(optionSet.boldOnCodes.c_str(), "027,069");
  EXPECT_STREQ(optionSet.boldOffCodes.c_str(), "027,070");
}

}  // namespace
