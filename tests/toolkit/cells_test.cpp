// What the help viewer paints with: text by cell in an attribute, cleared rows, scrolling,
// clipping by other windows, and a viewer-like window made with the text kit's style words.
#include <cstddef>

#include "tests/toolkit/kit_fixture.h"

namespace {

// The viewer's document. The window procedure reads it at each paint, so the text on the screen
// can always be drawn again from here. SetUp fills it afresh and empties the two records below.
std::vector<std::string> lines;
std::vector<WPARAM> viewerCommands;

std::vector<WPARAM> viewerChars;

// Records characters and commands for the tests to compare. Escape ends a modal viewer with result
// 1. Painting is finished here, while the other messages go on to DefWindowProc even after they
// were recorded.
LRESULT ViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR) viewerChars.push_back(wParam);
  if (message == WM_CHAR && wParam == VK_ESCAPE) EndDialog(hwnd, 1);
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    for (std::size_t i = 0; i < lines.size(); ++i) PutCellText(hwnd, static_cast<int>(i), 0, lines[i].c_str(), 0x70);
    EndPaint(hwnd, &ps);
    return 0;
  }
  if (message == WM_COMMAND) viewerCommands.push_back(wParam);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class CellsTest : public KitTest {
 protected:
  HWND main = 0, view = 0;
  void SetUp() override {
    KitTest::SetUp();
    lines = {"first line", "second line", "third line"};
    viewerCommands.clear();
    viewerChars.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = ViewProc;
    wc.lpszClassName = "Help";
    ASSERT_TRUE(RegisterClass(&wc));
    main = MakeMain();
    view = CreateWindow("Help", "Help", 0x19361E00, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, main, 0, 0, nullptr);
    ASSERT_NE(view, 0);
  }
  // KitReset comes first because the tests leave windows of class "Help" open, and Windows does
  // not let a class go while windows use it.
  void TearDown() override {
    KitReset();
    UnregisterClass("Help", 0);
    KitTest::TearDown();
  }
  // Reads cells by client position: the point is turned into screen cells first, so the tests need
  // not know where the view or its frame lies.
  std::string ClientRow(int row, int from, int count) {
    POINT p{from, row};
    ClientToScreen(view, &p);
    return Cells(driver.Row(p.y), p.x, count);
  }
};

TEST_F(CellsTest, TheViewerStyleWordGivesAnOwnedWindowWithBothScrollBarsAndAMenu) {
  EXPECT_EQ(GetParent(view), main) << "owned by the asking window";
  DWORD style = GetWindowStyle(view);
  EXPECT_EQ(style & (WS_VSCROLL | WS_HSCROLL | WS_CAPTION), WS_VSCROLL | WS_HSCROLL | WS_CAPTION);
  HMENU popup = CreateMenu();
  AppendMenu(popup, MF_STRING, 110, "~Open help file...");
  HMENU bar = CreateMenu();
  AppendMenu(bar, MF_POPUP, popup, "~File");
  EXPECT_TRUE(SetMenu(view, bar));
  RECT client;
  GetClientRect(view, &client);
  EXPECT_EQ(client.bottom, 25 - 3) << "frame, menu bar and the lower edge";
  EXPECT_EQ(GetAverageCharWidth(), 1);
  // The view is owned by main, so destroying main alone must take it along.
  DestroyWindow(main);
  EXPECT_FALSE(IsWindow(view)) << "goes away with the main window";
}

TEST_F(CellsTest, TextByCellIsClippedAtTheLeftAndRowsClearToTheRightEdge) {
  EXPECT_EQ(ClientRow(1, 0, 11), "second line");
  // Starting at column -3 cuts off "abc", so "def" covers "sec" and "second line" becomes "defond
  // line".
  PutCellText(view, 1, -3, "abcdef", 0x1F);
  EXPECT_EQ(ClientRow(1, 0, 11), "defond line");
  POINT p{0, 1};
  ClientToScreen(view, &p);
  EXPECT_EQ(driver.Surface().At(p.x, p.y).attribute, 0x1F);
  // Clears from column 2 to the right edge. "de" stays, and the attribute is checked in the last
  // client column to show that the clearing reaches it.
  ClearCellRow(view, 1, 2, 0x07);
  EXPECT_EQ(ClientRow(1, 0, 11), "de         ");
  RECT client;
  GetClientRect(view, &client);
  POINT last{client.right - 1, 1};
  ClientToScreen(view, &last);
  EXPECT_EQ(driver.Surface().At(last.x, last.y).attribute, 0x07);
}

