// Windows, classes and messages: registration, creation and destruction, the queue, quitting,
// key state, focus and brushes.
#include "tests/toolkit/kit_fixture.h"

namespace {

// Shared by the window procedure and the tests, in order of arrival. SetUp empties it, and a test
// empties it again just before the step it checks, so that the messages of creating its windows do
// not count.
std::vector<std::pair<HWND, UINT>> log;

// Only the listed messages are logged, so a test can compare the whole log without naming the
// other traffic a window gets. A logged message still goes on to DefWindowProc. WM_USER + 6 is
// answered with 42 and leaves no trace in the log.
LRESULT LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE || message == WM_DESTROY || message == WM_SETFOCUS || message == WM_KILLFOCUS ||
      message == WM_CHAR || message == WM_USER + 5)
    log.push_back({hwnd, message});
  if (message == WM_USER + 6) return 42;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class WindowTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    log.clear();
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = LoggingProc;
    wc.hbrBackground = CreateSolidBrush(0x00808080);
    wc.lpszClassName = "Logging";
    ASSERT_TRUE(RegisterClass(&wc));
  }
  void TearDown() override {
    // The brush handle is read back from the class, so this has to come before UnregisterClass:
    // afterwards the name finds nothing to read it from.
    KitReset();
    WNDCLASS wc;
    if (GetClassInfo(0, "Logging", &wc)) DeleteObject(wc.hbrBackground);
    UnregisterClass("Logging", 0);
    KitTest::TearDown();
  }
};

