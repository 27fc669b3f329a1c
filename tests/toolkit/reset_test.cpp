// KitReset: whatever a session leaves behind (a menu still open, a thumb drag under way, menus,
// brushes and icons loaded and never given back, windows and classes) is gone, and the next
// session runs exactly as a fresh one does.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/toolkit/sample_resources.h"
#include "toolkit/core/driver.h"
#include "toolkit/core/kit.h"
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/menu.h"
#include "toolkit/testing/headless.h"

namespace {

using Message = std::tuple<HWND, UINT, WPARAM, LPARAM>;

struct Trace {
  std::vector<unsigned long> handles;  // windows, menus, brushes and icons, as they were made
  std::vector<Message> messages;       // what the windows were sent
  std::vector<std::string> screen;
  HWND focus, capture, tracked;
  int beeps;
  bool operator==(const Trace&) const = default;
};

std::vector<Message>* messages = nullptr;

LRESULT Recording(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  messages->push_back({hwnd, message, wParam, lParam});
  if (message == WM_COMMAND || message == WM_MENUSELECT || message == WM_ENTERIDLE) return 0;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// One session from a fresh driver: it tracks the menu until the input runs out and ends with a
// thumb held down.
Trace Session() {
  Trace t{};
  messages = &t.messages;
  SetResourceSet(&SampleResources);
  HeadlessDriver driver(60, 20);
  driver.SetFailOnStarve(false);
  WNDCLASS wc{};
  wc.lpfnWndProc = Recording;
  wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 128));
  wc.lpszMenuName = "SAMPLE";
  wc.lpszClassName = "ResetMain";
  EXPECT_TRUE(RegisterClass(&wc));
  HBRUSH classBrush = wc.hbrBackground;
  wc.hbrBackground = 0;
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = "ResetScrolled";
  EXPECT_TRUE(RegisterClass(&wc));
  HWND main = CreateWindow("ResetMain", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 50, 16, 0, 0, 0, nullptr);
  HWND view = CreateWindow("ResetScrolled", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 20, 10, main, 1, 0, nullptr);
  SetScrollRange(view, SB_VERT, 0, 100, FALSE);
  SetFocus(main);
  HMENU loaded = LoadMenu(0, "SAMPLE");
  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
  HICON icon = LoadIcon(0, "VANTO");
  t.handles = {main, view, GetMenu(main), loaded, brush, icon, classBrush};
  RECT r;
  GetWindowRect(view, &r);
  driver.Then([&] { KitMouse(WM_LBUTTONDOWN, r.right - 1, r.top + 1); });
  driver.Then([&] { KitMouse(WM_MOUSEMOVE, r.right - 1, r.top + 4); });
  driver.Key(CurrentBuild().keys.f10).Key(CurrentBuild().keys.right).Key(CurrentBuild().keys.down);
  driver.RunUntilIdle();
  t.screen = driver.Screen();
  t.focus = GetFocus();
  t.capture = GetCapture();
  t.tracked = CurrentMenuTrack().owner;
  t.beeps = driver.Beeps();
  return t;  // the driver goes, and with it the session (KitReset)
}

TEST(KitResetTest, ASessionAfterOneLeftHalfWayRunsAsTheFirst) {
  Trace first = Session();
  ASSERT_FALSE(first.messages.empty());
  EXPECT_NE(first.capture, 0) << "the first session ends with the thumb still held";
  Trace second = Session();
  EXPECT_EQ(second.handles, first.handles) << "windows, menus, brushes and icons are numbered afresh";
  EXPECT_EQ(second.messages, first.messages);
  EXPECT_EQ(second.screen, first.screen);
  EXPECT_EQ(second.focus, first.focus);
  EXPECT_EQ(second.capture, first.capture);
  EXPECT_EQ(second.tracked, first.tracked);
  EXPECT_EQ(second.beeps, first.beeps);
  messages = nullptr;
  SetResourceSet(nullptr);
}

}  // namespace
