// The Help menu of each build: what each command asks of the help engine.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/dos_build.h"
#include "shell/help_dispatch.h"
#include "shell/help_entry.h"
#include "shell/shell_state.h"
#include "shell/win_build.h"

using namespace shell;

namespace {

// One menu command and the help call it must lead to. For HELP_KEY the key is compared and context
// is ignored; for the other help commands it is the reverse.
struct Expected {
  WPARAM command;
  const char* file;
  WORD helpCommand;
  LPARAM context;
  const char* key = "keys";  // the keyword of a key call
};

void ExpectColumn(const ShellBuild& build, const char* programFile, const std::vector<Expected>& column) {
  SetShellBuild(build);
  // Without an engine the calls are recorded instead of being carried out, and the recorded list
  // is what the column is compared with.
  SetHelpEngine(nullptr);
  ClearRecordedHelpCalls();
  Shell().helpFileName = programFile;
  for (const Expected& e : column) EXPECT_TRUE(RunHelpMenuCommand(5, e.command)) << e.command;
  // A refused command must not record a call either, or the sizes below would differ.
  EXPECT_FALSE(RunHelpMenuCommand(5, 8250)) << "About is a dialog";
  const std::vector<RecordedHelpCall>& calls = RecordedHelpCalls();
  ASSERT_EQ(calls.size(), column.size());
  for (std::size_t i = 0; i < column.size(); ++i) {
    SCOPED_TRACE(column[i].command);
    EXPECT_EQ(calls[i].owner, 5);
    EXPECT_EQ(calls[i].file, column[i].file);
    EXPECT_EQ(calls[i].command, column[i].helpCommand);
    if (column[i].helpCommand == HELP_KEY) {
      // The datum of a key call is a pointer to the keyword, so the text is compared and not the
      // number.
      EXPECT_STREQ(reinterpret_cast<const char*>(calls[i].datum), column[i].key);
    } else {
      EXPECT_EQ(calls[i].datum, column[i].context);
    }
  }
  ClearRecordedHelpCalls();
  // The shell state is global; the next column starts from a fresh one.
  Shell() = ShellState{};
}

TEST(HelpColumns, EachBuildAsksItsOwnEngine) {
  ExpectColumn(DosShellBuild, "VANTOdos.hlp",
               {{8000, "VANTOdos.hlp", HELP_CONTEXT, 8000},
                {8050, "VANTOdos.hlp", HELP_HELPONHELP, 0},
                {8100, "VANTOdos.hlp", HELP_INDEX, 0},
                {8150, "VANTOdos.hlp", HELP_KEY, 0},
                {8200, "VANTOdos.hlp", HELP_KEY, 0, "main_index"}});
  // Here 8000 opens the WINHELP.HLP file and not the program's own, and 8200 asks for the index
  // where the terminal build looks up a keyword.
  ExpectColumn(WinShellBuild, "VANTOwin.hlp",
               {{8000, "WINHELP.HLP", HELP_INDEX, 0},
                {8050, "VANTOwin.hlp", HELP_HELPONHELP, 0},
                {8100, "VANTOwin.hlp", HELP_INDEX, 0},
                {8150, "VANTOwin.hlp", HELP_KEY, 0},
                {8200, "VANTOwin.hlp", HELP_INDEX, 0}});
  // Leaves the terminal build selected for the tests that follow in the same program.
  SetShellBuild(DosShellBuild);
}

}  // namespace