TEST_F(WindowTest, ClassesRegisterOnceAndGiveBackTheirBrush) {
  WNDCLASS wc{};
  wc.lpfnWndProc = LoggingProc;
  wc.lpszClassName = "Logging";
  EXPECT_FALSE(RegisterClass(&wc)) << "already registered";
  WNDCLASS info;
  // The refused registration had no style and no brush, so finding the grey brush and both style
  // bits here also shows that it did not overwrite the first one.
  ASSERT_TRUE(GetClassInfo(0, "Logging", &info));
  COLORREF colour = 0;
  ASSERT_TRUE(GetBrushColor(info.hbrBackground, &colour));
  EXPECT_EQ(colour, 0x00808080u);
  EXPECT_EQ(info.style, CS_HREDRAW | CS_VREDRAW);
  for (const char* cls : {"CPDialog", "CPStatic", "CPRadioButton", "CPCheckBox", "CPCanvas", "Static", "Button",
                          "Edit", "ListBox", "ScrollBar"})
    EXPECT_TRUE(GetClassInfo(0, cls, &info)) << cls;
  EXPECT_EQ(CreateWindow("NoSuchClass", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
  EXPECT_FALSE(UnregisterClass("Static", 0)) << "the kit's own classes stay";
}

TEST_F(WindowTest, DefaultPositionFillsTheScreenAndChildrenAreNumberedAndOrdered) {
  // CW_USEDEFAULT as x and as width gives the whole 80 by 25 screen. The frame takes one cell on
  // each side, which leaves a client area of 78 by 23.
  HWND main = CreateWindow("Logging", "Main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0, 0, 0, nullptr);
  ASSERT_NE(main, 0);
  RECT r;
  GetWindowRect(main, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 80);
  EXPECT_EQ(r.bottom, 25);
  GetClientRect(main, &r);
  EXPECT_EQ(r.right, 78);
  EXPECT_EQ(r.bottom, 23);
  // For a child window the menu argument carries the control number, here 7 and 8.
  HWND a = CreateWindow("Logging", "a", WS_CHILD | WS_VISIBLE, 2, 3, 5, 1, main, 7, 0, nullptr);
  HWND b = CreateWindow("Logging", "b", WS_CHILD | WS_VISIBLE, 0, 0, 5, 1, main, 8, 0, nullptr);
  EXPECT_EQ(GetWindow(main, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), 0);
  EXPECT_EQ(GetParent(a), main);
  EXPECT_EQ(GetDlgCtrlID(b), 8);
  POINT p{0, 0};
  // Main's client area starts at (1, 1) inside its frame, so the child at (2, 3) has its corner at
  // (3, 4) on the screen. After the move to (10, 1) it is at (11, 2).
  ClientToScreen(a, &p);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 4);
  MoveWindow(a, 10, 1, 5, 1, FALSE);
  GetWindowRect(a, &r);
  EXPECT_EQ(r.left, 11);
  EXPECT_EQ(r.top, 2);
  log.clear();
  EXPECT_TRUE(DestroyWindow(main));
  // Destroying the parent takes its children along. Their WM_DESTROY comes before the parent's
  // own, in the order they were created.
  EXPECT_EQ(log, (std::vector<std::pair<HWND, UINT>>{{a, WM_DESTROY}, {b, WM_DESTROY}, {main, WM_DESTROY}}));
  EXPECT_FALSE(IsWindow(a));
  EXPECT_FALSE(IsWindow(main));
  EXPECT_FALSE(DestroyWindow(main));
}

TEST_F(WindowTest, PostedMessagesQueueSentOnesCallAndQuitEndsGetMessage) {
  HWND w = CreateWindow("Logging", "", WS_VISIBLE, 0, 0, 10, 5, 0, 0, 0, nullptr);
  EXPECT_EQ(SendMessage(w, WM_USER + 6, 0, 0), 42);
  PostMessage(w, WM_USER + 5, 0, 0);
  // The quit is posted between two ordinary messages on purpose: a plain first-in, first-out queue
  // would end the loop after one dispatch, not two.
  PostMessage(w, WM_QUIT, 3, 0);
  PostMessage(w, WM_USER + 5, 0, 0);
  MSG m;
  int dispatched = 0;
  while (GetMessage(&m, 0, 0, 0)) {
    DispatchMessage(&m);
    ++dispatched;
  }
  EXPECT_EQ(dispatched, 2) << "the quit comes after what was already queued";
  // GetMessage returns 0 for WM_QUIT but still fills in the message, so the exit code 3 can be
  // read after the loop.
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3);
  EXPECT_FALSE(PostMessage(0x7777, WM_USER, 0, 0)) << "no such window";
}

TEST_F(WindowTest, KeysArriveOnceAndTranslateMessageTurnsPrintableKeyDownsIntoCharacters) {
  HWND w = CreateWindow("Logging", "", WS_VISIBLE, 0, 0, 10, 5, 0, 0, 0, nullptr);
  SetFocus(w);
  // The code of F1 is taken from the current build's key table and not written as a constant.
  const WPARAM f1 = CurrentBuild().keys.f1;
  int during = 0, after = 0;
  driver.Key('q').Key(f1).Then([&] { during = GetKeyState(f1); }).Key('z').Then([&] { after = GetKeyState(f1); });
  driver.RunUntilIdle();
  // GetKeyState sets the top bit of its result while a key is down, which makes the value
  // negative.
  EXPECT_LT(during, 0);
  EXPECT_EQ(after, 0) << "a key is released when the next input comes";
  EXPECT_EQ(std::count(log.begin(), log.end(), std::make_pair(w, WM_CHAR)), 2)
      << "in the text kit a character key arrives as one character message, F1 as a key-down";
  log.clear();
  MSG m{w, WM_KEYDOWN, 'q', 1, 0, {0, 0}};
  EXPECT_TRUE(TranslateMessage(&m));
  m.wParam = f1;
  EXPECT_FALSE(TranslateMessage(&m));
  // TranslateMessage queues the character and does not call the window, so the log stays empty
  // until the queue is run.
  driver.RunUntilIdle();
  EXPECT_EQ(log, (std::vector<std::pair<HWND, UINT>>{{w, WM_CHAR}}));
}

TEST_F(WindowTest, ShowingATopLevelWindowGivesItTheFocus) {
  // WS_OVERLAPPEDWINDOW does not include WS_VISIBLE, so the window starts hidden and without the
  // focus.
  HWND w = CreateWindow("Logging", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(GetFocus(), 0);
  ShowWindow(w, SW_SHOWNORMAL);
  EXPECT_EQ(GetFocus(), w);
  EXPECT_EQ(std::count(log.begin(), log.end(), std::make_pair(w, WM_SETFOCUS)), 1);
}

TEST_F(WindowTest, FocusMovesWithMessagesAndNeverToADisabledWindow) {
  HWND a = CreateWindow("Logging", "", WS_VISIBLE, 0, 0, 10, 5, 0, 0, 0, nullptr);
  HWND b = CreateWindow("Logging", "", WS_VISIBLE | WS_DISABLED, 0, 0, 10, 5, 0, 0, 0, nullptr);
  SetFocus(a);
  EXPECT_EQ(GetFocus(), a);
  log.clear();
  // SetFocus returns the window that had the focus before, or 0 when it refuses. The refused call
  // must not send messages either, as the log compared below starts before it.
  EXPECT_EQ(SetFocus(b), 0);
  EXPECT_EQ(GetFocus(), a);
  EnableWindow(b, TRUE);
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(log, (std::vector<std::pair<HWND, UINT>>{{a, WM_KILLFOCUS}, {b, WM_SETFOCUS}}));
  DestroyWindow(b);
  // The focus does not fall back to the other window when its owner is destroyed.
  EXPECT_EQ(GetFocus(), 0);
}

TEST_F(WindowTest, WindowTextIconicAndBrushes) {
  HWND w = CreateWindow("Logging", "Title", WS_VISIBLE | WS_CAPTION, 0, 0, 20, 5, 0, 0, 0, nullptr);
  char text[4];
  // Four bytes hold three characters and the closing zero, and the zero is not counted in the
  // result.
  EXPECT_EQ(GetWindowText(w, text, sizeof text), 3);
  EXPECT_STREQ(text, "Tit");
  SetWindowText(w, "New");
  EXPECT_EQ(GetWindowTextLength(w), 3);
  ShowWindow(w, SW_SHOWMINIMIZED);
  EXPECT_TRUE(IsIconic(w));
  OpenIcon(w);
  EXPECT_FALSE(IsIconic(w));
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  COLORREF c = 0;
  EXPECT_TRUE(GetBrushColor(brush, &c));
  // A COLORREF keeps red in the lowest byte, so RGB(1, 2, 3) reads 03 02 01 from the top.
  EXPECT_EQ(c, 0x00030201u);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_NE(LoadIcon(0, "VANTOdos"), 0);
  char s[8];
  // Cut like the window text: eight bytes leave room for seven characters.
  EXPECT_EQ(LoadString(0, 1, s, sizeof s), 7);
  EXPECT_STREQ(s, "Error r");
  EXPECT_EQ(LoadString(0, 99, s, sizeof s), 0);
}

}  // namespace
