// The kit on a terminal: a main window with a menu bar; 'd' or File, Reports opens a dialog of
// ten controls, 'q' or File, Exit ends. Used by the byte benchmark and the tmux test.
#include <algorithm>
#include <cstdio>

#include "toolkit/core/kit.h"
#include "toolkit/text/terminal_driver.h"
#include "toolkit/text/text_surface.h"

using namespace text;

// Declared outside the unnamed namespace, which would give it internal linkage and cut it off from
// its definition.
extern const ResourceSet KitDemoResources;

namespace {

// Returns TRUE for the messages it handles. Command 1 ends the dialog with result 1, command 2
// with 0; MainProc ignores the result.
BOOL ReportsProc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    CheckDlgButton(dlg, 101, 1);
    CheckDlgButton(dlg, 103, 1);
    CheckDlgButton(dlg, 106, 1);
    return TRUE;
  }
  if (message == WM_COMMAND && (wParam == 1 || wParam == 2)) {
    EndDialog(dlg, wParam == 1);
    return TRUE;
  }
  return FALSE;
}

// The keys post the same command numbers that WM_COMMAND handles, so there is one path for each
// action. Command 999 destroys the window, WM_DESTROY posts the quit message, and that ends the
// loop in main.
LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
      if (wParam == 'd') PostMessage(hwnd, WM_COMMAND, 200, 0);
      if (wParam == 'q') PostMessage(hwnd, WM_COMMAND, 999, 0);
      return 0;
    case WM_COMMAND:
      if (wParam == 200) DialogBox(0, "REPORTS", hwnd, ReportsProc);
      if (wParam == 999) DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int main() {
  TerminalScreen screen;
  if (!screen.Start()) {
    std::fprintf(stderr, "kit_terminal_demo: the terminal cannot be used\n");
    return 1;
  }
  // Never smaller than 80 by 25: a terminal of 120 by 20 gets a surface of 120 by 25.
  TextSurface surface(std::max(screen.Cols(), 80), std::max(screen.Rows(), 25));
  AttachSurface(&surface);
  TerminalDriver driver(screen, surface);
  SetResourceSet(&KitDemoResources);

  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MainProc;
  wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 128));
  wc.lpszMenuName = "DEMO";
  wc.lpszClassName = "KitDemo";
  if (!RegisterClass(&wc)) return 255;
  HWND main = CreateWindow("KitDemo", "VANTO", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0, 0, 0, nullptr);
  if (main == 0) return 2;
  ShowWindow(main, SW_SHOWNORMAL);
  SetFocus(main);
  MSG m;
  while (GetMessage(&m, 0, 0, 0)) {
    // Turns key messages into the WM_CHAR that MainProc waits for; without it 'd' and 'q' would do
    // nothing.
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  // Detached while the surface still exists, since it is a local that ends with main.
  AttachSurface(nullptr);
  screen.Stop();
  return 0;
}
