// Control behaviour: edit fields, dialog integers, list boxes and scroll bars.
#include <cstdint>
#include <cstring>

#include "tests/toolkit/kit_fixture.h"

namespace {

// The dialog being tested, set in WM_INITDIALOG so that scripted steps can reach its controls
// while DialogBox runs.
HWND dlg = 0;
std::vector<std::pair<int, WORD>> notes;  // (control, notification)

// Fills the list and limits the edit field before any key arrives. OK and Cancel end the dialog
// with 1 or 2; every other command is recorded in notes, in order of arrival.
BOOL RecordingProc(HWND d, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    dlg = d;
    for (const char* s : {"one", "two", "three", "four", "five"})
      SendDlgItemMessage(d, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // The tests of the edit field count on this limit of 5, or lift it themselves.
    SendDlgItemMessage(d, kEdit, EM_LIMITTEXT, 5, 0);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (wParam == 1 || wParam == 2) {
    EndDialog(d, wParam);
    return TRUE;
  }
  EXPECT_EQ(static_cast<HWND>(LOWORD(lParam)), GetDlgItem(d, wParam)) << "low word of lParam is the control";
  notes.push_back({wParam, HIWORD(lParam)});
  return TRUE;
}

// Reads from the current dialog, so it can be used only in a step that runs while the dialog is
// open.
std::string Text(int id) {
  char b[64];
  GetDlgItemText(dlg, id, b, sizeof b);
  return b;
}

class ControlsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    notes.clear();
    dlg = 0;
  }
  // Returns only when the dialog has ended, so a test queues all its steps first, including the
  // key that closes the dialog.
  int Run() { return DialogBox(0, "SAMPLE", 0, RecordingProc); }
  bool Noted(int id, WORD code) const {
    return std::find(notes.begin(), notes.end(), std::make_pair(id, code)) != notes.end();
  }
};

// Two Tabs lead from the first control to the edit field. Only "abcde" of the seven letters fits.
// Home and Delete leave "bcde", End and Backspace "bcd", and an X before the last letter makes
// "bcXd". Insert then switches to overwriting, so "YZ" typed after the "b" replaces "cX" and gives
// "bYZd".
TEST_F(ControlsTest, EditFieldKeepsItsLimitAndEditsWithCursorKeys) {
  const BuildKeys& k = CurrentBuild().keys;
  std::vector<std::string> texts;
  int beeps = driver.Beeps();
  auto note = [&] { texts.push_back(Text(kEdit)); };
  driver.Key(VK_TAB).Key(VK_TAB).Type("abcdefg").Then(note);
  driver.Key(k.home).Key(k.del).Then(note);
  driver.Key(k.end).Key(VK_BACK).Then(note);
  driver.Key(k.left).Type("X").Then(note);
  driver.Key(k.home).Key(k.right).Key(k.insert).Type("YZ").Then(note);
  driver.Key(VK_ESCAPE);
  Run();
  EXPECT_EQ(texts, (std::vector<std::string>{"abcde", "bcde", "bcd", "bcXd", "bYZd"}));
  EXPECT_EQ(driver.Beeps() - beeps, 2) << "the two characters past the limit beep";
}

TEST_F(ControlsTest, EnteringAFieldSelectsItsWholeTextAndTypingReplacesIt) {
  // Three Tabs lead to the number field. Without the selection made on entry, the old digit would
  // still be there beside the 7.
  std::string afterTyping;
  driver.Key(VK_TAB).Key(VK_TAB).Key(VK_TAB).Type("7").Then([&] { afterTyping = Text(kNumber); });
  driver.Key(VK_ESCAPE);
  Run();
  EXPECT_EQ(afterTyping, "7") << "the template's \"3  \" was selected on entry";
}

