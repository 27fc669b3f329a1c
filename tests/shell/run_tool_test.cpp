// Run: the files written, the arguments the tool gets, and what each build does afterwards.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "base/resource_ids.h"
#include "settings/option_set.h"
#include "settings/run_tool.h"
#include "shell/dos_launch.h"
#include "shell/win_launch.h"
#include "tests/shell/run_fixture.h"
#include "toolkit/core/message_box.h"

using namespace settings;

namespace {

using Args = std::vector<std::string>;

// With this launcher RunTool comes back after the tool has ended, so the exit status, the log and
// the cleaned-up folder can be checked straight after the call.
class SwapRunTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    SetToolLauncher(shell::LaunchSwapAndRun);
  }
  // Run files are passed by full path, control files as typed: with directory_ at /tmp/r,
  // At("$VANTO1$.tmp") gives @/tmp/r/$VANTO1$.tmp.
  std::string At(const char* name) const { return "@" + directory_ + "/" + name; }
};

TEST_F(SwapRunTest, DefaultSettingsRunOnceWithTheSwitchFileAndCleanUp) {
  optionSet.openName = "my.dat";
  optionSet.saveName = "mine.dat";
  Touch("MEWEL.INI");
  Touch("MEWEL.BAK");

  EXPECT_EQ(RunTool(0), 0);

  ASSERT_EQ(LoggedRuns().size(), 1u);
  EXPECT_EQ(LoggedRuns()[0], (Args{"TALVO", At("$VANTO1$.tmp")}));
  EXPECT_TRUE(boxes_.empty());
  for (const char* gone : {"$VANTO1$.tmp", "$VANTO2$.tmp", "MEWEL.INI", "MEWEL.BAK"}) EXPECT_FALSE(Exists(gone)) << gone;
  EXPECT_TRUE(optionSet.openName == "my.dat");
  EXPECT_TRUE(optionSet.saveName == "mine.dat");
}

// Empty directories take the four names. remove() would delete them where unlink() fails, so the
// final check catches a clean-up that takes more than files.
TEST_F(SwapRunTest, CleanupRemovesOnlyRegularFiles) {
  const char* const kNames[] = {"$VANTO1$.tmp", "$VANTO2$.tmp", "MEWEL.INI", "MEWEL.BAK"};
  for (const char* name : kNames) ASSERT_EQ(mkdir(name, 0700), 0) << name;

  EXPECT_EQ(RunTool(0), 0);

  ASSERT_EQ(LoggedRuns().size(), 1u);
  for (const char* name : kNames) {
    struct stat info;
    EXPECT_TRUE(stat(name, &info) == 0 && S_ISDIR(info.st_mode)) << name;
  }
}

// The order is switch file, control files by entry, source list. Empty entry 1 leaves no gap, and
// the blank in entry 2 does not split its argument.
TEST_F(SwapRunTest, ControlFilesAsTypedAndTheSourceFileWhenEntryZeroIsSet) {
  optionSet.runVariant = IDC_RUN_REDEDAVU;
  optionSet.controlFiles[0] = "first.dat";
  optionSet.controlFiles[2] = "../other dir/third.dat";
  optionSet.sourceFiles[0] = "*.c";

  EXPECT_EQ(RunTool(0), 0);

  ASSERT_EQ(LoggedRuns().size(), 1u);
  EXPECT_EQ(LoggedRuns()[0], (Args{"REDEDavu", At("$VANTO1$.tmp"), "@first.dat", "@../other dir/third.dat",
                                   At("$VANTO2$.tmp")}));
}

TEST_F(SwapRunTest, SourcesOnlyInLaterEntriesAreWrittenButNotNamed) {
  optionSet.sourceFiles[2] = "main.c";
  // A status of 1 keeps the run files; after 0 the clean-up would have removed $VANTO2$.tmp before
  // ReadFile could look for main.c.
  setenv("TALVO_STANDIN_EXIT", "1", 1);

  EXPECT_EQ(RunTool(0), 1);

  ASSERT_EQ(LoggedRuns().size(), 1u);
  EXPECT_EQ(LoggedRuns()[0], (Args{"TALVO", At("$VANTO1$.tmp")}));
  EXPECT_NE(ReadFile("$VANTO2$.tmp").find("main.c"), std::string::npos);
}

TEST_F(SwapRunTest, AFailedRunIsReportedAndKeepsTheRunFiles) {
  Touch("MEWEL.INI");
  setenv("TALVO_STANDIN_EXIT", "3", 1);

  EXPECT_EQ(RunTool(0), 3);

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Error running TALVO, 3");
  EXPECT_EQ(boxes_[0].caption, "Error");
  EXPECT_EQ(boxes_[0].style, MB_OK | MB_ICONSTOP);
  EXPECT_TRUE(Exists("$VANTO1$.tmp"));
  EXPECT_TRUE(Exists("$VANTO2$.tmp"));
  // The profile file goes even after a failure; the two run files stay.
  EXPECT_FALSE(Exists("MEWEL.INI"));
}

TEST_F(SwapRunTest, AProgramThatCannotBeFoundIsNumberTwo) {
  // No tool runs here, yet the failure is passed on like a bad exit status: its number is in the
  // box and is RunTool's result.
  setenv("PATH", "/nonexistent", 1);

  EXPECT_EQ(RunTool(0), 2);

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Error running TALVO, 2");
  EXPECT_TRUE(Exists("$VANTO1$.tmp"));
}

