// Random keys, characters and clicks through a main window, its menu, dialogs and message boxes:
// whatever the user does, the kit neither crashes nor loses its way out of its modal loops.
#include <cstddef>
#include <cstdint>

#include "toolkit/core/kit.h"
#include "toolkit/testing/headless.h"

// Turns each input into key, letter, Alt, click and drag events and hands them to a headless
// driver before the message loop starts. The loop serves a main window whose commands open a
// dialog, ask to exit or destroy the window, and the dialog can open a message box or a further
// dialog. A run ends once GetMessage returns zero.
extern const ResourceSet SampleResources;

namespace {

// INNER runs on this same procedure, so the set-up and closing commands below apply to it too.
BOOL DialogProc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    SendDlgItemMessage(dlg, 130, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
    SendDlgItemMessage(dlg, 130, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two"));
    SendDlgItemMessage(dlg, 120, EM_LIMITTEXT, 5, 0);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  // 1 and 2 are IDOK and IDCANCEL; either becomes the dialog's result.
  if (wParam == 1 || wParam == 2) EndDialog(dlg, wParam);
  else if (wParam == 108) MessageBox(dlg, "Help?", nullptr, MB_OKCANCEL | MB_ICONINFORMATION);
  else if (wParam == 110) DialogBox(0, "INNER", dlg, DialogProc);
  return TRUE;
}

LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    if (wParam == 1100) DialogBox(0, "SAMPLE", hwnd, DialogProc);
    else if (wParam == 1400 && MessageBox(hwnd, "Exit?", "Exit", CurrentBuild().mbYesNo) == IDYES)
      PostMessage(hwnd, WM_QUIT, 0, 0);
    else if (wParam == 1050) DestroyWindow(hwnd);
    return 0;
  }
  // Ends the message loop after command 1050 destroys the window.
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void Script(HeadlessDriver& d, const std::uint8_t* data, std::size_t size) {
  const BuildKeys& k = CurrentBuild().keys;
  const WPARAM keys[] = {VK_TAB, k.shiftTab, k.up, k.down, k.left, k.right, VK_RETURN, VK_ESCAPE, VK_SPACE,
                         VK_BACK, k.del, k.home, k.end, k.insert, k.f1, k.f10, k.pageUp, k.pageDown};
  // Two bytes make one event, a kind and a value. An odd last byte is ignored, and the limit of
  // 400 bytes means at most 200 events.
  for (std::size_t i = 0; i + 1 < size && i < 400; i += 2) {
    std::uint8_t kind = data[i] % 6, v = data[i + 1];
    switch (kind) {
      case 0: d.Key(keys[v % (sizeof keys / sizeof keys[0])]); break;
      case 1: d.Key(static_cast<WPARAM>('a' + v % 26)); break;
      case 2: d.Alt(static_cast<char>('a' + v % 26)); break;
      // One byte gives both coordinates, kept within 80 columns and 25 rows: 200 clicks column 40,
      // row 66 % 25 = 16.
      case 3: d.Click(v % 80, (v / 3) % 25); break;
      case 4: d.DoubleClick(v % 80, (v / 3) % 25); break;
      default: d.Drag(v % 80, (v / 3) % 25, (v / 7) % 80, (v / 11) % 25); break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HeadlessDriver driver;
  driver.SetFailOnStarve(false);
  SetResourceSet(&SampleResources);
  WNDCLASS wc{};
  wc.lpfnWndProc = MainProc;
  wc.lpszMenuName = "SAMPLE";
  wc.lpszClassName = "FuzzMain";
  RegisterClass(&wc);
  HWND main = CreateWindow("FuzzMain", "Fuzz", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0, 0, 0,
                           nullptr);
  ShowWindow(main, SW_SHOWNORMAL);
  Script(driver, data, size);
  MSG m;
  while (GetMessage(&m, 0, 0, 0)) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  driver.Screen();
  KitReset();
  // The fuzzer calls this function repeatedly in one process, and each run registers the class
  // anew.
  UnregisterClass("FuzzMain", 0);
  return 0;
}
