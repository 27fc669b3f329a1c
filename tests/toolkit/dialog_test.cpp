// The dialog manager as a user drives it: focus order, groups, Enter, Escape, hot keys,
// disabled controls, closing, nested modal loops and the message-filter hook.
#include "tests/toolkit/kit_fixture.h"

namespace {

// Set by SampleProc at WM_INITDIALOG, because DialogBox gives no handle back while its loop runs.
// Scripted steps must read it when they run, not when they are queued, since each Run makes a new
// window.
HWND current = 0;
// The wParam of each WM_COMMAND that SampleProc got, in order. It keeps growing over several Run
// calls in one test and is cleared in SetUp.
std::vector<int> commands;

// Each closing button gives its own result, so a test can tell from Run what ended the dialog: 1
// gives 1, 2 gives 0 and kHelpButton gives its own id.
BOOL SampleProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      current = dlg;
      CheckDlgButton(dlg, kRadioB, 1);
      return TRUE;
    case WM_COMMAND:
      // Recorded before the id is looked at, so commands that close nothing, such as a click on a
      // radio button, are kept too.
      commands.push_back(wParam);
      if (wParam == 1) EndDialog(dlg, 1);
      else if (wParam == 2) EndDialog(dlg, 0);
      else if (wParam == kHelpButton) EndDialog(dlg, kHelpButton);
      return TRUE;
    case WM_CLOSE:
      // Closing goes through the same command as Cancel, so it ends with 0 and leaves a 2 in
      // commands.
      PostMessage(dlg, WM_COMMAND, 2, 0);
      return TRUE;
    default:
      (void)lParam;
      return FALSE;
  }
}

int FocusId() { return GetDlgCtrlID(GetFocus()); }

class DialogTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    current = 0;
    commands.clear();
  }
  // Blocks until the dialog ends, so the script has to be queued on the driver first.
  int Run() { return DialogBox(0, "SAMPLE", 0, SampleProc); }
};

// The eight Tabs pass the seven other stops and the last one wraps back to kRadioB, giving nine
// entries with the starting focus. The two Shift+Tabs then wrap the other way, to kHelpButton and
// 2. Of the radio buttons, just the checked one is a stop.
TEST_F(DialogTest, TabAndShiftTabVisitTabStopsInTemplateOrderStartingAtTheCheckedRadio) {
  std::vector<int> forward, backward;
  const WPARAM tab = VK_TAB, back = CurrentBuild().keys.shiftTab;
  driver.Then([&] { forward.push_back(FocusId()); });
  for (int i = 0; i < 8; ++i) driver.Key(tab).Then([&] { forward.push_back(FocusId()); });
  for (int i = 0; i < 2; ++i) driver.Key(back).Then([&] { backward.push_back(FocusId()); });
  driver.Key(VK_ESCAPE);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(forward, (std::vector<int>{kRadioB, kCheck, kEdit, kNumber, kList, 1, 2, kHelpButton, kRadioB}));
  EXPECT_EQ(backward, (std::vector<int>{kHelpButton, 2}));
}

// From kRadioB, Down skips the disabled kRadioOff and lands on kRadioC, the next Down wraps to
// kRadioA, and Up wraps back to kRadioC. Each row of checks is in the order A, B, Off, C, so {0,
// 0, 0, 1} means that kRadioC alone is checked.
TEST_F(DialogTest, ArrowsMoveWithinTheGroupSkippingDisabledButtonsAndCheckTheAutomaticRadio) {
  const BuildKeys& k = CurrentBuild().keys;
  std::vector<int> focus;
  std::vector<std::vector<UINT>> checks;
  auto note = [&] {
    focus.push_back(FocusId());
    checks.push_back({IsDlgButtonChecked(current, kRadioA), IsDlgButtonChecked(current, kRadioB),
                      IsDlgButtonChecked(current, kRadioOff), IsDlgButtonChecked(current, kRadioC)});
  };
  driver.Key(k.down).Then(note).Key(k.down).Then(note).Key(k.up).Then(note).Key(VK_RETURN);
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(focus, (std::vector<int>{kRadioC, kRadioA, kRadioC}));
  EXPECT_EQ(checks[0], (std::vector<UINT>{0, 0, 0, 1}));
  EXPECT_EQ(checks[1], (std::vector<UINT>{1, 0, 0, 0}));
}

// Two Tabs from kRadioB reach kEdit, which is no push button, so Enter presses the default button
// 1. In the second run two Shift+Tabs reach button 2, and Enter presses that instead.
TEST_F(DialogTest, EnterPressesTheDefaultButtonOrTheFocusedPushButton) {
  driver.Key(VK_TAB).Key(VK_TAB).Type("x").Key(VK_RETURN);
  EXPECT_EQ(Run(), 1);
  driver.Key(CurrentBuild().keys.shiftTab).Key(CurrentBuild().keys.shiftTab).Key(VK_RETURN);
  EXPECT_EQ(Run(), 0) << "focus on Cancel: Enter is Cancel";
  EXPECT_EQ(commands.back(), 2);
}

