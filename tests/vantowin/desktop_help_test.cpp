// The desktop build's start-up About box and its help: the help calls and the help window.
#include <cstdlib>
#include <cstring>

#include "helpview/desktop_help.h"
#include "shell/help_entry.h"
#include "shell/shell_main.h"
#include "shell/shell_state.h"
#include "shell/win_build.h"
#include "tests/vantowin/render_fixture.h"
#include "toolkit/core/control_view.h"
#include "toolkit/core/driver.h"
#include "toolkit/core/kit.h"

using namespace helpview;

using namespace shell;

namespace {

// Tests queue keys and steps on the driver first; they are carried out while ShellMain runs its
// message loop. A step copies what it sees into locals of the test, and the checks follow after
// ShellMain has returned, when the windows are gone.
class DesktopHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip leaves SetUp here with no driver made. TearDown still runs, and resetting the empty
    // pointer does nothing.
    if (!surface.Load()) GTEST_SKIP() << "no font";
    // Points the help at the built files, replacing a value from the environment, so it must come
    // before a test opens help.
    setenv("HELPFILES", VANTO_BINARY_DIR "/bin", 1);
    UnregisterClass("VANTOwin", 0);  // a start-up ended in the About box leaves it registered
    driver = std::make_unique<HeadlessDriver>(&surface, PixelKitBuild);
    SetShellBuild(WinShellBuild);
    ClearRecordedHelpCalls();
  }
  void TearDown() override {
    // Help is ended while the driver still exists.
    DesktopHelp(0, nullptr, HELP_QUIT, 0);
    driver.reset();
  }
  void Command(WPARAM command) {
    // The window is looked up when the step runs. At the time of queuing ShellMain has not
    // started, so there is no main window to capture yet.
    driver->Then([command] { PostMessage(Shell().mainWindow, WM_COMMAND, command, 0); });
  }
  int Run() {
    // Closing the window is queued as the last step and is what ends ShellMain, so Run must be
    // called after the test has queued everything else.
    driver->Then([] { PostMessage(Shell().mainWindow, WM_CLOSE, 0, 0); });
    return ShellMain(0, 0, "", SW_SHOWNORMAL);
  }
  static std::string FirstLine() {
    const std::vector<std::string>& lines = DesktopHelpLines();
    // Empty when no help is shown, so a search for a title in it fails the check and does not read
    // past the end.
    return lines.empty() ? std::string() : lines[0];
  }

  pixel::PixelSurface surface;
  // Declared after surface, so it is destroyed first: the driver holds a pointer to the surface.
  std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(DesktopHelpTest, CancellingTheStartUpAboutBoxEndsWithZeroAndNeverShowsTheWindow) {
  // Starts as true, so the check below fails if the step never ran.
  bool shownDuringAbout = true;
  HWND main = 0;
  driver->Then([&] {
    main = Shell().mainWindow;
    shownDuringAbout = IsWindowVisible(main) != 0;
  });
  driver->Key(VK_F1);
  driver->Key(VK_ESCAPE);
  // Calls ShellMain directly and not through Run: no WM_CLOSE is queued, so Escape in the About
  // box has to end the program by itself.
  EXPECT_EQ(ShellMain(0, 0, "", SW_SHOWNORMAL), 0);
  EXPECT_FALSE(shownDuringAbout);
  EXPECT_FALSE(IsWindow(main));
  EXPECT_EQ(Shell().mainWindow, 0);
  // F1 before the main window ever had the focus: a context call with an empty file name.
  ASSERT_EQ(RecordedHelpCalls().size(), 1u);
  EXPECT_EQ(RecordedHelpCalls()[0].file, "");
  EXPECT_EQ(RecordedHelpCalls()[0].command, HELP_CONTEXT);
  EXPECT_EQ(RecordedHelpCalls()[0].datum, 11000);
}

