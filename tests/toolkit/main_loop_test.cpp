// A program's whole session through its own message loop: a menu command opens a dialog, Exit
// asks in a message box, Yes posts the quit that ends the loop.
#include "tests/toolkit/kit_fixture.h"

namespace {

std::vector<std::string> events;

BOOL DialogProc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (wParam == 1 || wParam == 2)) {
    EndDialog(dlg, wParam == 1);
    return TRUE;
  }
  return FALSE;
}

LRESULT ProgramProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS: events.push_back("focus"); return 0;
    case WM_COMMAND:
      if (wParam == 1100) {
        events.push_back("open " + std::to_string(DialogBox(0, "SAMPLE", hwnd, DialogProc)));
      } else if (wParam == 1400) {
        int answer = MessageBox(hwnd, "Are you sure you wish to exit this application?", "Exit", 0x12);
        events.push_back("exit " + std::to_string(answer));
        if (answer == IDYES) PostMessage(hwnd, WM_QUIT, 0, 0);
      }
      return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

class MainLoopTest : public KitTest {
 protected:
  void TearDown() override {
    KitReset();
    UnregisterClass("Program", 0);
    KitTest::TearDown();
  }
};

TEST_F(MainLoopTest, MenusDialogsAndMessageBoxesRunInsideTheProgramsLoop) {
  events.clear();
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ProgramProc;
  wc.hbrBackground = CreateSolidBrush(RGB(128, 128, 128));
  wc.lpszMenuName = "SAMPLE";
  wc.lpszClassName = "Program";
  ASSERT_TRUE(RegisterClass(&wc));
  HWND main = CreateWindow("Program", "Program  ( a test )", 0x10360C00, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0,
                           0, 0, nullptr);
  ASSERT_NE(main, 0);
  ShowWindow(main, SW_SHOWNORMAL);
  std::string bar, title;
  driver.Then([&] {
    title = driver.Row(0);
    bar = driver.Row(1);
  });
  driver.Alt('f').Type("o").Key(VK_RETURN);        // Open: the dialog, ended with OK
  driver.Alt('f').Type("x").Type("n");             // Exit, answered No
  driver.Key(CurrentBuild().keys.f10).Type("fx").Type("y");  // Exit again, Yes
  MSG m;
  while (GetMessage(&m, 0, 0, 0)) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  EXPECT_EQ(m.wParam, 0);
  // The focus comes back to the main window before each modal call returns.
  EXPECT_EQ(events, (std::vector<std::string>{"focus", "focus", "open 1", "focus", "exit 7", "focus", "exit 6"}));
  EXPECT_NE(title.find(" Program  ( a test ) "), std::string::npos);
  EXPECT_EQ(Cells(bar, 1, 22), " File  Layout  Output ");
  EXPECT_EQ(driver.Pending(), 0u);
  EXPECT_EQ(driver.Starved(), 0);
}

}  // namespace