TEST_F(DialogTest, EscapeAndTheCloseCommandAreCancel) {
  driver.Key(VK_ESCAPE);
  EXPECT_EQ(Run(), 0);
  driver.Then([] { PostMessage(current, WM_SYSCOMMAND, SC_CLOSE, 0); });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(commands, (std::vector<int>{2, 2}));
}

// The first two entries of verbose are the check box, turned on by the plain letter and off again
// by Alt; the third is kRadioC. Once "n" has moved the focus to kEdit, a plain letter is text, so
// Help needs Alt there.
TEST_F(DialogTest, HotKeysChooseTheirControlWithOrWithoutAlt) {
  std::vector<UINT> verbose;
  int focusAfterLabel = 0;
  driver.Type("v").Then([&] { verbose.push_back(IsDlgButtonChecked(current, kCheck)); });
  driver.Alt('v').Then([&] { verbose.push_back(IsDlgButtonChecked(current, kCheck)); });
  driver.Type("g").Then([&] { verbose.push_back(IsDlgButtonChecked(current, kRadioC)); });
  driver.Type("n").Then([&] { focusAfterLabel = FocusId(); });
  driver.Type("h").Alt('h');  // typed into the edit field, then Alt+H presses Help
  EXPECT_EQ(Run(), kHelpButton);
  EXPECT_EQ(verbose, (std::vector<UINT>{1, 0, 1}));
  EXPECT_EQ(focusAfterLabel, kEdit) << "a label's hot key moves to the control after it";
}

TEST_F(DialogTest, DisabledControlsCannotBeChosenByMouseOrKeyboard) {
  // Starts at a value the test does not expect, so the check against 0 also fails if the reading
  // step never ran.
  UINT offAfterClick = 9;
  driver.Then([] {}).Then([&] {
    POINT p = ItemCell(current, kRadioOff);
    KitMouse(WM_LBUTTONDOWN, p.x + 1, p.y);
    KitMouse(WM_LBUTTONUP, p.x + 1, p.y);
  });
  driver.Then([&] { offAfterClick = IsDlgButtonChecked(current, kRadioOff); });
  // With button 2 disabled, Escape must leave the dialog open for Enter to end it with 1. The
  // count of 2 in commands then shows that no Cancel command was sent at all.
  driver.Then([] { EnableWindow(GetDlgItem(current, 2), FALSE); }).Key(VK_ESCAPE).Key(VK_RETURN);
  EXPECT_EQ(Run(), 1) << "Escape with Cancel disabled does nothing";
  EXPECT_EQ(offAfterClick, 0u);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), 2), 0);
}

TEST_F(DialogTest, ClickingARadioButtonChecksItAndNotifiesTheDialog) {
  driver.Then([] {}).Then([] {
    POINT p = ItemCell(current, kRadioA);
    KitMouse(WM_LBUTTONDOWN, p.x, p.y);
    KitMouse(WM_LBUTTONUP, p.x, p.y);
  });
  // Both start as the opposite of what is expected, so the checks also prove that the step ran.
  UINT a = 0, b = 1;
  driver.Then([&] {
    a = IsDlgButtonChecked(current, kRadioA);
    b = IsDlgButtonChecked(current, kRadioB);
  });
  driver.Key(VK_ESCAPE);
  Run();
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 0u);
  EXPECT_EQ(commands.front(), kRadioA);
}

TEST_F(DialogTest, ADialogWithoutTemplateRunsItsOwnLoopAndIsMarkedAsDialog) {
  // The four numbers are top, left, bottom and right, with the last row and column included.
  // GetWindowRect reports an exclusive edge, so column 50 gives right 51 and row 13 gives bottom
  // 14.
  HWND dlg = CreateDialogWindow(0, 7, 10, 13, 50, "Search", 255, 0, nullptr, 0);
  ASSERT_NE(dlg, 0);
  EXPECT_TRUE(IsDialogWindow(dlg));
  RECT r;
  GetWindowRect(dlg, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 7);
  EXPECT_EQ(r.right, 51);
  EXPECT_EQ(r.bottom, 14);
  CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 8, 1, 28, 1, dlg, 230, 0, nullptr);
  CreateWindow("PushButton", "~OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 8, 3, 8, 1, dlg, 1, 0,
               nullptr);
  char typed[32] = "";
  // The text is copied out before Enter, because the window no longer exists when RunDialogWindow
  // returns.
  driver.Type("hello").Then([&] { GetDlgItemText(dlg, 230, typed, sizeof typed); }).Key(VK_RETURN);
  EXPECT_EQ(RunDialogWindow(dlg), 1);
  EXPECT_STREQ(typed, "hello");
  EXPECT_FALSE(IsWindow(dlg));
}