TEST_F(DesktopHelpTest, TheHelpMenuShowsItsTopicsInTheHelpWindow) {
  SetHelpEngine(DesktopHelp);
  std::string extended, index, dialog, helpOnHelp;
  // Accepts the About box. Until then the main window is not shown and the menu commands below
  // have nothing to work on.
  driver->Key(VK_RETURN);
  Command(8100);
  driver->Then([&] { extended = FirstLine(); });
  Command(8050);
  driver->Then([&] { helpOnHelp = FirstLine(); });
  Command(8200);
  driver->Then([&] { index = FirstLine(); });
  // F1 in a dialog: its "IDLG_" topic.
  Command(3100);
  driver->Key(VK_F1);
  bool helpHadFocus = false, focusBack = false;
  driver->Then([&] {
    dialog = FirstLine();
    helpHadFocus = GetFocus() == DesktopHelpWindow();
  });
  // Escape closes the help window, which gives the focus back to the dialog; then it cancels that.
  driver->Key(VK_ESCAPE);
  // The main window has no parent, so a focus window with one shows that the focus went back into
  // the dialog and not just to the main window.
  driver->Then([&] { focusBack = DesktopHelpWindow() == 0 && GetFocus() != 0 && GetParent(GetFocus()) != 0; });
  driver->Key(VK_ESCAPE);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(helpHadFocus);
  EXPECT_TRUE(focusBack);
  // Extended help and the index are separate commands, 8100 and 8200, that lead to the same topic.
  EXPECT_NE(extended.find("Help index"), std::string::npos) << "Extended help is the index: " << extended;
  EXPECT_NE(index.find("Help index"), std::string::npos) << index;
  EXPECT_NE(helpOnHelp.find("Help on help"), std::string::npos) << "our own h.default: " << helpOnHelp;
  EXPECT_NE(dialog.find("Beeps"), std::string::npos) << dialog;
  EXPECT_EQ(DesktopHelpWindow(), 0) << "closing the main window ends the help";
}

TEST_F(DesktopHelpTest, CrossReferencesBackAndNextMoveBetweenTopics) {
  SetHelpEngine(DesktopHelp);
  std::string start, followed, back, next, searched;
  driver->Key(VK_RETURN);
  Command(8100);
  driver->Then([&] {
    start = FirstLine();
    // The first line with a cross-reference is selected; Enter follows it.
    SetFocus(DesktopHelpWindow());
  });
  driver->Key(VK_RETURN);
  driver->Then([&] {
    followed = FirstLine();
    // Posted, so the button's command is handled after this step has returned. The result can be
    // read only in the next step.
    PostMessage(DesktopHelpWindow(), WM_COMMAND, IDC_HELP_BACK, 0);
  });
  driver->Then([&] {
    back = FirstLine();
    PostMessage(DesktopHelpWindow(), WM_COMMAND, IDC_HELP_NEXT, 0);
  });
  driver->Then([&] {
    next = FirstLine();
    // The text must be in the field before the Search command is handled, as the command carries
    // no text itself.
    SetDlgItemText(DesktopHelpWindow(), IDC_HELP_SEARCH_TEXT, "keys");
    PostMessage(DesktopHelpWindow(), WM_COMMAND, IDC_HELP_SEARCH, 0);
  });
  driver->Then([&] { searched = FirstLine(); });
  Run();
  EXPECT_NE(start.find("Help index"), std::string::npos) << start;
  EXPECT_NE(followed, start);
  // Back must lead to exactly the starting line, while the tests for following and for Next only
  // ask for a different one.
  EXPECT_EQ(back, start);
  EXPECT_NE(next, start);
  EXPECT_NE(searched.find("Keys"), std::string::npos) << searched;
}

TEST_F(DesktopHelpTest, AltWithTheMarkedLetterPressesTheHelpButtons) {
  SetHelpEngine(DesktopHelp);
  std::string start, followed, back, index, searched;
  driver->Key(VK_RETURN);
  Command(8100);
  driver->Then([&] {
    start = FirstLine();
    SetFocus(DesktopHelpWindow());
  });
  driver->Key(VK_RETURN);
  driver->Then([&] { followed = FirstLine(); });
  // The letters are b for Back, i for Index and s for Search. Back undoes the link followed just
  // before.
  driver->Alt('b');
  driver->Then([&] { back = FirstLine(); });
  driver->Alt('i');
  driver->Then([&] {
    index = FirstLine();
    // From inside the search field too.
    SetFocus(GetDlgItem(DesktopHelpWindow(), IDC_HELP_SEARCH_TEXT));
    SetDlgItemText(DesktopHelpWindow(), IDC_HELP_SEARCH_TEXT, "keys");
  });
  driver->Alt('s');
  driver->Then([&] { searched = FirstLine(); });
  Run();
  EXPECT_NE(followed, start);
  EXPECT_EQ(back, start);
  EXPECT_NE(index.find("Help index"), std::string::npos) << index;
  EXPECT_NE(searched.find("Keys"), std::string::npos) << searched;
}

