// One behaviour, two builds: the pixel kit's build description changes the key codes, the
// hot-key mark, the Yes/No set, the check flag and the hook number, not the behaviour.
#include "tests/toolkit/kit_fixture.h"

namespace {

// Set when the dialog starts, so the scripted steps can reach it while DialogBox is still running.
HWND current = 0;

// Each button ends the dialog with its own id, so DialogBox's result tells which one was used.
// Commands from the radio buttons are left unhandled.
BOOL Proc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    current = dlg;
    return TRUE;
  }
  if (message == WM_COMMAND && (wParam == 1 || wParam == 2 || wParam == 108)) {
    EndDialog(dlg, wParam);
    return TRUE;
  }
  return FALSE;
}

// WS_GROUP on 101 and again on 1 limits the arrow keys' group to the two radio buttons. "&" marks
// the hot key in this build.
const ControlTemplate controls[] = {
    {101, "CPRadioButton", "&First", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 4, 4, 60, 10},
    {102, "CPRadioButton", "&Second", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 4, 14, 60, 10},
    {1, "Button", "&Open", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 4, 30, 30, 12},
    {108, "Button", "&Help", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 40, 30, 30, 12},
};
// The 4 here and the 3 in the menu template are the lengths of their arrays and must change with
// them.
const DialogTemplate dialogs[] = {{"PIXEL", "Pixel", "CPDialog", "Helv", 6, WS_POPUP | WS_CAPTION, 0, 0, 78, 24,
                                   controls, 4}};
const MenuTemplateEntry entries[] = {
    {MenuEntryKind::PopupBegin, 0, "&File", 0},
    {MenuEntryKind::Item, 1050, "&New", MENU_CHECKED},
    {MenuEntryKind::PopupEnd, 0, nullptr, 0},
};
const MenuTemplate menus[] = {{"SAMPLE", entries, 3}};
const ResourceSet pixelResources = {"Pixel", dialogs, 1, menus, 1, nullptr, 0};

// The build is a setting shared by the whole test program, so TearDown puts the text build back
// for the tests that follow.
class PixelBuildTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    SetBuild(PixelKitBuild);
    SetResourceSet(&pixelResources);
  }
  void TearDown() override {
    SetBuild(TextKitBuild);
    KitTest::TearDown();
  }
};

TEST_F(PixelBuildTest, AmpersandHotKeysAndVirtualKeyArrowsDriveTheSameDialog) {
  std::vector<UINT> checks;
  // The keys are queued before DialogBox is called, because it returns only when the dialog has
  // ended.
  driver.Key(VK_DOWN).Then([&] { checks.push_back(IsDlgButtonChecked(current, 102)); });
  driver.Key(VK_UP).Then([&] { checks.push_back(IsDlgButtonChecked(current, 101)); });
  driver.Alt('h');
  EXPECT_EQ(DialogBox(0, "PIXEL", 0, Proc), 108);
  EXPECT_EQ(checks, (std::vector<UINT>{1, 1}));
  // Going backwards from the radio group wraps round to the last tab stop, Help, which is 108.
  driver.Chord(VK_SHIFT, VK_TAB).Then([&] { checks.push_back(static_cast<UINT>(GetDlgCtrlID(GetFocus()))); });
  driver.Key(VK_ESCAPE);
  EXPECT_EQ(DialogBox(0, "PIXEL", 0, Proc), 2);
  EXPECT_EQ(checks.back(), 108u) << "Tab with Shift down goes backwards in the pixel kit";
}

TEST_F(PixelBuildTest, YesNoIsFourAndTheCheckFlagIsEight) {
  EXPECT_EQ(CurrentBuild().messageFilterHook, -1);
  // The answer is queued first, since MessageBox also waits until it is closed.
  driver.Char('n');
  EXPECT_EQ(MessageBox(0, "Are you sure?", "Exit", 0x14), IDNO);
  HWND main = MakeMain();
  HMENU file = GetSubMenu(GetMenu(main), 0);
  EXPECT_EQ(GetMenuState(file, 1050, MF_BYCOMMAND) & 8u, 8u);
  // The call returns the state from before the change, so it still reports the template's check
  // mark.
  EXPECT_EQ(CheckMenuItem(file, 1050, MF_BYCOMMAND), 8u);
  // F1 is pressed while the menu is open, so the last idle message must have seen the key down.
  driver.Key(VK_F10).Key(VK_DOWN).Key(VK_F1);
  driver.RunUntilIdle();
  ASSERT_FALSE(SeenOf(WM_ENTERIDLE).empty());
  EXPECT_TRUE(SeenOf(WM_ENTERIDLE).back().f1Down) << "F1 is 0x70 here";
  EXPECT_EQ(SeenOf(WM_COMMAND).back().wParam, 1050);
}

}  // namespace
