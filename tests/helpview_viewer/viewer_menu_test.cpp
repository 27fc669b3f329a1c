// The viewer's menu: closing and opening help files, searching, and cross-references to files.
#include "tests/helpview_viewer/viewer_fixture.h"

namespace {

// Adds two readings of the viewer with no file open: a blank text area and the state of the Search
// item.
class ViewerMenuTest : public ViewerTest {
 protected:
  bool Empty() {
    for (int row = 0; row < Rows(); ++row)
      if (TextRow(row).find_first_not_of(' ') != std::string::npos) return false;
    // A text area without rows has nothing for the loop to find, so it is refused here; otherwise
    // it would pass as empty.
    return Rows() > 0;
  }
  // The mask leaves MF_GRAYED for a grey item and 0 for a usable one, whatever other state bits
  // are set.
  UINT SearchState() { return GetMenuState(GetMenu(Viewer()), IDM_HELP_SEARCH, MF_BYCOMMAND) & MF_GRAYED; }
};

TEST_F(ViewerMenuTest, ClosingTheFileEmptiesTheViewerAndGreysSearch) {
  ASSERT_EQ(HelpKey("long"), 1);
  driver.Alt('f').Type("c");
  driver.RunUntilIdle();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The help file is closed.");
  EXPECT_EQ(boxes[0].caption, "Rovevavi");
  EXPECT_TRUE(Empty());
  EXPECT_EQ(SearchState(), static_cast<UINT>(MF_GRAYED));
  int beeps = driver.Beeps();
  // Down, Page Down, End and Up, by the codes named in the keys tests. With a topic open a key
  // without effect beeps; with no file these stay silent.
  for (WPARAM key : {WPARAM{0x5000}, WPARAM{0x5100}, WPARAM{0x4F00}, WPARAM{0x4800}}) Press(key);
  PressChar('a');
  EXPECT_EQ(driver.Beeps(), beeps);
  EXPECT_TRUE(Empty());
  // Search is refused while no file is open, by the menu and by Ctrl+S.
  driver.Alt('f').Type("s").Key(VK_ESCAPE).Key(VK_ESCAPE);
  driver.RunUntilIdle();
  PressChar(19);
  EXPECT_EQ(driver.Find("Search").x, -1);
  // Closing again says so again.
  driver.Alt('f').Type("c");
  driver.RunUntilIdle();
  EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(ViewerMenuTest, OpeningAFileByNameAddsTheExtensionAndShowsNothing) {
  ASSERT_EQ(HelpKey("short"), 1);
  driver.Alt('f').Type("c");
  driver.RunUntilIdle();
  // Then runs its check between the queued inputs, while the dialog is still up; the newline typed
  // afterwards accepts the name.
  driver.Alt('f').Type("o").Then([&] { EXPECT_NE(driver.Find("Open").x, -1); }).Type("other\n");
  driver.RunUntilIdle();
  // The one box is from closing the file, so opening the other file reported nothing.
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(Empty());
  EXPECT_EQ(SearchState(), 0u);
  driver.Char(19).Type("elsewhere\n");
  driver.RunUntilIdle();
  EXPECT_TRUE(Shows("In the other file."));
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(ViewerMenuTest, OpeningAMissingFileIsReported) {
  ASSERT_EQ(HelpKey("short"), 1);
  driver.Alt('f').Type("o").Type("nosuch\n");
  driver.RunUntilIdle();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Cannot open the help file");
  // The file that was open before is not kept: after the failed attempt the handle is 0.
  EXPECT_EQ(helpview::Viewer().helpFile, 0u);
}

TEST_F(ViewerMenuTest, TheSearchDialog) {
  ASSERT_EQ(HelpKey("short"), 1);
  // Set at the end of the callback. An ASSERT in there leaves just the lambda, so this flag also
  // shows that the callback ran to its end.
  bool seen = false;
  driver.Alt('f')
      .Type("s")
      .Then([&] {
        POINT title = driver.Find("Search");
        ASSERT_GE(title.x, 0);
        EXPECT_EQ(title.y, 7);
        POINT topic = driver.Find("Topic:");
        EXPECT_EQ(topic.x, 12);
        EXPECT_EQ(topic.y, 9);
        // The focus is on a control of the dialog, so its parent is the dialog itself.
        HWND dialog = GetParent(GetFocus());
        RECT r{};
        GetWindowRect(dialog, &r);
        EXPECT_EQ(r.left, 10);
        EXPECT_EQ(r.top, 7);
        EXPECT_EQ(r.right, 51);
        EXPECT_EQ(r.bottom, 14);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_SEARCH_TOPIC);
        GetWindowRect(GetDlgItem(dialog, IDOK), &r);
        EXPECT_EQ(r.left, 19);
        EXPECT_EQ(r.top, 11);
        GetWindowRect(GetDlgItem(dialog, IDCANCEL), &r);
        EXPECT_EQ(r.left, 32);
        seen = true;
      })
      .Type("third\n");
  driver.RunUntilIdle();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(Shows("Third topic"));
  // Cancel leaves the topic; a name that is not there is reported.
  driver.Char(19).Type("second").Key(VK_ESCAPE);
  driver.RunUntilIdle();
  EXPECT_TRUE(Shows("Third topic"));
  driver.Char(19).Type("nothing\n");
  driver.RunUntilIdle();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The topic was not found");
  EXPECT_TRUE(Shows("Third topic"));
}

TEST_F(ViewerMenuTest, ACrossReferenceToAnotherFileReplacesTheOpenFile) {
  ASSERT_EQ(HelpKey("external"), 1);
  Press(VK_RETURN);
  EXPECT_TRUE(Shows("In the other file."));
  // Looking up a further topic afterwards shows that the open file itself changed, not just the
  // text on screen.
  driver.Char(19).Type("keys\n");
  driver.RunUntilIdle();
  EXPECT_TRUE(Shows("Keys of the other file."));
}

TEST_F(ViewerMenuTest, ACrossReferenceNamingTheOpenFileStaysInIt) {
  ASSERT_EQ(HelpKey("external"), 1);
  // Selection starts on the first cross-reference, so one Tab selects the second; the next test
  // presses it twice for the third.
  Press(VK_TAB);
  Press(VK_RETURN);
  EXPECT_TRUE(Shows("Keys help: every key of the viewer."));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ViewerMenuTest, ACrossReferenceToAMissingFileLeavesNoFile) {
  ASSERT_EQ(HelpKey("external"), 1);
  Press(VK_TAB);
  Press(VK_TAB);
  Press(VK_RETURN);
  ASSERT_EQ(boxes.size(), 1u);
  // A missing file reached through a cross-reference gets the message for a missing topic, unlike
  // one opened from the menu. The old file is closed by then, so the viewer ends up empty.
  EXPECT_EQ(boxes[0].text, "The topic was not found");
  EXPECT_EQ(helpview::Viewer().helpFile, 0u);
  EXPECT_TRUE(Empty());
}

}  // namespace
