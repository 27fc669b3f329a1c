// The help call goes to the installed engine, or is recorded when there is none; a reset of the
// shell's session keeps the engine.
#include <gtest/gtest.h>

#include "base/resource_ids.h"
#include "shell/help_entry.h"
#include "shell/shell_state.h"

using namespace shell;

namespace {

std::vector<RecordedHelpCall> engineCalls;

BOOL Engine(HWND owner, const char* file, WORD command, LPARAM datum) {
  engineCalls.push_back({owner, file, command, datum});
  return FALSE;
}

TEST(HelpEntry, RecordsWithoutAnEngineAndForwardsToOne) {
  ClearRecordedHelpCalls();
  SetHelpEngine(nullptr);
  EXPECT_TRUE(HelpCall(7, "VANTOdos.hlp", HELP_CONTEXT, IDH_BEEPS));
  EXPECT_TRUE(HelpCall(0, nullptr, HELP_QUIT, 0));

  SetHelpEngine(Engine);
  EXPECT_FALSE(HelpCall(9, "VANTOwin.hlp", HELP_INDEX, 0)) << "the engine's answer is returned";
  SetHelpEngine(nullptr);

  EXPECT_EQ(RecordedHelpCalls(), (std::vector<RecordedHelpCall>{{7, "VANTOdos.hlp", 1, IDH_BEEPS}, {0, "", 2, 0}}));
  EXPECT_EQ(engineCalls, (std::vector<RecordedHelpCall>{{9, "VANTOwin.hlp", 3, 0}}));
  ClearRecordedHelpCalls();
  EXPECT_TRUE(RecordedHelpCalls().empty());
}

// A reset clears what a session made (help calls recorded without an engine, the name Save As
// was confirmed with, the Run windows counted; all of them outlived a reset once) and keeps the
// help engine the program installed.
TEST(ShellReset, ClearsTheSessionAndKeepsTheHelpEngine) {
  Shell().session = ShellSession{};
  SetHelpEngine(nullptr);
  HelpCall(7, "VANTOdos.hlp", HELP_CONTEXT, IDH_BEEPS);
  Shell().session.saveAsChosenName.Assign("CHOSEN.DAT");
  Shell().session.runWindowsOpened = 3;
  SetHelpEngine(Engine);

  Shell().session = ShellSession{};

  EXPECT_TRUE(RecordedHelpCalls().empty());
  EXPECT_TRUE(Shell().session.saveAsChosenName.Empty());
  EXPECT_EQ(Shell().session.runWindowsOpened, 0);
  engineCalls.clear();
  EXPECT_FALSE(HelpCall(9, "VANTOwin.hlp", HELP_INDEX, 0));
  EXPECT_EQ(engineCalls, (std::vector<RecordedHelpCall>{{9, "VANTOwin.hlp", 3, 0}})) << "the engine stays installed";
  EXPECT_TRUE(RecordedHelpCalls().empty());
  SetHelpEngine(nullptr);
}

}  // namespace