TEST_F(DesktopHelpTest, EnterInTheSearchFieldSearchesAndEscapeThereClosesTheWindow) {
  SetHelpEngine(DesktopHelp);
  std::string searched;
  // A value that is not 0, so that the last check cannot pass unless the step ran.
  HWND afterEscape = 1;
  driver->Key(VK_RETURN);
  Command(8100);
  driver->Then([&] { SetFocus(GetDlgItem(DesktopHelpWindow(), IDC_HELP_SEARCH_TEXT)); });
  driver->Type("keys");
  driver->Key(VK_RETURN);
  driver->Then([&] {
    searched = FirstLine();
    // The focus is set to the field again after the search, so that the Escape really is pressed
    // there.
    SetFocus(GetDlgItem(DesktopHelpWindow(), IDC_HELP_SEARCH_TEXT));
  });
  driver->Key(VK_ESCAPE);
  driver->Then([&] { afterEscape = DesktopHelpWindow(); });
  Run();
  EXPECT_NE(searched.find("Keys"), std::string::npos) << searched;
  EXPECT_EQ(afterEscape, 0);
}

TEST_F(DesktopHelpTest, TabReachesEveryCrossReferenceOfALine) {
  // The index starts with one line of three: Contents, Keys, Help on help.
  SetHelpEngine(DesktopHelp);
  std::string index, marked, third;
  driver->Key(VK_RETURN);
  Command(8200);
  driver->Then([&] {
    index = FirstLine();
    SetFocus(DesktopHelpWindow());
  });
  // Contents is chosen at first, so one Tab moves to Keys. Its mark is read from the list line in
  // the next step.
  driver->Key(VK_TAB);
  driver->Then([&] {
    HWND lines = GetDlgItem(DesktopHelpWindow(), IDC_HELP_LINES);
    char text[300] = {};
    // The index of the selected line, sent back by LB_GETCURSEL, is the argument for LB_GETTEXT,
    // which copies the line into the buffer.
    SendMessage(lines, LB_GETTEXT, static_cast<WPARAM>(SendMessage(lines, LB_GETCURSEL, 0, 0)), reinterpret_cast<LPARAM>(text));
    marked = text;
  });
  // From Keys this Tab goes to Help on help and the next one leaves the line. Shift+Tab then
  // returns to Help on help, the last of the three, and Enter follows it.
  driver->Key(VK_TAB);
  driver->Key(VK_TAB);  // on to the next line
  driver->Chord(VK_SHIFT, VK_TAB);  // and back to the line's last one
  driver->Key(VK_RETURN);
  driver->Then([&] { third = FirstLine(); });
  Run();
  EXPECT_NE(index.find("Help index"), std::string::npos) << index;
  EXPECT_NE(marked.find("[Keys]"), std::string::npos) << "the chosen one is marked: " << marked;
  EXPECT_NE(third.find("Help on help"), std::string::npos) << third;
}

TEST_F(DesktopHelpTest, AHelpFileThatCannotBeFoundLeavesTheShownOneInUse) {
  SetHelpEngine(DesktopHelp);
  std::string before, after;
  bool boxShown = false;
  driver->Key(VK_RETURN);
  Command(8100);
  driver->Then([&] { before = FirstLine(); });
  Command(8000);  // "WINHELP.HLP" is not there: a message box
  // The active window must be a dialog other than the help window, which is a message box about
  // the missing file. The Return queued next closes it.
  driver->Then([&] { boxShown = GetActiveWindow() != DesktopHelpWindow() && IsDialogWindow(GetActiveWindow()); });
  driver->Key(VK_RETURN);
  // Next works only with an open file, so a changed first line shows that the failed command did
  // not close the one in use.
  driver->Then([] { PostMessage(DesktopHelpWindow(), WM_COMMAND, IDC_HELP_NEXT, 0); });
  driver->Then([&] { after = FirstLine(); });
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(boxShown);
  EXPECT_FALSE(before.empty());
  EXPECT_FALSE(after.empty());
  EXPECT_NE(after, before) << "the next topic of the file still shown";
}