TEST_F(ControlsTest, EditFieldsNotifyFocusChangesInTheHighWordOfLParam) {
  driver.Key(VK_TAB).Key(VK_TAB).Key(VK_TAB).Key(VK_ESCAPE);
  Run();
  std::vector<std::pair<int, WORD>> focusNotes;
  // Other notifications, such as those for changed text, are left out so that only the order of
  // focus changes is compared.
  for (auto n : notes)
    if (n.second == EN_SETFOCUS || n.second == EN_KILLFOCUS) focusNotes.push_back(n);
  EXPECT_EQ(focusNotes, (std::vector<std::pair<int, WORD>>{
                            {kEdit, EN_SETFOCUS}, {kEdit, EN_KILLFOCUS}, {kNumber, EN_SETFOCUS}}));
}

TEST_F(ControlsTest, LongTextScrollsTheFieldSideways) {
  std::string row;
  // Lifts the limit of 5 set at the start. It has to be a step of the script because the dialog
  // does not exist before Run.
  driver.Then([] { SendDlgItemMessage(dlg, kEdit, EM_LIMITTEXT, 0, 0); });
  driver.Key(VK_TAB).Key(VK_TAB).Type("0123456789AB").Then([&] {
    POINT p = ItemCell(dlg, kEdit);
    row = Cells(driver.Row(p.y), p.x, 8);
  });
  driver.Key(VK_ESCAPE);
  Run();
  // Of the twelve characters the last seven show; the eighth cell stays free for the caret.
  EXPECT_EQ(row, "56789AB ") << "the caret stays visible at the end of the field";
}

// One text for the number field, with the value and success flag expected from reading it as
// signed or unsigned.
struct IntCase {
  const char* text;
  BOOL isSigned;
  int value;
  BOOL ok;
};

