// What a dialog looks like in cells: a few golden rows and marks, not whole screens.
#include <cstddef>

#include "tests/toolkit/kit_fixture.h"

namespace {

// Sets a known start, Beta checked and "abc" in the edit, and ends the dialog with the number of
// the button, 1 or 2. Escape arrives as 2, which is how the tests here close it.
BOOL PlainProc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    CheckDlgButton(dlg, kRadioB, 1);
    SetDlgItemText(dlg, kEdit, "abc");
    return TRUE;
  }
  if (message == WM_COMMAND && (wParam == 1 || wParam == 2)) {
    EndDialog(dlg, wParam);
    return TRUE;
  }
  return FALSE;
}

class ScreenTest : public KitTest {
 protected:
  // DialogBox returns only when the dialog ends, so the capture and the Escape that closes it are
  // queued first. The frame style is set back afterwards.
  std::vector<std::string> Snapshot(bool ascii) {
    std::vector<std::string> rows;
    driver.Surface().SetAsciiFrames(ascii);
    driver.Then([&] { rows = driver.Screen(); }).Key(VK_ESCAPE);
    DialogBox(0, "SAMPLE", 0, PlainProc);
    driver.Surface().SetAsciiFrames(false);
    return rows;
  }
};

TEST_F(ScreenTest, TheSampleDialogShowsItsFrameTitleControlsAndShadow) {
  std::vector<std::string> s = Snapshot(false);
  // The dialog covers columns 10..49 and rows 3..15; its client starts at column 11, row 4.
  EXPECT_EQ(Cells(s[3], 10, 40), "╔[■]════════════ Sample ═══════════════╗");
  EXPECT_EQ(Cells(s[4], 12, 17), "┌ Choice ───────┐");
  EXPECT_EQ(Cells(s[5], 13, 14), "( ) Alpha     ");
  EXPECT_EQ(Cells(s[6], 13, 14), "(•) Beta      ");
  EXPECT_EQ(Cells(s[5], 31, 12), "[ ] Verbose ");
  // The label takes columns 31 to 36 and column 37 is the gap, so the edit's text starts at column
  // 38.
  EXPECT_EQ(Cells(s[6], 31, 14), "Name:  abc    ");
  EXPECT_EQ(Cells(s[12], 13, 10), "╔════════╗") << "the default button has a double frame";
  EXPECT_EQ(Cells(s[13], 13, 10), "║   OK   ║");
  EXPECT_EQ(Cells(s[13], 25, 10), "│ Cancel │");
  EXPECT_EQ(Cells(s[13], 37, 10), "│  Help  │");
  EXPECT_EQ(Cells(s[15], 10, 40), "╚══════════════════════════════════════╝");
  // The shadow falls outside the dialog: column 50 is just right of its last column 49, and row 16
  // just below its last row 15.
  EXPECT_EQ(driver.Surface().At(50, 4).attribute, driver.Surface().Palette().shadow);
  EXPECT_EQ(driver.Surface().At(12, 16).attribute, driver.Surface().Palette().shadow);
}

TEST_F(ScreenTest, HotKeyLettersAreHighlightedAndTheFocusIsMarked) {
  std::string attrs, focusRow, otherRow;
  int caretX = -1, caretY = -1;
  // Attributes gives two hex digits a cell, so column x starts at offset 2 * x. The first reading
  // has the focus on Beta; the one after Tab has it elsewhere.
  driver.Then([&] {
    attrs = driver.Attributes(5);
    focusRow = driver.Attributes(6);
    caretX = driver.Surface().CaretX();
    caretY = driver.Surface().CaretY();
  });
  driver.Key(VK_TAB).Then([&] { otherRow = driver.Attributes(6); }).Key(VK_ESCAPE);
  DialogBox(0, "SAMPLE", 0, PlainProc);
  // "( ) Alpha" starts at column 13: the 'A' at column 17 is the hot key.
  EXPECT_NE(attrs.substr(17 * 2, 2), attrs.substr(18 * 2, 2));
  EXPECT_EQ(attrs.substr(18 * 2, 2), attrs.substr(19 * 2, 2));
  // The focused radio (Beta, row 6) is marked on its indicator, with the caret on the mark;
  // the indicator changes look when the focus leaves it, the label keeps its look.
  for (int x = 13; x <= 15; ++x) EXPECT_NE(focusRow.substr(x * 2, 2), otherRow.substr(x * 2, 2)) << x;
  EXPECT_NE(focusRow.substr(14 * 2, 2), focusRow.substr(19 * 2, 2));
  EXPECT_EQ(focusRow.substr(19 * 2, 2), otherRow.substr(19 * 2, 2));
  EXPECT_EQ(caretX, 14);
  EXPECT_EQ(caretY, 6);
}

TEST_F(ScreenTest, AKeyThatTogglesACheckBoxDamagesOnlyAFewCells) {
  std::size_t framesBefore = 0;
  // The number of frames so far is also the index of the next one, so damage[framesBefore] is the
  // frame drawn for the "v", the hot key of Verbose.
  driver.Then([&] { framesBefore = driver.DamagePerFrame().size(); }).Type("v").Key(VK_ESCAPE);
  DialogBox(0, "SAMPLE", 0, PlainProc);
  const std::vector<int>& damage = driver.DamagePerFrame();
  // Must stop the test on failure, as the lines below index the vector at framesBefore.
  ASSERT_GT(damage.size(), framesBefore);
  EXPECT_GT(damage[framesBefore], 0);
  EXPECT_LE(damage[framesBefore], 30) << "the mark, the focus moving from Beta to Verbose";
}

