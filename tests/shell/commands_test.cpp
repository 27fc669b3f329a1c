// The File menu and the settings dialogs as the main window runs them.
#include <cstddef>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "settings/option_set.h"
#include "base/resource_ids.h"
#include "shell/file_name_field.h"
#include "toolkit/core/driver.h"
#include "shell/shell_state.h"
#include "tests/shell/shell_fixture.h"

using namespace shell;

using namespace settings;

namespace {

constexpr WPARAM kDown = 0x5000;

// A directory as a line of `width` cells shows it: whole, or its end after "...".
std::string PathEnd(const std::string& path, std::size_t width) {
  // With width 18 a path of 20 characters keeps its last 15: substr starts at 20 - 15 = 5, and the
  // three dots bring the result back to 18. The width has to be at least 3, because the
  // subtraction is unsigned.
  return path.size() <= width ? path : "..." + path.substr(path.size() - (width - 3));
}

// A test first queues keys and steps on the driver and then plays them all with RunShell.
// Statements outside Expect therefore run before the shell starts, or after it has ended if they
// follow RunShell.
class CommandsTest : public ShellTest {
 protected:
  // The screen cell of the first row of a list box.
  static POINT ListCell(HWND dialog, int id, int row) {
    // A point in the list's own client cells: column 0, and the row counted from 0 at the top line
    // shown. ClientToScreen then moves it to where the dialog stands at that moment, so the dialog
    // must be open when this runs.
    POINT p{0, row};
    ClientToScreen(GetDlgItem(dialog, id), &p);
    return p;
  }
  // Double-clicks a cell now, from inside a script step.
  static void DoubleClickNow(POINT p) {
    // Windows reports the second press of a double click as WM_LBUTTONDBLCLK in place of a second
    // WM_LBUTTONDOWN, and the sequence here keeps to that.
    KitMouse(WM_LBUTTONDOWN, p.x, p.y);
    KitMouse(WM_LBUTTONUP, p.x, p.y);
    KitMouse(WM_LBUTTONDBLCLK, p.x, p.y);
    KitMouse(WM_LBUTTONUP, p.x, p.y);
  }
  // The check runs when the script reaches it, inside RunShell. Locals it captures by reference
  // must still exist then.
  void Expect(std::function<void()> check) { driver.Then(std::move(check)); }
};

TEST_F(CommandsTest, NewResetsTheSettingsAndEveryMark) {
  // Fills three options directly, so that New has something to undo.
  Expect([] {
    optionSet.cppParsing = IDC_CPP_ENABLE;
    optionSet.beepCount = 0;
    optionSet.openName = "x.dat";
  });
  Menu('f', 'n');
  Expect([] {
    // The options and the menu marks are compared separately, since changing an option does not by
    // itself change a mark.
    EXPECT_EQ(optionSet, OptionSet{});
    EXPECT_EQ(CheckedItems(), kDefaultChecks);
  });
  CloseMain();
  EXPECT_EQ(RunShell(), 0);
}

TEST_F(CommandsTest, OpenCancelledChangesNothingButRecomputesTheMarks) {
  // Declared outside the steps because one step fills it and a later one compares with it.
  OptionSet before;
  Expect([&] {
    optionSet.cppParsing = IDC_CPP_ENABLE;
    before = optionSet;
    // The option was written behind the menu's back, so its mark is still clear. That it is set
    // after the cancelled dialog shows that the marks were computed again from the options.
    EXPECT_FALSE(Checked(IDM_PARSING_CPP));
  });
  Menu('f', 'o');
  Expect([] { EXPECT_EQ(ItemText(TopDialog(), kNameField), "*.DAT            ") << "the template's pattern"; });
  driver.Key(VK_ESCAPE);
  Expect([&] {
    EXPECT_EQ(optionSet, before);
    EXPECT_TRUE(Checked(IDM_PARSING_CPP));
  });
  CloseMain();
  EXPECT_EQ(RunShell(), 0);
  EXPECT_TRUE(boxes_.empty());
}

// Enter without a choice takes the pattern itself as the file name. The dialog closes and the name
// stays stored with its trailing blanks although no such file can be read.
TEST_F(CommandsTest, OpenPressedAtOnceHandsThePatternToTheReader) {
  Menu('f', 'o');
  driver.Key(VK_RETURN);
  Expect([] {
    EXPECT_EQ(TopDialog(), 0);
    EXPECT_TRUE(optionSet.openName == "*.DAT            ");
  });
  CloseMain();
  EXPECT_EQ(RunShell(), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  // The message shows the name without the blanks that openName still holds.
  EXPECT_EQ(boxes_[0].text, "File could not be opened: *.DAT");
}

TEST_F(CommandsTest, OpenListsControlFilesAndLoadsTheChosenOne) {
  // Two options whose menu marks differ from the default ones, so that loading the file shows in
  // the menu.
  optionSet.metricsMode = IDC_METRICS_NONE;
  optionSet.classTreeMode = IDC_CPPTREE_ENABLE;
  WriteSettingsAs("project.DAT");
  // A file that does not match *.DAT, which the file list must leave out, and below it a
  // directory, which belongs in the other list.
  Touch("notes.txt");
  ASSERT_EQ(mkdir("sub", 0700), 0);
  Menu('f', 'o');
  Expect([this] {
    const HWND dialog = TopDialog();
    EXPECT_EQ(ListItems(dialog, IDC_FILEOPEN_FILES), (std::vector<std::string>{"project.DAT"}));
    EXPECT_EQ(ListItems(dialog, kDirectoryList), (std::vector<std::string>{"[..]", "[sub]"}));
    EXPECT_EQ(ItemText(dialog, kDirectoryText), PathEnd(directory_, 18));
  });
  // One Down selects the only file, and Enter then opens the name that the selection copied.
  driver.Key(kDown);
  Expect([] { EXPECT_EQ(ItemText(TopDialog(), kNameField), "project.DAT") << "a selection copies the name"; });
  driver.Key(VK_RETURN);
  Expect([] {
    EXPECT_TRUE(optionSet.openName == "project.DAT");
    // The expected marks are the default ones without Metrics and with the class tree. The vectors
    // compare in order, so the class tree has to be the last checked item.
    std::vector<UINT> expected = kDefaultChecks;
    std::erase(expected, IDM_REPORTS_METRICS);
    expected.push_back(IDM_REPORTS_CLASS_TREE);
    EXPECT_EQ(CheckedItems(), expected);
  });
  Menu('f', 'a');
  Expect([] { EXPECT_EQ(ItemText(TopDialog(), kNameField), "project.DAT") << "Save As proposes the loaded file"; });
  driver.Key(VK_ESCAPE);
  CloseMain();
  EXPECT_EQ(RunShell(), 0);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
}

// Open and Save As show where the user is: a path longer than the line shows its end.
TEST_F(CommandsTest, ADeepDirectoryShowsItsEnd) {
  // The quotes keep the blank in the last directory name from splitting it into two arguments.
  ASSERT_EQ(std::system("mkdir -p 'project/sub/deep dir'"), 0);
  ASSERT_EQ(chdir("project/sub/deep dir"), 0);
  const std::string deep = directory_ + "/project/sub/deep dir";
  Menu('f', 'o');
  // The line has 18 cells: three dots and the last 15 characters, "ct/sub/deep dir". These lie
  // wholly within the directories made above, so the text can be written out whatever the scratch
  // directory is called.
  Expect([&] { EXPECT_EQ(ItemText(TopDialog(), kDirectoryText), "...ct/sub/deep dir"); });
  driver.Key(VK_ESCAPE);
  Menu('f', 'a');
  // Save As has 16 cells for the path, which leaves 13 characters after the dots: ".../sub/deep
  // dir".
  Expect([&] { EXPECT_EQ(ItemText(TopDialog(), kDirectoryText), PathEnd(deep, 16)); });
  driver.Key(VK_ESCAPE);
  CloseMain();
  EXPECT_EQ(RunShell(), 0);
  ASSERT_EQ(chdir(directory_.c_str()), 0);
}

TEST_F(CommandsTest, DoubleClicksMoveBetweenDirectoriesAndOpenAFile) {
  ASSERT_EQ(mkdir("sub", 0700), 0);
  // A value that turns the Beeps mark off, so that the last step can tell that inner.dat was
  // really loaded.
  optionSet.beepCount = 0;
  WriteSettingsAs("sub/inner.dat");
  Menu('f', 'o');
  Expect([] {
    const HWND dialog = TopDialog();
    // Row 0 is "[..]", so row 1 is "[sub]". What the click does is checked in the next step, once
    // the dialog has handled it.
    DoubleClickNow(ListCell(dialog, kDirectoryList, 1));
  });
  Expect([this] {
    const HWND dialog = TopDialog();
    EXPECT_EQ(ItemText(dialog, kDirectoryText), PathEnd(directory_ + "/sub", 18));
    EXPECT_EQ(ListItems(dialog, IDC_FILEOPEN_FILES), (std::vector<std::string>{"inner.dat"}));
    // The new directory has no subdirectories, so the way up is its only entry and stands in row
    // 0.
    EXPECT_EQ(ListItems(dialog, kDirectoryList), (std::vector<std::string>{"[..]"}));
    DoubleClickNow(ListCell(dialog, kDirectoryList, 0));
  });
  Expect([this] {
    const HWND dialog = TopDialog();
    EXPECT_EQ(ItemText(dialog, kDirectoryText), PathEnd(directory_, 18));
    // The scratch directory itself holds no control file. The test goes down into sub a second
    // time to reach one.
    EXPECT_TRUE(ListItems(dialog, IDC_FILEOPEN_FILES).empty());
    DoubleClickNow(ListCell(dialog, kDirectoryList, 1));
  });
  Expect([] { DoubleClickNow(ListCell(TopDialog(), IDC_FILEOPEN_FILES, 0)); });
  Expect([] {
    EXPECT_EQ(TopDialog(), 0) << "a double-click on a file is Open";
    EXPECT_TRUE(optionSet.openName == "inner.dat");
    EXPECT_FALSE(Checked(IDM_MESSAGES_BEEPS));
  });
  CloseMain();
  EXPECT_EQ(RunShell(), 0);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
}

// Enter on a directory entry changes into it in Open and in Save As, as a double click does.
TEST_F(CommandsTest, EnterOnADirectoryEntryChangesIntoIt) {
  ASSERT_EQ(mkdir("sub", 0700), 0);
  // "Directory is:" shows the path, or its end after "..." where it is too long.
  auto shows = [](const std::string& text, const std::string& path) {
    // Accepts either form without knowing the width, because the two dialogs have lines of
    // different length. For ".../sub" only "/sub" is compared, with the last four characters of
    // the path; a text without leading dots must equal the whole path.
    if (text.rfind("...", 0) != 0) return text == path;
    const std::string end = text.substr(3);
    return path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
  };
  for (char item : {'o', 'a'}) {
    SCOPED_TRACE(item == 'o' ? "Open" : "Save As");
    Menu('f', item);
    Expect([] {
      const HWND dialog = TopDialog();
      // Enter acts on the focused control: pressed as soon as Open appears it would take the name
      // and close the dialog. The focus therefore goes to the directory list first.
      SetFocus(GetDlgItem(dialog, kDirectoryList));
      SendDlgItemMessage(dialog, kDirectoryList, LB_SETCURSEL, 1, 0);  // "[sub]"
    });
    driver.Key(VK_RETURN);
    Expect([this, shows] {
      const HWND dialog = TopDialog();
      ASSERT_NE(dialog, 0) << "Enter on a directory keeps the dialog open";
      EXPECT_TRUE(shows(ItemText(dialog, kDirectoryText), directory_ + "/sub")) << ItemText(dialog, kDirectoryText);
      EXPECT_EQ(ListItems(dialog, kDirectoryList), (std::vector<std::string>{"[..]"}));
      SetFocus(GetDlgItem(dialog, kDirectoryList));
      SendDlgItemMessage(dialog, kDirectoryList, LB_SETCURSEL, 0, 0);  // "[..]"
    });
    // Going back up also prepares the next pass, in which Save As has to find "[sub]" in row 1
    // again.
    driver.Key(VK_RETURN);
    Expect([this, shows] { EXPECT_TRUE(shows(ItemText(TopDialog(), kDirectoryText), directory_)) << ItemText(TopDialog(), kDirectoryText); });
    driver.Key(VK_ESCAPE);
  }
  CloseMain();
  EXPECT_EQ(RunShell(), 0);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
}

TEST_F(CommandsTest, AnEmptyNameIsRefusedAfterItWasStored) {
  // A name to lose: the step after Enter finds openName empty, so the field was stored before it
  // was refused.
  Expect([] { optionSet.openName = "kept.dat"; });
  Menu('f', 'o');
  Expect([] { SetDlgItemText(TopDialog(), kNameField, ""); });
  driver.Key(VK_RETURN);
  Expect([this] {
    const HWND dialog = TopDialog();
    ASSERT_NE(dialog, 0) << "the dialog stays open";
    // The focus is put on the field that has to be filled in.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kNameField));
    EXPECT_TRUE(optionSet.openName.Empty());
    EXPECT_EQ(driver.Beeps(), 1);
  });
  driver.Key(VK_ESCAPE);
  CloseMain();

  EXPECT_EQ(RunShell(), 0);

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "A required field has not been completed");
  // The box was given a null caption, which the sink of the fixture records as this text.
  EXPECT_EQ(boxes_[0].caption, "(null)");
  EXPECT_EQ(boxes_[0].style, MB_OK | MB_ICONINFORMATION);
}

// New leaves no file name, so Save fails at opening, and the message has no name to show.
TEST_F(CommandsTest, SaveRightAfterNewHasNoFileToWrite) {
  Menu('f', 'n');
  Menu('f', 's');
  CloseMain();
  EXPECT_EQ(RunShell(), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "File could not be opened");
  EXPECT_EQ(boxes_[0].caption, "EXCLAIM");
}

TEST_F(CommandsTest, SaveAsWritesUnderTheNewNameAndCancelWritesNothing) {
  Menu('f', 'a');
  // Escape after typing must leave neither a file nor a stored name. The second round types a name
  // and confirms it, and then both names are set.
  driver.Type("other.dat").Key(VK_ESCAPE);
  Expect([] {
    EXPECT_FALSE(Exists("other.dat"));
    EXPECT_TRUE(optionSet.openName.Empty());
  });
  Menu('f', 'a');
  driver.Type("new.dat").Key(VK_RETURN);
  Expect([] {
    EXPECT_TRUE(optionSet.openName == "new.dat");
    EXPECT_TRUE(optionSet.saveName == "new.dat");
  });
  CloseMain();
  EXPECT_EQ(RunShell(), 0);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  // The file is written with DOS line ends. ReadFile opens it in binary mode, so they arrive
  // unchanged.
  EXPECT_NE(ReadFile("new.dat").find("\r\n"), std::string::npos);
}

TEST_F(CommandsTest, AFailedSaveAsChangesNoFileName) {
  Menu('f', 'a');
  // The directory does not exist, so the file cannot be created. The names may only change once
  // the write has succeeded.
  driver.Type("nosuch/x.dat").Key(VK_RETURN);
  Expect([] {
    EXPECT_TRUE(optionSet.openName.Empty()) << optionSet.openName.c_str();
    EXPECT_TRUE(optionSet.saveName.Empty()) << optionSet.saveName.c_str();
  });
  Menu('f', 'a');
  // Both dialogs start as if nothing had been typed: Save As with no name and Open with its
  // pattern.
  Expect([] { EXPECT_EQ(ItemText(TopDialog(), kNameField), ""); });
  driver.Key(VK_ESCAPE);
  Menu('f', 'o');
  Expect([] { EXPECT_EQ(ItemText(TopDialog(), kNameField), "*.DAT            "); });
  driver.Key(VK_ESCAPE);
  CloseMain();
  EXPECT_EQ(RunShell(), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "File could not be opened");
}

TEST_F(CommandsTest, OpenAndSaveAsGiveTheirHelpAndTakeTheCloseBoxAsCancel) {
  struct Case {
    char item;
    LPARAM context;
  };
  // The shell runs once per case, inside the loop, so the steps can hold references to c and
  // before.
  for (const Case& c : {Case{'o', IDH_FILEOPEN}, Case{'a', IDH_SAVEAS}}) {
    SCOPED_TRACE(c.item);
    OptionSet before;
    Menu('f', c.item);
    Expect([&] {
      before = optionSet;
      // Drops the calls recorded so far, so that the next step can expect exactly the one made by
      // the Help button.
      ClearRecordedHelpCalls();
      const HWND dialog = TopDialog();
      ASSERT_NE(dialog, 0);
      // A typed name gives the close box something to discard. If closing acted as Open or Save
      // As, the options would differ from before.
      SetDlgItemText(dialog, kNameField, "typed.dat");
      SendMessage(dialog, WM_COMMAND, kFileHelpButton, 0);
    });
    Expect([&] {
      const std::vector<RecordedHelpCall> calls = HelpCalls();
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].command, HELP_CONTEXT);
      EXPECT_EQ(calls[0].datum, c.context);
      ASSERT_NE(TopDialog(), 0) << "help leaves the dialog open";
      SendMessage(TopDialog(), WM_CLOSE, 0, 0);
    });
    Expect([&] {
      EXPECT_EQ(TopDialog(), 0) << "the close box ends the dialog";
      EXPECT_EQ(optionSet, before) << "as Cancel: the typed name is not kept";
    });
    CloseMain();
    EXPECT_EQ(RunShell(), 0);
  }
}