// The accepted range is that of 16 bits: 40000 fails as signed but is fine as unsigned, and -5
// fails as unsigned. Blanks before the number are skipped and the first other character after it
// ends it, so "12ab" gives 12. A text with no digit right after the optional sign fails with value
// 0.
TEST_F(ControlsTest, GetDlgItemIntConvertsLikeTheDialogsExpect) {
  HWND d = CreateDialog(0, "SAMPLE", 0, nullptr);
  ASSERT_NE(d, 0);
  const IntCase cases[] = {
      {"3  ", TRUE, 3, TRUE},      {"  -5", TRUE, -5, TRUE},      {"12ab", TRUE, 12, TRUE},
      {"abc", TRUE, 0, FALSE},     {"", TRUE, 0, FALSE},          {"-", TRUE, 0, FALSE},
      {"- 5", TRUE, 0, FALSE},     {"32767", TRUE, 32767, TRUE},  {"-32768", TRUE, -32768, TRUE},
      {"40000", TRUE, 0, FALSE},   {"40000", FALSE, 40000, TRUE}, {"-5", FALSE, 0, FALSE},
      {"0065 ", TRUE, 65, TRUE},   {"00000012", TRUE, 12, TRUE},  {"123456789", TRUE, 0, FALSE},
  };
  for (const IntCase& c : cases) {
    SetDlgItemText(d, kNumber, c.text);
    // Neither TRUE nor FALSE, so a call that leaves the flag unset shows up as a failure.
    BOOL ok = 7;
    UINT v = GetDlgItemInt(d, kNumber, &ok, c.isSigned);
    EXPECT_EQ(static_cast<int>(v), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
  }
  SetDlgItemInt(d, kNumber, static_cast<UINT>(-12), TRUE);
  EXPECT_EQ(std::string(GetWindowTextView(GetDlgItem(d, kNumber))), "-12");
  DestroyWindow(d);
}

// With nothing selected, the first Down picks item 0; four more lead to 3 and then 4. Three rows
// fit, so item 4 puts the top at 2, and the scroll bar's position agrees. Home goes back to 0.
// Each "t" moves to the next item starting with that letter: "two", then "three".
TEST_F(ControlsTest, ListSelectionByKeysScrollsAndNotifies) {
  const BuildKeys& k = CurrentBuild().keys;
  std::vector<int> selections;
  int topAfter = -1, thumb = -1;
  // The list gets the focus directly, so the test does not depend on its place in the Tab order.
  driver.Then([] { SetFocus(GetDlgItem(dlg, kList)); });
  auto note = [&] { selections.push_back(static_cast<int>(SendDlgItemMessage(dlg, kList, LB_GETCURSEL, 0, 0))); };
  driver.Key(k.down).Then(note).Key(k.down).Key(k.down).Key(k.down).Then(note).Key(k.down).Then(note);
  driver.Then([&] {
    topAfter = static_cast<int>(SendDlgItemMessage(dlg, kList, LB_GETTOPINDEX, 0, 0));
    thumb = GetScrollPos(GetDlgItem(dlg, kList), SB_VERT);
  });
  driver.Key(k.home).Then(note).Type("t").Then(note).Type("t").Then(note);
  int topAfterArrow = -1;
  driver.Then([&] {
    RECT r;
    GetWindowRect(GetDlgItem(dlg, kList), &r);
    KitMouse(WM_LBUTTONDOWN, r.right - 1, r.bottom - 1);  // the scroll bar's down arrow
    KitMouse(WM_LBUTTONUP, r.right - 1, r.bottom - 1);
  });
  // Read in a step of its own after the click. Items 0 to 2 were in view, so "three" could be
  // selected without moving the top from 0, and the arrow alone makes it 1.
  driver.Then([&] { topAfterArrow = static_cast<int>(SendDlgItemMessage(dlg, kList, LB_GETTOPINDEX, 0, 0)); });
  driver.Key(VK_RETURN);
  EXPECT_EQ(Run(), 1) << "Enter in a list box presses the default button";
  EXPECT_EQ(selections, (std::vector<int>{0, 3, 4, 0, 1, 2}));
  EXPECT_EQ(topAfter, 2);
  EXPECT_EQ(topAfterArrow, 1) << "from the top after Home, one line down";
  EXPECT_EQ(thumb, 2);
  // Five times Down, one Home and two letters make eight changes; the click on the arrow scrolls
  // without selecting.
  EXPECT_EQ(std::count(notes.begin(), notes.end(), std::make_pair(static_cast<int>(kList), LBN_SELCHANGE)), 8);
}

TEST_F(ControlsTest, ListClickSelectsAndDoubleClickNotifies) {
  std::string picked;
  driver.Then([] {}).Then([&] {
    // The item's corner plus one row is the second line, "two".
    POINT p = ItemCell(dlg, kList);
    KitMouse(WM_LBUTTONDOWN, p.x + 2, p.y + 1);
    KitMouse(WM_LBUTTONUP, p.x + 2, p.y + 1);
  });
  driver.Then([&] {
    char b[16];
    SendDlgItemMessage(dlg, kList, LB_GETTEXT,
                       static_cast<WPARAM>(SendDlgItemMessage(dlg, kList, LB_GETCURSEL, 0, 0)),
                       reinterpret_cast<LPARAM>(b));
    picked = b;
    // The single click must not count as a double one, so this is checked before the second pair
    // of clicks.
    EXPECT_FALSE(Noted(kList, LBN_DBLCLK));
    POINT p = ItemCell(dlg, kList);
    // A double click arrives as Windows sends it: press, release, double-click message in place of
    // the second press, and release again.
    KitMouse(WM_LBUTTONDOWN, p.x + 2, p.y + 2);
    KitMouse(WM_LBUTTONUP, p.x + 2, p.y + 2);
    KitMouse(WM_LBUTTONDBLCLK, p.x + 2, p.y + 2);
    KitMouse(WM_LBUTTONUP, p.x + 2, p.y + 2);
  });
  driver.Key(VK_ESCAPE);
  Run();
  EXPECT_EQ(picked, "two");
  EXPECT_TRUE(Noted(kList, LBN_DBLCLK));
  EXPECT_EQ(GetFocus(), 0) << "the dialog is gone";
}

// Valid indexes for three items are 0 to 2, so 7 and even 3 give LB_ERR. Setting a valid selection
// returns its index, and emptying the list drops the selection as well.
TEST_F(ControlsTest, ListBoxMessagesReportErrorsAndSortWhenAsked) {
  HWND d = CreateDialog(0, "SAMPLE", 0, nullptr);
  HWND list = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | LBS_SORT, 0, 0, 10, 4, d, 300, 0, nullptr);
  for (const char* s : {"pear", "Apple", "fig"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  char b[16];
  SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(b));
  EXPECT_STREQ(b, "Apple");
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 7, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(b)), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 2, 0), 2);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
  DestroyWindow(d);
}