// Nested loops: a message box and a second dialog from inside a dialog; the hook sees the
// dialog loops only.
std::vector<std::pair<int, UINT>> hooked;
std::vector<int> innerResults;
// What SetWindowsHook returned; RecordingHook hands its address to DefHookProc to pass the message
// on.
HOOKPROC previousHook = nullptr;

LRESULT RecordingHook(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* m = reinterpret_cast<const MSG*>(lParam);
  // Key presses sent as other messages are not recorded, so the Alt keys that open the inner loops
  // do not appear in hooked.
  if (m->message == WM_KEYDOWN || m->message == WM_CHAR) hooked.push_back({code, m->wParam});
  return DefHookProc(code, wParam, lParam, &previousHook);
}

// Opens the inner loops from within its own WM_COMMAND, so each one runs to its end before the
// result is stored and the outer loop goes on.
BOOL OuterProc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  if (wParam == kHelpButton) innerResults.push_back(MessageBox(dlg, "Inner box", "Note", MB_OKCANCEL));
  else if (wParam == kCheck) innerResults.push_back(DialogBox(0, "INNER", dlg, SampleProc));
  else if (wParam == 1 || wParam == 2) EndDialog(dlg, wParam == 1);
  return TRUE;
}

TEST_F(DialogTest, TheHookSeesDialogLoopsButNeverAMessageBoxLoop) {
  // The fixture's SetUp does not clear these two lists, so the test does it.
  hooked.clear();
  innerResults.clear();
  previousHook = SetWindowsHook(CurrentBuild().messageFilterHook, RecordingHook);
  EXPECT_EQ(previousHook, nullptr);
  const WPARAM f1 = CurrentBuild().keys.f1;
  driver.Alt('h').Key(f1).Key(VK_ESCAPE);     // message box: F1 and Escape unseen by the hook
  driver.Alt('v').Key(f1).Key(VK_RETURN);     // inner dialog: seen
  driver.Key(f1).Key(VK_ESCAPE);              // outer dialog: seen
  EXPECT_EQ(DialogBox(0, "SAMPLE", 0, OuterProc), 0);
  EXPECT_EQ(innerResults, (std::vector<int>{IDCANCEL, 1}));
  EXPECT_EQ(hooked, (std::vector<std::pair<int, UINT>>{{0, f1}, {0, VK_RETURN}, {0, f1}, {0, VK_ESCAPE}}));
  EXPECT_TRUE(UnhookWindowsHook(CurrentBuild().messageFilterHook, RecordingHook));
  // The first call took the hook out, so a second finds nothing to remove.
  EXPECT_FALSE(UnhookWindowsHook(CurrentBuild().messageFilterHook, RecordingHook));
}

TEST_F(DialogTest, TheOwnerIsDisabledWhileItsDialogRunsAndGetsTheFocusBack) {
  HWND main = MakeMain();
  BOOL enabledDuring = TRUE;
  driver.Then([&] { enabledDuring = IsWindowEnabled(main); }).Key(VK_ESCAPE);
  EXPECT_EQ(DialogBox(0, "SAMPLE", main, SampleProc), 0);
  EXPECT_FALSE(enabledDuring);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(GetFocus(), main);
}

TEST_F(DialogTest, AMissingTemplateFailsAndAnEmptyScriptUnwindsInsteadOfHanging) {
  EXPECT_EQ(DialogBox(0, "NOSUCH", 0, SampleProc), -1);
  // Here the script is meant to run dry, so that must not count as a failure. The dialog then ends
  // with 0, and the WM_QUIT behind it is still there to make GetMessage return FALSE.
  driver.SetFailOnStarve(false);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(driver.Starved(), 1);
  MSG m;
  EXPECT_FALSE(GetMessage(&m, 0, 0, 0)) << "the quit that unwound the dialog reaches the outer loop";
}

}  // namespace

namespace {

TEST_F(DialogTest, ClicksPressPushButtonsAndTheCloseBoxCancels) {
  driver.Then([] {}).Then([] {
    POINT p = ItemCell(current, kHelpButton);
    KitMouse(WM_LBUTTONDOWN, p.x + 3, p.y + 1);
    KitMouse(WM_LBUTTONUP, p.x + 3, p.y + 1);
  });
  EXPECT_EQ(Run(), kHelpButton);
  driver.Then([] {}).Then([] {
    RECT r;
    GetWindowRect(current, &r);
    // The close box is on the top row of the window's frame. The click comes back through WM_CLOSE
    // as command 2.
    KitMouse(WM_LBUTTONDOWN, r.left + 2, r.top);
    KitMouse(WM_LBUTTONUP, r.left + 2, r.top);
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(commands, (std::vector<int>{kHelpButton, 2}));
}

}  // namespace