TEST_F(CommandsTest, RunStartsTheChosenVariantOnTheCurrentSettings) {
  Menu('f', 'r');
  Expect([] {
    const HWND dialog = TopDialog();
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RUN_TALVO), 1u);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_RUN_TALVOWIN)));
  });
  // The first variant is preselected, so one Down moves the choice to IDC_RUN_REDEDAVU.
  driver.Key(kDown).Key(VK_RETURN);
  Expect([this] {
    EXPECT_EQ(optionSet.runVariant, IDC_RUN_REDEDAVU);
    ASSERT_EQ(LoggedRuns().size(), 1u);
    // The program gets a single argument, "@" and the full path of a temporary settings file in
    // the current directory. The file is gone again once the run is over.
    EXPECT_EQ(LoggedRuns()[0], (std::vector<std::string>{"REDEDavu", "@" + directory_ + "/$VANTO1$.tmp"}));
    EXPECT_FALSE(Exists("$VANTO1$.tmp"));
  });
  Menu('f', 'r');
  driver.Key(VK_ESCAPE);
  CloseMain();
  EXPECT_EQ(RunShell(), 0);
  EXPECT_EQ(LoggedRuns().size(), 1u) << "a cancelled Run starts nothing";
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
}

TEST_F(CommandsTest, ABeepsValueOfMinusOneLeavesBeepsUnchecked) {
  Menu('m', 'b');
  Expect([] { SetDlgItemText(TopDialog(), IDC_BEEPS_COUNT, "-1"); });
  driver.Key(VK_RETURN);
  Expect([] {
    // The value is stored as typed; only the mark treats -1 as no beeps.
    EXPECT_EQ(optionSet.beepCount, -1);
    EXPECT_FALSE(Checked(IDM_MESSAGES_BEEPS));
    optionSet.beepCount = 0;
    // A refresh of every menu would now set the C++ mark, as a cancelled Open does. That the mark
    // stays clear below shows that the Messages dialog touches its own menu only.
    optionSet.cppParsing = IDC_CPP_ENABLE;
  });
  Menu('m', 'b');
  driver.Key(VK_ESCAPE);
  Expect([] {
    EXPECT_FALSE(Checked(IDM_MESSAGES_BEEPS)) << "a Messages dialog refreshes its menu after Cancel too";
    EXPECT_FALSE(Checked(IDM_PARSING_CPP)) << "and only its own menu";
  });
  CloseMain();
  EXPECT_EQ(RunShell(), 0);
}

}  // namespace
