/*
 * Runs each test over the sample resources and gives it a main window that records chosen
 * messages. SetUp empties the record, MainProc adds to it, and SeenOf picks out one kind in order
 * of arrival. The record is static because a window procedure has no test object to reach.
 */
#include "tests/toolkit/kit_fixture.h"

#include <cstddef>

std::vector<Seen> KitTest::seen;

void KitTest::SetUp() {
  seen.clear();
  SetResourceSet(&SampleResources);
}

// The reset comes before UnregisterClass, which fails while a window of the class exists.
// Unregistering lets MakeMain register the same name in the next test.
void KitTest::TearDown() {
  KitReset();
  UnregisterClass("SampleMain", 0);
  SetResourceSet(nullptr);
}

LRESULT KitTest::MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MENUSELECT:
    case WM_ENTERIDLE:
    case WM_COMMAND:
    case WM_INITMENUPOPUP:
    case WM_SIZE:
    case WM_CREATE:
    case WM_DESTROY:
    case WM_KEYDOWN:
      seen.push_back({hwnd, message, wParam, lParam, GetKeyState(CurrentBuild().keys.f1) < 0});
      break;
    default: break;
  }
  // As the shell does: F1 while a menu is open chooses the highlighted item with a posted Enter.
  if (message == WM_ENTERIDLE && wParam == MSGF_MENU && GetKeyState(CurrentBuild().keys.f1) < 0)
    PostMessage(hwnd, WM_KEYDOWN, VK_RETURN, 0);
  // These three stop here; the other recorded messages still get their default handling.
  if (message == WM_COMMAND || message == WM_MENUSELECT || message == WM_ENTERIDLE) return 0;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND KitTest::MakeMain() {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MainProc;
  wc.hbrBackground = CreateSolidBrush(RGB(128, 128, 128));
  wc.lpszMenuName = "SAMPLE";
  wc.lpszClassName = "SampleMain";
  EXPECT_TRUE(RegisterClass(&wc));
  HWND main = CreateWindow("SampleMain", "Sample main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0, 0,
                           0, nullptr);
  EXPECT_NE(main, 0);
  ShowWindow(main, SW_SHOWNORMAL);
  SetFocus(main);
  return main;
}

std::vector<Seen> KitTest::SeenOf(UINT message) const {
  std::vector<Seen> out;
  for (const Seen& s : seen)
    if (s.message == message) out.push_back(s);
  return out;
}

POINT ItemCell(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  return {r.left, r.top};
}

std::string Cells(const std::string& row, int from, int count) {
  std::string out;
  int cell = 0;
  for (std::size_t i = 0; i < row.size();) {
    unsigned char c = static_cast<unsigned char>(row[i]);
    // The lead byte gives the length of the UTF-8 sequence: 0xE2 starts three bytes. Each sequence
    // counts as one cell, so Cells("aéb", 1, 1) is "é".
    std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (cell >= from && cell < from + count) out += row.substr(i, len);
    ++cell;
    i += len;
  }
  return out;
}