TEST_F(ScreenTest, MonochromeUsesOnlyTheMonochromeAttributes) {
  driver.Surface().SetMonochrome(true);
  std::vector<std::string> attributes;
  // All 25 rows are read while the dialog is open, so the background around it is checked as well.
  driver.Then([&] {
    for (int y = 0; y < 25; ++y) attributes.push_back(driver.Attributes(y));
  });
  driver.Key(VK_ESCAPE);
  DialogBox(0, "SAMPLE", 0, PlainProc);
  driver.Surface().SetMonochrome(false);
  for (const std::string& row : attributes)
    for (std::size_t i = 0; i < row.size(); i += 2) {
      std::string a = row.substr(i, 2);
      EXPECT_TRUE(a == "07" || a == "70" || a == "0F" || a == "7F" || a == "08" || a == "01") << a;
      // Stops at the first wrong cell; a wrong palette would otherwise report a failure for cell
      // after cell.
      if (::testing::Test::HasFailure()) return;
    }
}

TEST_F(ScreenTest, PlainAsciiFramesAreAvailable) {
  // The ASCII run of the same dialog: "=" stands for the double line, so the default button still
  // differs from the others.
  std::vector<std::string> s = Snapshot(true);
  EXPECT_EQ(Cells(s[3], 10, 6), "+[x]==");
  EXPECT_EQ(Cells(s[6], 13, 8), "(*) Beta");
  EXPECT_EQ(Cells(s[12], 13, 10), "+========+");
}

TEST_F(ScreenTest, OneRowButtonsAndTheEditCaret) {
  // The row comes before the column here, while CreateWindow takes the column first. With row 7,
  // column 10 and a one-cell frame, a child at 8, 3 starts at column 19, row 11, where the test
  // reads.
  HWND dlg = CreateDialogWindow(0, 7, 10, 13, 50, "Search", 255, 0, nullptr, 0);
  HWND edit = CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 8, 1, 28, 1, dlg, 230, 0, nullptr);
  CreateWindow("PushButton", "~OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 8, 3, 8, 1, dlg, 1, 0, nullptr);
  CreateWindow("PushButton", "~CANCEL", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 21, 3, 9, 1, dlg, 2, 0, nullptr);
  std::string row;
  int caretX = -1;
  driver.Type("ab").Then([&] {
    row = Cells(driver.Row(11), 19, 22);
    caretX = driver.Surface().CaretX();
  });
  driver.Key(VK_ESCAPE);
  EXPECT_EQ(RunDialogWindow(dlg), 2);
  // OK fills columns 19 to 26 and CANCEL 32 to 40, with five blanks between them: 22 cells in all.
  EXPECT_EQ(row, "[  OK  ]     [CANCEL ]");
  EXPECT_EQ(caretX, 19 + 2) << "after the two characters typed";
  (void)edit;
}

// A focused list shows the focus before anything is selected: a mark and the caret on its first
// row; a selection then shows it.
TEST_F(ScreenTest, AFocusedListWithoutASelectionShowsAMark) {
  HWND dlg = CreateDialogWindow(0, 7, 5, 14, 40, "Lists", 255, 0, nullptr, 0);
  HWND list = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 2, 1, 16, 6, dlg, 102, 0, nullptr);
  CreateWindow("PushButton", "~OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 22, 2, 8, 1, dlg, 1, 0, nullptr);
  for (const char* item : {"one.dat", "two.dat"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  POINT first{0, 0};
  std::string row;
  int caretX = -1, caretY = -1;
  // The focus is set in one step and the screen read in the next, so that the list has been drawn
  // with its focus by then.
  driver.Then([&] {
    SetFocus(list);
    first = POINT{0, 0};
    // Turns the list's client origin into screen cells, which spares the test from working out the
    // frame and border.
    ClientToScreen(list, &first);
  });
  driver.Then([&] {
    row = driver.Row(first.y);
    caretX = driver.Surface().CaretX();
    caretY = driver.Surface().CaretY();
  });
  driver.Key(VK_ESCAPE);
  RunDialogWindow(dlg);
  // The mark takes one cell and "one.dat" seven, hence the eight cells compared.
  EXPECT_EQ(Cells(row, first.x, 8), "\u25BAone.dat") << row;
  EXPECT_EQ(caretX, first.x);
  EXPECT_EQ(caretY, first.y);
}

TEST_F(ScreenTest, ResizingTheScreenResizesTheMainWindowAndKeepsDialogsCentred) {
  HWND main = MakeMain();
  // CreateDialog returns at once, without a modal loop, so the screen can be resized directly
  // while the dialog is open.
  HWND dlg = CreateDialog(0, "INNER", main, PlainProc);
  CenterOnScreen(dlg);
  RECT before;
  GetWindowRect(dlg, &before);
  // The WM_SIZE messages of creation must go, or the check below could pass without the resize
  // sending one.
  seen.clear();
  KitResize(100, 40);
  RECT r, d;
  GetWindowRect(main, &r);
  GetWindowRect(dlg, &d);
  EXPECT_EQ(r.right, 100);
  EXPECT_EQ(r.bottom, 40);
  ASSERT_FALSE(SeenOf(WM_SIZE).empty());
  // The frame takes two columns and two rows and the menu bar one row more: 100 - 2 = 98 and 40 -
  // 3 = 37.
  EXPECT_EQ(SeenOf(WM_SIZE).back().lParam, MAKELPARAM(98, 37)) << "client size after frame and menu bar";
  // The dialog moves by half the growth, rounded down: from 80 by 25 to 100 by 40 that is 20 / 2 =
  // 10 columns and 15 / 2 = 7 rows.
  EXPECT_EQ(d.left, before.left + 10);
  EXPECT_EQ(d.top, before.top + 7);
  EXPECT_EQ(driver.Screen().size(), 40u);
  EXPECT_EQ(Cells(driver.Row(39), 99, 1), "┘") << "the main window's frame reaches the new corner";
}

}  // namespace