TEST_F(ControlsTest, ScrollBarsKeepTheirRangeAndSendScrollCodes) {
  HWND main = MakeMain();
  std::vector<WPARAM> codes;
  // A window procedure must be a plain function pointer, so the lambda cannot capture and reaches
  // its results through statics. sink points at a local vector, so the window must be gone before
  // the test returns.
  static std::vector<WPARAM>* sink;
  static std::vector<int> positions;
  sink = &codes;
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_VSCROLL) {
      sink->push_back(w);
      // The position travels in the low word of lParam as a signed 16-bit number.
      positions.push_back(static_cast<std::int16_t>(LOWORD(l)));
    }
    return DefWindowProc(h, m, w, l);
  };
  wc.lpszClassName = "Scrolled";
  ASSERT_TRUE(RegisterClass(&wc));
  HWND view = CreateWindow("Scrolled", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 20, 10, main, 1, 0, nullptr);
  SetScrollRange(view, SB_VERT, 0, 100, FALSE);
  SetScrollPos(view, SB_VERT, 150, TRUE);
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 100) << "kept within the range";
  SetScrollPos(view, SB_VERT, 0, TRUE);
  int lo = -1, hi = -1;
  GetScrollRange(view, SB_VERT, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);
  RECT r;
  GetWindowRect(view, &r);
  // The top cell is the up arrow and the bottom cell the down arrow. The third click falls in the
  // track below the thumb and so pages down. The procedure never moves the thumb, which is
  // therefore still at the top for the drag.
  driver.Click(r.right - 1, r.top).Click(r.right - 1, r.bottom - 1).Click(r.right - 1, r.bottom - 3);
  driver.RunUntilIdle();
  EXPECT_EQ(codes, (std::vector<WPARAM>{SB_LINEUP, SB_LINEDOWN, SB_PAGEDOWN}));
  // The clicks left entries in both lists; without clearing, the first position would come from
  // them and not from the drag.
  codes.clear();
  positions.clear();
  driver.Drag(r.right - 1, r.top + 1, r.right - 1, r.top + 4);  // the thumb, three cells down
  driver.RunUntilIdle();
  EXPECT_EQ(codes, (std::vector<WPARAM>{SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
  // Ten rows less two arrows leave eight track cells, so the thumb has seven steps to cover the
  // range of 100. Three steps give 300 / 7 = 42 in whole numbers.
  EXPECT_EQ(positions.front(), 3 * 100 / 7) << "three of the track's eight cells";
  DestroyWindow(view);
  UnregisterClass("Scrolled", 0);
}

}  // namespace

namespace {

// Where a control is on the screen.
RECT ScreenRectOf(int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dlg, id), &r);
  return r;
}

}  // namespace

