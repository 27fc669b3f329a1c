// Help from the shell: the Help menu, F1 on menu items and titles, F1 and Help in a dialog.
#include <cstring>

#include "base/resource_ids.h"
#include "dialogs/help_request.h"
#include "shell/help_dispatch.h"
#include "shell/shell_state.h"
#include "tests/shell/shell_fixture.h"

using namespace shell;

namespace {

// Keys without a character carry their PC scan code in the high byte and zero in the low byte: F1
// has scan code 3B hex.
constexpr WPARAM kF1 = 0x3B00;
constexpr WPARAM kF10 = 0x4400;
constexpr WPARAM kRight = 0x4D00;
constexpr WPARAM kDown = 0x5000;

class HelpTest : public ShellTest {
 protected:
  // Highlights the title of the bar at `position` without opening it.
  void Title(int position) {
    // F10 highlights the first title, so positions count from 0 and each Right moves on by one.
    // Position 5 is Reports.
    driver.Key(kF10);
    for (int i = 0; i < position; ++i) driver.Key(kRight);
  }
  void ExpectNoDialogOpened() {
    driver.Then([] { EXPECT_EQ(TopDialog(), 0); });
  }
  // Needs main_, which is set only while the script runs, so expected calls are built after
  // RunShell.
  RecordedHelpCall Context(DWORD context) const { return {main_, "VANTOdos.hlp", HELP_CONTEXT, context}; }
  void KeepMain() {
    // The main window exists only while the shell runs, so its handle is fetched in a step.
    // KeepMain has to be queued before CloseMain.
    driver.Then([this] { main_ = Shell().mainWindow; });
  }
  // The help calls of the run, without the quit call of the close.
  std::vector<RecordedHelpCall> Calls() const {
    std::vector<RecordedHelpCall> calls = HelpCalls();
    // Only a quit call at the very end is dropped; one recorded earlier would still show up and
    // fail the comparison.
    if (!calls.empty() && calls.back().command == HELP_QUIT) calls.pop_back();
    return calls;
  }
  HWND main_ = 0;
};

TEST_F(HelpTest, TheHelpMenuCommandsOfTheTerminalBuild) {
  KeepMain();
  // Four items of the Help menu, each chosen by its letter. With the title's command sent directly
  // below they make the five calls expected.
  for (const char item : {'h', 'e', 'k', 'i'}) Menu('h', item);
  driver.Then([] { SendMessage(Shell().mainWindow, WM_COMMAND, IDM_HELP_TITLE, 0); });
  CloseMain();

  EXPECT_EQ(RunShell(), 0);

  const std::vector<RecordedHelpCall> calls = Calls();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0], (RecordedHelpCall{main_, "VANTOdos.hlp", HELP_HELPONHELP, 0}));
  EXPECT_EQ(calls[1], (RecordedHelpCall{main_, "VANTOdos.hlp", HELP_INDEX, 0}));
  EXPECT_EQ(calls[2].file, "VANTOdos.hlp");
  EXPECT_EQ(calls[2].command, HELP_KEY);
  // The datum is a pointer to the keyword, so these two calls are compared by text and not as
  // whole records.
  EXPECT_STREQ(reinterpret_cast<const char*>(calls[2].datum), "keys");
  EXPECT_EQ(calls[3].command, HELP_KEY);
  EXPECT_STREQ(reinterpret_cast<const char*>(calls[3].datum), "main_index");
  EXPECT_EQ(calls[4], Context(IDH_HELP_MENU));
}

TEST_F(HelpTest, F1OnAnItemGivesItsContextWithoutRunningIt) {
  KeepMain();
  // Alt+P opens the menu with its first item highlighted, and that item's command number serves as
  // the help context.
  driver.Alt('p').Key(kF1);
  ExpectNoDialogOpened();
  // The request has to be used up by now, or the next command chosen would be taken as a question
  // about it.
  driver.Then([] { EXPECT_FALSE(HelpRequested()); });
  Title(4);
  driver.Key(kF1);
  CloseMain();

  EXPECT_EQ(RunShell(), 0);

  EXPECT_EQ(Calls(), (std::vector<RecordedHelpCall>{Context(IDM_PARSING_CPP), Context(IDM_OUTPUT)}));
}

