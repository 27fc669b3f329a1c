/*
 * Runs each test against a fresh main window and reads the viewer back from the headless screen.
 * SetUp redirects message boxes into `boxes` and points both HELPFILES and the working directory
 * at the fixtures. Help and the key methods then run the driver until idle, so that the row
 * readers see a finished screen.
 */
#include "tests/helpview_viewer/viewer_fixture.h"

#include <cstdlib>
#include <unistd.h>

std::vector<Box> ViewerTest::boxes;

int ViewerTest::RecordBox(HWND, const char* text, const char* caption, UINT style) {
  boxes.push_back({text != nullptr ? text : "", caption != nullptr ? caption : "(none)", style});
  return IDOK;
}

void ViewerTest::SetUp() {
  boxes.clear();
  SetMessageBoxSink(RecordBox);
  setenv("HELPFILES", VIEWER_FIXTURES, 1);
  ASSERT_EQ(chdir(VIEWER_FIXTURES), 0);
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "ViewerTestMain";
  RegisterClass(&wc);
  main = CreateWindow("ViewerTestMain", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 80, 25, 0, 0, 0, nullptr);
  ASSERT_NE(main, 0);
  SetFocus(main);
}

void ViewerTest::TearDown() {
  if (IsWindow(main)) DestroyWindow(main);
  EXPECT_EQ(Viewer(), 0) << "the viewer outlived its main window";
  // Comes after the check above, which reads the window from this same state; resetting first
  // would make that check pass whatever happened.
  helpview::Viewer() = helpview::ViewerState{};
  SetMessageBoxSink(nullptr);
}

int ViewerTest::Help(UINT command, LPARAM datum) {
  int r = helpview::ShowHelp(main, file.c_str(), command, datum);
  driver.RunUntilIdle();
  return r;
}

int ViewerTest::Rows() {
  RECT r{};
  GetClientRect(Viewer(), &r);
  return r.bottom;
}

static POINT TextOrigin(HWND viewer) {
  POINT p{0, 0};
  ClientToScreen(viewer, &p);
  return p;
}

std::string ViewerTest::TextRow(int row) {
  POINT o = TextOrigin(Viewer());
  RECT r{};
  GetClientRect(Viewer(), &r);
  return Cells(driver.Row(o.y + row), o.x, r.right);
}

std::string ViewerTest::TextAttributes(int row) {
  POINT o = TextOrigin(Viewer());
  RECT r{};
  GetClientRect(Viewer(), &r);
  // Attributes hold two hex digits a cell, so offsets and widths double: 78 columns are 156
  // characters.
  return driver.Attributes(o.y + row).substr(static_cast<std::size_t>(2 * o.x), static_cast<std::size_t>(2 * r.right));
}

POINT ViewerTest::InText(const std::string& text) {
  if (Viewer() == 0) return {-1, -1};
  for (int row = 0; row < Rows(); ++row) {
    std::size_t at = TextRow(row).find(text);
    if (at != std::string::npos) return {static_cast<int>(at), row};
  }
  return {-1, -1};
}

void ViewerTest::SetTextRows(int rows) {
  RECT w{}, c{};
  GetWindowRect(Viewer(), &w);
  GetClientRect(Viewer(), &c);
  // Window height less client height is the frame and buttons, which stay: 25 high with 20 rows,
  // asked for 10, becomes 15.
  MoveWindow(Viewer(), w.left, w.top, w.right - w.left, (w.bottom - w.top) - c.bottom + rows, TRUE);
  driver.RunUntilIdle();
}

void ViewerTest::Press(WPARAM key) {
  driver.Key(key);
  driver.RunUntilIdle();
}

void ViewerTest::PressChar(int character) {
  driver.Char(character);
  driver.RunUntilIdle();
}

std::string Cells(const std::string& row, int from, int count) {
  std::string out;
  int cell = 0;
  for (std::size_t i = 0; i < row.size();) {
    std::size_t n = 1;
    unsigned char c = static_cast<unsigned char>(row[i]);
    // The lead byte gives the length of a UTF-8 character, and each character counts as one cell:
    // 0xC3 starts two bytes but advances `cell` by one.
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    if (cell >= from && cell < from + count) out += row.substr(i, n);
    i += n;
    ++cell;
  }
  return out;
}