TEST_F(CellsTest, ScrollingMovesRowsAndUncoversTheWindowColour) {
  // Any waiting paint has to happen before the scroll; done later, it would put the unscrolled
  // lines back.
  UpdateWindow(view);
  ScrollWindow(view, 0, -1, nullptr, nullptr);
  EXPECT_EQ(ClientRow(0, 0, 11), "second line");
  EXPECT_EQ(ClientRow(1, 0, 10), "third line");
  RECT client;
  GetClientRect(view, &client);
  POINT bottom{0, client.bottom - 1};
  ClientToScreen(view, &bottom);
  EXPECT_EQ(driver.Surface().At(bottom.x, bottom.y).attribute, GetWindowAttribute(view));
  // Moves the already scrolled picture two columns to the right, so row 0 gains two blanks before
  // "second line".
  ScrollWindow(view, 2, 0, nullptr, nullptr);
  EXPECT_EQ(ClientRow(0, 0, 13), "  second line");
  // Scrolling moved only cells, not the contents of lines, so a full repaint brings "first line"
  // back to row 0.
  InvalidateRect(view, nullptr, TRUE);
  EXPECT_EQ(ClientRow(0, 0, 10), "first line") << "a repaint draws from the window's own state";
}

TEST_F(CellsTest, DrawingNeverShowsThroughAWindowOnTop) {
  // The four numbers are top, left, bottom and right, with the last ones included, so the box
  // covers columns 2 to 30. That is why 29 cells from column 2 must stay as they were and the X's
  // go on at column 31.
  HWND box = CreateDialogWindow(main, 2, 2, 6, 30, "Top", 255, 0, nullptr, 0);
  ShowWindow(box, SW_SHOW);
  UpdateWindow(box);
  POINT p{0, 3};
  ClientToScreen(view, &p);
  std::string before = Cells(driver.Row(p.y), 0, 40);
  PutCellText(view, 3, 0, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 0x4F);
  std::string after = Cells(driver.Surface().RowText(p.y), 0, 40);
  EXPECT_EQ(Cells(after, 1, 1), "X") << "the view's client starts after its frame";
  EXPECT_EQ(Cells(after, 2, 29), Cells(before, 2, 29)) << "the dialog's cells are untouched";
  EXPECT_EQ(Cells(after, 31, 9), "XXXXXXXXX");
  DestroyWindow(box);
}

TEST_F(CellsTest, OneRowButtonsOnTheLowerEdgeShowAndAnswerClicks) {
  RECT client;
  GetClientRect(view, &client);
  struct Button {
    const char* text;
    int id, column, width;
  };
  // The row client.bottom is the first one below the client area, so the buttons sit on the
  // window's lower edge.
  for (const Button& b : {Button{"~Next", 300, 2, 8}, Button{"~Prev", 301, 12, 8}, Button{"ESC=CANCEL", 2, 42, 12}})
    ASSERT_NE(CreateWindow("PushButton", b.text, 0x19000200, b.column, client.bottom, b.width, 1, view,
                           static_cast<HMENU>(b.id), 0, nullptr),
              0);
  POINT row{0, client.bottom};
  ClientToScreen(view, &row);
  std::string edge = driver.Row(row.y);
  EXPECT_EQ(Cells(edge, row.x + 2, 8), "[ Next ]");
  EXPECT_EQ(Cells(edge, row.x + 42, 12), "[ESC=CANCEL]");
  // Column 14 lies in "Prev", which covers 12 to 19, and column 45 in "ESC=CANCEL", which covers
  // 42 to 53.
  driver.Click(row.x + 14, row.y).Click(row.x + 45, row.y);
  driver.RunUntilIdle();
  EXPECT_EQ(viewerCommands, (std::vector<WPARAM>{301, 2}));
}

TEST_F(CellsTest, AViewerInDialogFormGetsItsOwnKeysAndOpensItsMenu) {
  // Rows 3 to 22 and columns 1 to 70 both include their ends, which gives the height of 20 and
  // width of 70 checked below.
  HWND modal = CreateDialogWindowOfClass("Help", main, 3, 1, 22, 70, "Help", 255, 0x19361C00, nullptr, 0);
  ASSERT_NE(modal, 0);
  EXPECT_TRUE(IsDialogWindow(modal));
  RECT r;
  GetWindowRect(modal, &r);
  EXPECT_EQ(r.right - r.left, 70);
  EXPECT_EQ(r.bottom - r.top, 20);
  HMENU popup = CreateMenu();
  AppendMenu(popup, MF_STRING, 999, "E~xit");
  HMENU bar = CreateMenu();
  AppendMenu(bar, MF_POPUP, popup, "~File");
  SetMenu(modal, bar);
  CreateWindow("PushButton", "~Next", 0x19000200, 2, 17, 8, 1, modal, 300, 0, nullptr);
  // Tab, Enter and "n" go to the viewer itself. After F10 the letters "f" and "x" belong to the
  // menu: they open File and choose Exit, which arrives as command 999 and not as characters.
  // Escape then ends the modal loop through ViewProc.
  driver.Key(VK_TAB).Key(VK_RETURN).Type("n").Key(CurrentBuild().keys.f10).Type("fx").Key(VK_ESCAPE);
  EXPECT_EQ(RunDialogWindow(modal), 1);
  EXPECT_EQ(viewerChars, (std::vector<WPARAM>{VK_TAB, VK_RETURN, 'n', VK_ESCAPE}))
      << "no dialog-manager keys: Tab, Enter and the button's hot key reach the window";
  EXPECT_EQ(viewerCommands, (std::vector<WPARAM>{999}));
  EXPECT_FALSE(IsWindow(modal));
}

}  // namespace