// A topic is named by a context number in decimal, so the cases of such topics are numbers on
// purpose, as are those that are no dialog's context (40000, 10500).
TEST(DesktopHelpTopics, ContextNumbersNameTheirTopics) {
  // Plays the part of a help file in which 2050 is the only topic named by a number.
  auto hasNumbers = [](const char* name) { return std::strcmp(name, "2050") == 0; };
  // The dialog contexts get their "IDLG_" names although the function says no to their numbers.
  EXPECT_EQ(DesktopHelpContextTopic(IDH_SAVEAS, hasNumbers), "IDLG_SAVEAS");
  EXPECT_EQ(DesktopHelpContextTopic(IDH_BEEPS, hasNumbers), "IDLG_BEEPS");
  EXPECT_EQ(DesktopHelpContextTopic(IDH_FILEOPEN, hasNumbers), "IDLG_FILEOPEN");
  EXPECT_EQ(DesktopHelpContextTopic(2050, hasNumbers), "2050");
  // Like 2050 this is a command number, but the file has no topic for it, so the index is used.
  EXPECT_EQ(DesktopHelpContextTopic(2100, hasNumbers), "main_index");
  EXPECT_EQ(DesktopHelpContextTopic(40000, hasNumbers), "main_index");
  EXPECT_EQ(DesktopHelpContextTopic(10500, hasNumbers), "main_index");
}

}  // namespace

namespace {

// The keys the Keys topic lists work in the desktop help window, and Search finds a topic by the
// title the user sees as well as by its name.
TEST_F(DesktopHelpTest, TheViewerKeysWorkAndSearchFindsTitles) {
  SetHelpEngine(DesktopHelp);
  std::string index, lettered, next, back, searched, searchedTitle;
  driver->Key(VK_RETURN);
  Command(8200);
  driver->Then([&] {
    index = FirstLine();
    SetFocus(DesktopHelpWindow());
  });
  // The letter only chooses the link; Enter follows it.
  driver->Char('k').Key(VK_RETURN);  // the cross-reference starting with "k": Keys
  int top = -1;
  driver->Then([&] {
    lettered = FirstLine();
    top = static_cast<int>(SendDlgItemMessage(DesktopHelpWindow(), IDC_HELP_LINES, LB_GETTOPINDEX, 0, 0));
  });
  // A control character is the letter's place in the alphabet: N is 14, B is 2 and S is 19.
  driver->Char(14);  // Ctrl+N
  driver->Then([&] { next = FirstLine(); });
  driver->Char(2);  // Ctrl+B
  driver->Then([&] { back = FirstLine(); });
  driver->Char(19);  // Ctrl+S: to the search field
  // Typed in lower case and found as "Completion Beeps", so the case of the title does not matter.
  driver->Type("completion beeps").Key(VK_RETURN);
  driver->Then([&] {
    searchedTitle = FirstLine();
    SetFocus(DesktopHelpWindow());
  });
  Run();
  EXPECT_NE(index.find("Help index"), std::string::npos) << index;
  EXPECT_NE(lettered.find("Keys"), std::string::npos) << lettered;
  EXPECT_EQ(top, 0) << "Keys opens at its top line, though its first link is at its end";
  EXPECT_NE(next, lettered) << "Ctrl+N shows the next topic";
  EXPECT_EQ(back, lettered) << "Ctrl+B goes back";
  EXPECT_NE(searchedTitle.find("Completion Beeps"), std::string::npos) << searchedTitle;
}

}  // namespace