TEST_F(SwapRunTest, TheWindowsVariantKeepsTheProfileFiles) {
  optionSet.runVariant = IDC_RUN_TALVOWIN;
  Touch("MEWEL.INI");

  // The 2 means that no TALVOwin was found on PATH; the next test supplies one through a link.
  EXPECT_EQ(RunTool(0), 2);

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Error running TALVO, 2");
  EXPECT_TRUE(Exists("MEWEL.INI"));
  EXPECT_TRUE(Exists("$VANTO1$.tmp"));
}

TEST_F(SwapRunTest, TheWindowsVariantReportsEveryFailedExit) {
  ASSERT_EQ(symlink((std::string(VANTO_BINARY_DIR) + "/tests/tool_double/TALVO").c_str(), "TALVOwin"), 0);
  setenv("PATH", (directory_ + ":" + std::getenv("PATH")).c_str(), 1);
  optionSet.runVariant = IDC_RUN_TALVOWIN;
  setenv("TALVO_STANDIN_EXIT", "40", 1);

  EXPECT_EQ(RunTool(0), 40);

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Error running TALVO, 40");
  EXPECT_TRUE(Exists("$VANTO1$.tmp"));
  ASSERT_EQ(LoggedRuns().size(), 1u);
  EXPECT_EQ(LoggedRuns()[0][0], "TALVOwin");
}

TEST_F(SwapRunTest, AnUnlistedVariantStartsNothing) {
  optionSet.runVariant = 104;  // no Run button has this number

  // A result of 0 does not prove that a run took place; here the box is what tells the user.
  EXPECT_EQ(RunTool(0), 0);

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "RUN command invalid setting ??");
  EXPECT_EQ(boxes_[0].caption, "RUN");
  EXPECT_EQ(boxes_[0].style, MB_OK | MB_ICONINFORMATION);
  EXPECT_TRUE(LoggedRuns().empty());
}

TEST_F(SwapRunTest, ACommandLineOverTheLimitIsRefusedWhole) {
  std::string deep = directory_;
  // Each level adds 21 characters, so a 30-character directory_ needs six levels to reach 156. The
  // switch file's argument holds this path and is then at least 164 characters long by itself.
  while (deep.size() < 150) {
    deep += "/level_of_a_deep_tree";
    ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
  }
  ASSERT_EQ(chdir(deep.c_str()), 0);
  optionSet.controlFiles[0] = "a_rather_long_control_file.dat";

  EXPECT_EQ(RunTool(0), -1);

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Error");
  EXPECT_NE(boxes_[0].text.find("too long"), std::string::npos) << boxes_[0].text;
  EXPECT_TRUE(LoggedRuns().empty());
}

TEST_F(SwapRunTest, AnUnreadableCurrentDirectoryStops) {
  const std::string gone = directory_ + "/gone";
  ASSERT_EQ(mkdir(gone.c_str(), 0700), 0);
  ASSERT_EQ(chdir(gone.c_str()), 0);
  // Removing the directory the process stands in makes getcwd() fail, while the process itself
  // goes on.
  ASSERT_EQ(rmdir(gone.c_str()), 0);

  EXPECT_EQ(RunTool(0), -1);

  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_.back().text, "Error getting current directory");
  EXPECT_EQ(boxes_.back().caption, "Error");
  EXPECT_EQ(boxes_.back().style, MB_OK | MB_ICONSTOP);
  EXPECT_TRUE(LoggedRuns().empty());
}

// RunTool does not wait for the tool with this launcher, so a test must call WaitForRuns before it
// reads the log of a started run.
class DetachedRunTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    SetToolLauncher(shell::LaunchDetached);
  }
};

TEST_F(DetachedRunTest, StartsWithoutWaitingAndLeavesTheRunFiles) {
  optionSet.controlFiles[1] = "second.dat";
  optionSet.sourceFiles[0] = "x.c";
  // The tool's status of 4 must not show up anywhere: RunTool has returned 0 by then, and no box
  // appears.
  setenv("TALVO_STANDIN_EXIT", "4", 1);

  EXPECT_EQ(RunTool(0), 0);

  ASSERT_TRUE(WaitForRuns(1));
  EXPECT_EQ(LoggedRuns()[0], (Args{"TALVO", "@" + directory_ + "/$VANTO1$.tmp", "@second.dat",
                                   "@" + directory_ + "/$VANTO2$.tmp"}));
  EXPECT_TRUE(boxes_.empty());
  // The tool may still be reading these files when RunTool returns, so they cannot be cleaned up
  // as after a waited run.
  EXPECT_TRUE(Exists("$VANTO1$.tmp"));
  EXPECT_TRUE(Exists("$VANTO2$.tmp"));
}

TEST_F(DetachedRunTest, AProgramThatCannotBeFoundIsReported) {
  optionSet.runVariant = IDC_RUN_ZIZIROR2;

  EXPECT_EQ(RunTool(0), 2);

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Error running TALVO, 2");
  EXPECT_TRUE(Exists("$VANTO1$.tmp"));
}

}  // namespace
