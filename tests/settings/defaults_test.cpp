/*
 * Checks how the option record is written out as control file text, starting from the defaults.
 * The tests change fields of the shared optionSet, take the text from Written() and compare it
 * whole or look for runs of neighbouring lines, which pins down the order of the switches as well
 * as their values. ResetOptions() and the fixed sizes of the text fields are covered too.
 */
#include <cstring>

#include "base/resource_ids.h"
#include "settings/control_writer.h"
#include "tests/settings/settings_fixture.h"

using namespace settings;

namespace {

// In the order the writer uses: capital letters first, then the tilde switches. Switches that
// carry text, such as -I, -M, -O and -U, are missing because their fields are empty by default.
const char* const kDefaultLines[] = {
    "-A2",  "-B40", "-C4",  "-D2",  "-E80", "-F1",  "-G0",  "-H1",  "-K1",
    "-L2",  "-N3",  "-P65", "-Q1",  "-R4",  "-S4",  "-T1",  "-V3",  "-W80",
    "-X1",  "-Y0",  "-Z1",  "-~a4", "-~b2", "-~c1", "-~e0", "-~h0", "-~k1",
    "-~l0", "-~n1", "-~p0", "-~r0", "-~s8", "-~t0", "-~u0", "-~z1"};

std::string DefaultFile() {
  std::string text;
  // The writer puts a blank before each CR LF, so the expected text needs it too.
  for (const char* line : kDefaultLines) text += std::string(line) + " \r\n";
  return text;
}

using DefaultsTest = SettingsTest;

TEST_F(DefaultsTest, DefaultRecordWritesTheThirtyFiveDefaultLines) {
  static_assert(std::size(kDefaultLines) == 35);
  EXPECT_EQ(Written(), DefaultFile());
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(DefaultsTest, ResetGivesEveryDefaultAndEmptiesBothNames) {
  // Fields of several kinds are moved off their defaults first, so that the reset has something to
  // undo.
  optionSet.cppParsing = IDC_CPP_ENABLE;
  optionSet.includePaths[3].Assign("inc");
  optionSet.boldOnCodes.Assign("1");
  optionSet.userTitle.Assign("title");
  optionSet.openName.Assign("a.dat");
  optionSet.saveName.Assign("b.dat");
  optionSet.runVariant = IDC_RUN_ZIZIROR2;
  ResetOptions();
  EXPECT_TRUE(optionSet == Defaults());
  EXPECT_TRUE(optionSet.openName.Empty());
  EXPECT_TRUE(optionSet.saveName.Empty());
  EXPECT_STREQ(optionSet.boldOnCodes.c_str(), "027,071");
  EXPECT_STREQ(optionSet.boldOffCodes.c_str(), "027,072");
  EXPECT_EQ(optionSet.runVariant, IDC_RUN_TALVO);
  EXPECT_EQ(Written(), DefaultFile());
}

TEST_F(DefaultsTest, TextsHaveTheirCapacityAndATerminator) {
  // Each size is the capacity plus one byte for the terminator: 32, 20 and 40 characters.
  EXPECT_EQ(sizeof optionSet.includePaths[0].text, 33u);
  EXPECT_EQ(sizeof optionSet.boldOnCodes.text, 21u);
  EXPECT_EQ(sizeof optionSet.userTitle.text, 41u);
  // 25 characters go in and the first 20 stay.
  optionSet.boldOnCodes.Assign("0123456789012345678901234");
  EXPECT_EQ(std::strlen(optionSet.boldOnCodes.c_str()), 20u);
}

TEST_F(DefaultsTest, FlagHoldingItsControlNumberCountsAsOn) {
  // A flag counts as on when it is not zero, whatever its number. -C starts at the default 4 and
  // gains 1 for this flag, which gives 5 and not 4 + 117.
  optionSet.functionSystemList = 117;
  optionSet.actionDiagrams = 117;
  optionSet.actionDiagramComments = 0;
  optionSet.useIncludeVariable = 1;
  const std::string text = Written();
  EXPECT_NE(text.find("-A1 \r\n"), std::string::npos);
  EXPECT_NE(text.find("-C5 \r\n"), std::string::npos);
  EXPECT_NE(text.find("-H1 \r\n-IINCLUDE \r\n-K1 \r\n"), std::string::npos);
}

TEST_F(DefaultsTest, OnlyNonEmptyListEntriesAreWrittenInEntryOrder) {
  optionSet.includePaths[2].Assign("two");
  optionSet.includePaths[4].Assign("four");
  optionSet.defines[1].Assign("D=1");
  optionSet.controlFiles[2].Assign("more.dat");
  optionSet.sourceFiles[1].Assign("b.c");
  optionSet.sourceFiles[3].Assign("*.c");
  const std::string text = Written();
  EXPECT_NE(text.find("-H1 \r\n-Itwo \r\n-Ifour \r\n-K1 \r\n"), std::string::npos);
  EXPECT_NE(text.find("-~c1 \r\n-~dD=1 \r\n-~e0 \r\n"), std::string::npos);
  EXPECT_NE(text.find("-~z1 \r\n@more.dat \r\nb.c \r\n*.c \r\n"), std::string::npos);
  // The searches above would miss a stray line; the total length shows that the empty entries
  // wrote nothing, not even an empty switch.
  EXPECT_EQ(text.size(), DefaultFile().size() + std::strlen("-Itwo \r\n-Ifour \r\n-~dD=1 \r\n") +
                             std::strlen("@more.dat \r\nb.c \r\n*.c \r\n"));
}

TEST_F(DefaultsTest, TextSwitchesStandInTheirPlaces) {
  optionSet.topFunction.Assign("main");
  optionSet.outputName.Assign("out");
  optionSet.userTitle.Assign("My - title");
  const std::string text = Written();
  EXPECT_NE(text.find("-L2 \r\n-Mmain \r\n-N3 \r\n-Oout \r\n-P65 \r\n"), std::string::npos);
  // The title is written in quotes, which let its blanks and dash survive when the reader takes it
  // back.
  EXPECT_NE(text.find("-T1 \r\n-U\"My - title\" \r\n-V3 \r\n"), std::string::npos);
}

}  // namespace
