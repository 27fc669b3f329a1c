// Start-up, the main window, closing and Exit.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/resource_ids.h"
#include "settings/option_set.h"
#include "shell/command_line.h"
#include "shell/dos_build.h"
#include "shell/help_dispatch.h"
#include "shell/main_window.h"
#include "shell/program_path.h"
#include "shell/shell_state.h"
#include "tests/shell/shell_fixture.h"

using namespace shell;

using namespace settings;

namespace {

using StartupTest = ShellTest;

// The program name is left out. An empty argument still gets its separator, so "a", "", "b" give
// two blanks in a row, and the 200-character word is cut to 127.
TEST(CommandLineTest, ArgumentsAreJoinedWithOneBlankAndCutAt127) {
  struct Case {
    std::vector<const char*> argv;
    std::string line;
  };
  const std::string longWord(200, 'x');
  const Case cases[] = {
      {{"VANTOdos"}, ""},
      {{"VANTOdos", "MY", "FILE.DAT"}, "MY FILE.DAT"},
      {{"VANTOdos", "a", "", "b"}, "a  b"},
      {{"VANTOdos", longWord.c_str()}, std::string(127, 'x')},
  };
  for (const Case& c : cases) {
    // The extra byte holds the terminating zero.
    char line[kCommandLineLimit + 1];
    JoinArguments(static_cast<int>(c.argv.size()), c.argv.data(), line);
    EXPECT_EQ(line, c.line);
  }
}

// The program's folder comes after the user's: a TALVO found on PATH is started before the
// stand-in beside the program.
TEST(ProgramPathTest, TheProgramFolderGoesLastOnPath) {
  const std::string kept = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  const std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  // An empty PATH must become the folder alone: a leading colon would add an empty entry, which
  // stands for the current directory.
  for (const std::string& before : {std::string("/opt/talvo/bin:/usr/bin"), std::string()}) {
    setenv("PATH", before.c_str(), 1);
    AppendProgramDirectoryToPath();
    EXPECT_EQ(std::getenv("PATH"), before.empty() ? folder : before + ":" + folder);
  }
  // The environment belongs to the whole process, and later tests find their tools through PATH.
  setenv("PATH", kept.c_str(), 1);
}

TEST_F(StartupTest, NoCommandLineLoadsNothingAndShowsTheDefaultMarks) {
  HWND seenWindow = 0;
  // The window exists only while RunShell is running, so the checks sit in a script step. An
  // ASSERT in the lambda leaves just the lambda, and the script still goes on to CloseMain.
  driver.Then([&] {
    seenWindow = Shell().mainWindow;
    char title[80] = {};
    GetWindowText(Shell().mainWindow, title, sizeof title);
    EXPECT_STREQ(title, "VANTOdos  ( DOS based HELP for TALVO )");
    char className[16] = {};
    GetClassName(Shell().mainWindow, className, sizeof className);
    EXPECT_STREQ(className, "VANTOdos");
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(0, "VANTOdos", &wc));
    COLORREF colour = 0;
    EXPECT_TRUE(GetBrushColor(wc.hbrBackground, &colour));
    EXPECT_EQ(colour, 0x00808080u);
    EXPECT_TRUE(IsWindowVisible(Shell().mainWindow));
    EXPECT_EQ(GetMenuItemCount(GetMenu(Shell().mainWindow)), 8);
    EXPECT_TRUE(optionSet.openName.Empty());
    EXPECT_TRUE(optionSet.saveName.Empty());
    EXPECT_EQ(CheckedItems(), kDefaultChecks);
    EXPECT_TRUE(Shell().helpFileName == "VANTOdos.hlp");
  });
  CloseMain();

  EXPECT_EQ(RunShell(), 0);

  EXPECT_NE(seenWindow, 0);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(IsWindow(seenWindow));
  WNDCLASS wc{};
  EXPECT_FALSE(GetClassInfo(0, "VANTOdos", &wc)) << "the class is unregistered at the end";
}