namespace {

// Where the cross-reference reading `text` is on the screen (x < 0 when it is not shown).
POINT LinkOnScreen(pixel::PixelSurface& surface, const char* text) {
  HWND list = GetDlgItem(DesktopHelpWindow(), IDC_HELP_LINES);
  pixel::PixelFont& font = surface.FontOf(list);
  // Rows are counted from the first visible line, because the list may be scrolled.
  const int top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0)), h = font.Metrics().height;
  for (int i = top; GetListBoxItem(list, i) != nullptr; ++i) {
    const std::string_view item = GetListBoxItem(list, i);
    const ListItemLinks links = GetListBoxItemLinks(list, i);
    for (int k = 0; k < links.count; ++k) {
      const ListLinkSpan span = links.spans[k];
      // A span runs from first up to but not including last, so the difference is its length.
      if (item.substr(static_cast<std::size_t>(span.first), static_cast<std::size_t>(span.last - span.first)) != text)
        continue;
      // The x is the width of the text before the link plus a few pixels, so the point falls on
      // its first letter. The y is the middle of the row: with a height of 16, the second visible
      // row gives 16 + 8 = 24.
      POINT p{2 + font.Measure(item.substr(0, static_cast<std::size_t>(span.first))) + 2, (i - top) * h + h / 2};
      ClientToScreen(list, &p);
      return p;
    }
  }
  // A test can tell this from a real place by the negative x.
  return POINT{-1, -1};
}

// A single click on a cross-reference shows its topic; a double click on one follows it once.
TEST_F(DesktopHelpTest, AClickOnALinkShowsItsTopic) {
  SetHelpEngine(DesktopHelp);
  std::string index, clicked, doubled, afterPlain;
  POINT keys{-1, -1};
  int beepsBefore = -1, beepsAfter = -1;
  driver->Key(VK_RETURN);
  Command(8200);
  driver->Then([&] {
    index = FirstLine();
    keys = LinkOnScreen(surface, "Keys");
    KitMouse(WM_LBUTTONDOWN, keys.x, keys.y);
    // A press and a release make one click. The topic it leads to is read in the next step.
    KitMouse(WM_LBUTTONUP, keys.x, keys.y);
  });
  driver->Then([&] {
    clicked = FirstLine();
    // Back to the index, since the link to be clicked next is looked up there.
    PostMessage(DesktopHelpWindow(), WM_COMMAND, IDC_HELP_INDEX, 0);
  });
  driver->Then([&] {
    const POINT p = LinkOnScreen(surface, "Keys");
    beepsBefore = driver->Beeps();
    KitMouse(WM_LBUTTONDOWN, p.x, p.y);
    KitMouse(WM_LBUTTONUP, p.x, p.y);
    // A double click arrives as press, release, double-click message and release. The first press
    // already shows Keys, so the second lands in the new topic and must do nothing there; a beep
    // would show that it was taken.
    KitMouse(WM_LBUTTONDBLCLK, p.x, p.y);
    KitMouse(WM_LBUTTONUP, p.x, p.y);
  });
  driver->Then([&] {
    doubled = FirstLine();
    beepsAfter = driver->Beeps();
    PostMessage(DesktopHelpWindow(), WM_COMMAND, IDC_HELP_INDEX, 0);
  });
  driver->Then([&] {
    // In the gutter of the links' line, beside them: nothing is followed.
    POINT p = LinkOnScreen(surface, "Keys"), gutter{3, 0};
    ClientToScreen(GetDlgItem(DesktopHelpWindow(), IDC_HELP_LINES), &gutter);
    // Takes x from the gutter and y from the link, so the press is on the links' row but left of
    // its text.
    KitMouse(WM_LBUTTONDOWN, gutter.x, p.y);
    KitMouse(WM_LBUTTONUP, gutter.x, p.y);
  });
  driver->Then([&] { afterPlain = FirstLine(); });
  Run();
  EXPECT_NE(index.find("Help index"), std::string::npos) << index;
  EXPECT_GE(keys.x, 0) << "the index shows a Keys link";
  EXPECT_NE(clicked.find("Keys"), std::string::npos) << clicked;
  EXPECT_NE(doubled.find("Keys"), std::string::npos) << doubled;
  EXPECT_EQ(beepsAfter, beepsBefore) << "the double click's second press is not taken in the topic it led to";
  // Still the index, although the line pressed has links in it.
  EXPECT_NE(afterPlain.find("Help index"), std::string::npos) << afterPlain;
}

}  // namespace