// F1 on a title gives the title's help and answers the request: the command chosen next runs.
TEST_F(HelpTest, F1OnATitleGivesItsHelpAndTheNextCommandRuns) {
  KeepMain();
  Title(5);
  driver.Key(kF1);
  driver.Then([] { EXPECT_FALSE(HelpRequested()); });
  // The first Down opens the pop-up and the other three move to its fourth item, Metrics.
  driver.Key(kDown).Key(kDown).Key(kDown).Key(kDown).Key(VK_RETURN);
  driver.Then([] { EXPECT_NE(TopDialog(), 0) << "Metrics opens its dialog"; });
  driver.Key(VK_ESCAPE);
  CloseMain();

  EXPECT_EQ(RunShell(), 0);

  // A single call: Enter ran Metrics and did not ask for help on it.
  EXPECT_EQ(Calls(), (std::vector<RecordedHelpCall>{Context(IDH_REPORTS_MENU)}));
}

TEST_F(HelpTest, F1OnTheNestedPopupAndOnTheHelpTitle) {
  KeepMain();
  Title(6);
  // The first Down opens the pop-up and the second moves to the entry of the nested one, which F1
  // asks about without opening it.
  driver.Key(kDown).Key(kDown).Key(kF1);
  driver.Key(VK_ESCAPE).Key(VK_ESCAPE).Key(VK_ESCAPE);
  // Clears the help request state between the two cases, so that the check after the next F1
  // concerns the Help title alone.
  driver.Then([] { ResetHelpDispatch(); });
  Title(7);
  driver.Key(kF1);
  driver.Then([] { EXPECT_FALSE(HelpRequested()) << "the Help title consumes the request"; });
  driver.Key(VK_ESCAPE).Key(VK_ESCAPE);
  // Any other title too: its help is given, and the next command runs as chosen.
  Title(5);
  driver.Key(kF1);
  driver.Then([] { EXPECT_FALSE(HelpRequested()) << "the Reports title consumes the request"; });
  driver.Key(VK_ESCAPE).Key(VK_ESCAPE);
  CloseMain();

  EXPECT_EQ(RunShell(), 0);

  EXPECT_EQ(Calls(), (std::vector<RecordedHelpCall>{Context(IDH_LIST_REFORMAT_MENU), Context(IDH_HELP_MENU), Context(IDH_REPORTS_MENU)}));
}

TEST_F(HelpTest, F1InADialogAsksTheDialogLikeItsHelpButton) {
  HWND dialog = 0;
  Menu('m', 'b');
  driver.Then([&] { dialog = TopDialog(); });
  driver.Key(kF1);
  // Presses the dialog's Help button, to compare its call with the one F1 made just before.
  driver.Then([&] { SendMessage(dialog, WM_COMMAND, IDC_BEEPS_HELP, 0); });
  driver.Key(VK_ESCAPE);
  CloseMain();

  EXPECT_EQ(RunShell(), 0);

  ASSERT_NE(dialog, 0);
  // The owner is the dialog and not the main window, and both ways must give this same call.
  const RecordedHelpCall beeps{dialog, "VANTOdos.hlp", HELP_CONTEXT, IDH_BEEPS};
  EXPECT_EQ(Calls(), (std::vector<RecordedHelpCall>{beeps, beeps}));
}

TEST_F(HelpTest, F1InAMessageBoxIsNotTheHooksBusiness) {
  int posted = 0;
  driver.Then([&] {
    // Each call lacks one half of what makes a help request: the first has F1 but the hook code of
    // a message box, the second has the code of a dialog but another key.
    MSG key{Shell().mainWindow, WM_KEYDOWN, kF1, 0, 0, {0, 0}};
    MAINHOOKPROC(1, 0, reinterpret_cast<LPARAM>(&key));
    MSG other{Shell().mainWindow, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    MAINHOOKPROC(0, 0, reinterpret_cast<LPARAM>(&other));
    // Empties the message queue and counts the help requests in it. The hook would post one and
    // not send it, so looking at the queue is enough.
    MSG peeked;
    while (PeekMessage(&peeked, 0, 0, 0, PM_REMOVE)) posted += peeked.message == dialogs::WM_HELPREQUEST;
  });
  CloseMain();

  EXPECT_EQ(RunShell(), 0);
  EXPECT_EQ(posted, 0);
}

}  // namespace
