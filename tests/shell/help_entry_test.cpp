// The help call goes to the installed engine, or is recorded when there is none.
#include <gtest/gtest.h>

#include "base/resource_ids.h"
#include "shell/help_entry.h"

using namespace shell;

namespace {

std::vector<RecordedHelpCall> engineCalls;

// Returns FALSE because a recorded call returns TRUE: the answer alone shows which way HelpCall
// went.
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

  // A null file name is recorded as an empty string. The call made while the engine was installed
  // appears only in the engine's list, so no call is both forwarded and recorded.
  EXPECT_EQ(RecordedHelpCalls(), (std::vector<RecordedHelpCall>{{7, "VANTOdos.hlp", 1, IDH_BEEPS}, {0, "", 2, 0}}));
  EXPECT_EQ(engineCalls, (std::vector<RecordedHelpCall>{{9, "VANTOwin.hlp", 3, 0}}));
  ClearRecordedHelpCalls();
  EXPECT_TRUE(RecordedHelpCalls().empty());
}

}  // namespace