// A button acts when the mouse button is released over it, looks pressed only while the
// pointer is over it, and does nothing when the release is elsewhere.
TEST_F(ControlsTest, ButtonsActOnlyOnAReleaseOverThem) {
  // Six runs: a push button, a check box and a radio button, each with the release inside and
  // outside.
  for (int id : {static_cast<int>(IDOK), static_cast<int>(kCheck), static_cast<int>(kRadioB)}) {
    for (bool releaseOver : {false, true}) {
      SCOPED_TRACE(std::to_string(id) + (releaseOver ? " released over it" : " released outside"));
      notes.clear();
      dlg = 0;
      int pressedOver = -1, pressedOff = -1, checkBefore = -1, checkAfter = -1;
      bool stillOpen = false;
      driver.Then([] {}).Then([&] {
        RECT r = ScreenRectOf(id);
        checkBefore = static_cast<int>(SendDlgItemMessage(dlg, id, BM_GETCHECK, 0, 0));
        KitMouse(WM_LBUTTONDOWN, r.left + 1, r.top);
      });
      // Each result is read one step after the mouse event that causes it, so the dialog has had
      // its turn to handle that event.
      driver.Then([&] {
        pressedOver = static_cast<int>(SendDlgItemMessage(dlg, id, BM_GETSTATE, 0, 0)) & 4;
        // The button is still held here; only the pointer leaves, which must clear the pressed
        // look without acting.
        KitMouse(WM_MOUSEMOVE, 0, 0);  // off the dialog
      });
      driver.Then([&] {
        pressedOff = static_cast<int>(SendDlgItemMessage(dlg, id, BM_GETSTATE, 0, 0)) & 4;
        RECT r = ScreenRectOf(id);
        // Moves back over the control before releasing, so leaving it for a while must not cancel
        // the press.
        if (releaseOver) KitMouse(WM_MOUSEMOVE, r.left + 1, r.top);
        KitMouse(WM_LBUTTONUP, releaseOver ? r.left + 1 : 0, releaseOver ? r.top : 0);
      });
      driver.Then([&] {
        // A release over OK has already ended the dialog, in which case there is no check state
        // left to read.
        stillOpen = dlg != 0 && IsWindow(dlg) != 0;
        if (stillOpen) checkAfter = static_cast<int>(SendDlgItemMessage(dlg, id, BM_GETCHECK, 0, 0));

      });
      driver.Key(VK_ESCAPE);
      const int result = Run();
      // The steps refer to this pass's local variables, so they must be used up before those go
      // out of scope. A leftover Escape would also close the next pass's dialog.
      driver.RunUntilIdle();  // what OK left of the script
      EXPECT_EQ(pressedOver, 4) << "pressed look while held over it";
      EXPECT_EQ(pressedOff, 0) << "plain look once the pointer left it";
      if (id == IDOK) {
        // When OK did not run, the queued Escape closes the dialog with 2.
        EXPECT_EQ(result, releaseOver ? 1 : 2) << "OK runs only on a release over it";
        EXPECT_EQ(stillOpen, !releaseOver);
      } else {
        // The change can be seen only if the click alters the state, so the radio button used must
        // not be the one already checked.
        EXPECT_EQ(checkAfter != checkBefore, releaseOver);
        EXPECT_EQ(Noted(id, BN_CLICKED), releaseOver);
      }
    }
  }
}

// Characters beyond ASCII are kept as UTF-8; the caret steps, Delete and Backspace take whole
// characters, and the limit counts bytes, so a character that does not fit whole is refused.
TEST_F(ControlsTest, EditFieldsKeepTextAsUtf8AndEditWholeCharacters) {
  const BuildKeys& k = CurrentBuild().keys;
  std::vector<std::string> texts;
  std::vector<int> carets;
  auto note = [&] {
    texts.push_back(Text(kEdit));
    // The low word is the start of the selection, which is the caret when nothing is selected. It
    // counts bytes, not characters.
    carets.push_back(LOWORD(SendDlgItemMessage(dlg, kEdit, EM_GETSEL, 0, 0)));
  };
  const int beeps = driver.Beeps();
  // "a" takes one byte and U+00E9 two, so the caret stands at 3. Left jumps over both bytes to 1,
  // and Delete removes them together.
  driver.Key(VK_TAB).Key(VK_TAB).Char('a').Char(0xE9).Then(note);
  driver.Key(k.left).Then(note).Key(k.del).Then(note);
  driver.Char(0x20AC).Char('b').Then(note).Char(0xE9).Then(note);  // 5 bytes: no room for 2 more
  // From 5 the caret steps over "b" to 4 and over the three-byte character to 1; Backspace then
  // removes the "a" and leaves it at 0.
  driver.Key(k.left).Key(k.left).Key(VK_BACK).Then(note);
  driver.Key(VK_ESCAPE);
  Run();
  // The literals are split before "b" because that letter is a hex digit and would otherwise be
  // read as part of the escape.
  EXPECT_EQ(texts, (std::vector<std::string>{"a\xC3\xA9", "a\xC3\xA9", "a", "a\xE2\x82\xAC" "b", "a\xE2\x82\xAC" "b",
                                              "\xE2\x82\xAC" "b"}));
  EXPECT_EQ(carets, (std::vector<int>{3, 1, 1, 5, 5, 0}));
  EXPECT_EQ(driver.Beeps(), beeps + 1) << "the refused character beeps";
}