TEST_F(StartupTest, OnlyThirtyCharactersOfTheCommandLineNameTheFile) {
  const std::string forty = "abcdefghijklmnopqrstuvwxyz0123456789.dat";
  // Only the cut name exists on disk: the 26 letters plus 0123 make 30 characters.
  std::ofstream(forty.substr(0, 30)) << "-p1\n";
  driver.Then([] {
    EXPECT_TRUE(optionSet.openName == "abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_TRUE(optionSet.saveName == "abcdefghijklmnopqrstuvwxyz0123");
  });
  CloseMain();

  EXPECT_EQ(RunShell(forty.c_str()), 0);
  // The streamed text is evaluated only on failure, when boxes_ has an entry, so front() is not
  // called on an empty vector.
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
}

TEST_F(StartupTest, ANameWithABlankIsLoadedWholeAndSetsTheMarks) {
  optionSet.cppParsing = IDC_CPP_ENABLE;
  optionSet.beepCount = 0;
  optionSet.unixParsing = IDC_UNIX_ENABLE;
  WriteSettingsAs("MY FILE.DAT");
  driver.Then([] {
    EXPECT_TRUE(optionSet.openName == "MY FILE.DAT");
    std::vector<UINT> expected = kDefaultChecks;
    // The expected list is built in menu order. With the beeps mark erased, 2100 comes first;
    // inserting the C++ item before it and the Unix item at index 2 gives C++, 2100, Unix, 2200
    // and so on.
    std::erase(expected, IDM_MESSAGES_BEEPS);
    expected.insert(expected.begin(), IDM_PARSING_CPP);
    expected.insert(expected.begin() + 2, IDM_PARSING_UNIX);
    EXPECT_EQ(CheckedItems(), expected);
  });
  CloseMain();

  EXPECT_EQ(RunShell("MY FILE.DAT"), 0);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
}

TEST_F(StartupTest, ClosingTheWindowAsksNothingAndTellsTheHelpEngineToQuit) {
  HWND main = 0;
  // The handle is saved while the window lives, because Shell().mainWindow is 0 after the close
  // and the recorded quit call has to be compared with the old value.
  driver.Then([&] { main = Shell().mainWindow; });
  CloseMain();

  EXPECT_EQ(RunShell(), 0);

  EXPECT_TRUE(boxes_.empty());
  ASSERT_EQ(HelpCalls().size(), 1u);
  EXPECT_EQ(HelpCalls()[0], (RecordedHelpCall{main, "", HELP_QUIT, 0}));
  EXPECT_EQ(Shell().mainWindow, 0);
  // SetWindowsHook returns the hook installed before it, so nullptr shows an empty chain. The
  // probe installs the hook itself and has to be undone on the next line.
  EXPECT_EQ(SetWindowsHook(8, MAINHOOKPROC), nullptr) << "the hook left the chain on close";
  UnhookWindowsHook(8, MAINHOOKPROC);
}

// No CloseMain is scripted, since the Yes answer ends the program. Unlike closing the window, this
// way out records no HELP_QUIT.
TEST_F(StartupTest, ExitAnsweredYesEndsAtOnceWithoutTheQuitCall) {
  Menu('f', 'x');
  Answer(IDYES);

  EXPECT_EQ(RunShell(), 0);

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Are you sure you wish to exit this application?");
  EXPECT_EQ(boxes_[0].caption, "Exit");
  EXPECT_EQ(boxes_[0].style, 0x12u);
  EXPECT_TRUE(HelpCalls().empty());
}

TEST_F(StartupTest, ExitAnsweredNoKeepsRunning) {
  optionSet.beepCount = 2;
  Menu('f', 'x');
  Answer(IDNO);
  bool stillThere = false;
  // This step comes after the menu keys, so it sees the window once No has been answered.
  // CloseMain then ends the script without a second box.
  driver.Then([&] { stillThere = IsWindowVisible(Shell().mainWindow) && CheckedItems() == kDefaultChecks; });
  CloseMain();

  EXPECT_EQ(RunShell(), 0);

  EXPECT_TRUE(stillThere);
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(StartupTest, AClassThatCannotBeRegisteredEndsWithMinusOne) {
  WNDCLASS taken{};
  taken.lpfnWndProc = DefWindowProc;
  taken.lpszClassName = "VANTOdos";
  // Taking the class name first makes the shell's own registration fail.
  ASSERT_TRUE(RegisterClass(&taken));

  EXPECT_EQ(RunShell(), -1);

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Error registering window class");
  EXPECT_EQ(boxes_[0].caption, "(null)");
  EXPECT_EQ(boxes_[0].style, 0x30u);
  // Left registered, the name would make the start-up of later tests fail in the same way.
  UnregisterClass("VANTOdos", 0);
}

TEST_F(StartupTest, AWindowThatCannotBeCreatedEndsWithTwo) {
  ShellBuild childOfNothing = DosShellBuild;
  // A child window needs a parent, so creating the main window with this style fails.
  childOfNothing.windowStyle = WS_CHILD;
  SetShellBuild(childOfNothing);

  EXPECT_EQ(RunShell(), 2);

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Window creation failed!");
  EXPECT_EQ(boxes_[0].caption, "(null)");
  EXPECT_EQ(boxes_[0].style, 0x30u);
  EXPECT_EQ(Shell().mainWindow, 0);
  // The class is registered before the window is created, so it is removed here to leave the name
  // free for the next test.
  UnregisterClass("VANTOdos", 0);
  SetShellBuild(DosShellBuild);
}

}  // namespace
