/*
 * Sets up a headless screen, one build's resources and a main window, so that a modal dialog can
 * run inside a test. The mouse and key helpers only queue script steps in the driver; the steps
 * play once Run opens the dialog, so a test must queue everything, including the step that closes
 * it, before calling Run.
 */
#include "tests/dialogs/dialog_fixture.h"

#include "shell/help_entry.h"
#include "shell/shell_state.h"

using namespace shell;

extern const ResourceSet VANTOdosResources;
extern const ResourceSet VANTOwinResources;

namespace {

LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

const char* BuildName(Build build) { return build == Build::Dos ? "Dos" : "Win"; }

const char* HelpFileOf(Build build) { return build == Build::Dos ? "VANTOdos.hlp" : "VANTOwin.hlp"; }

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void DialogTest::Begin(Build b) {
  build = b;
  if (b == Build::Dos) {
    driver.emplace(80, 25);
    SetResourceSet(&VANTOdosResources);
  } else {
    driver.emplace(400, 260);
    SetBuild(PixelKitBuild);
    SetResourceSet(&VANTOwinResources);
  }
  // Clears what an earlier test left in the global settings and the help call record.
  settings::ResetOptions();
  ClearRecordedHelpCalls();
  SetHelpEngine(nullptr);

  WNDCLASS wc{};
  wc.lpfnWndProc = MainProc;
  wc.lpszClassName = "DialogTestMain";
  ASSERT_TRUE(RegisterClass(&wc));
  mainWindow = CreateWindow("DialogTestMain", "main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0, 0,
                            0, nullptr);
  ASSERT_NE(mainWindow, 0);
  ShowWindow(mainWindow, SW_SHOWNORMAL);
  SetFocus(mainWindow);
  Shell().mainWindow = mainWindow;
  Shell().helpFileName.Assign(HelpFileOf(b));
}

void DialogTest::TearDown() {
  Shell().mainWindow = 0;
  Shell().helpFileName.Clear();
  // The driver is empty if Begin never ran, and then there is no window or class to remove.
  if (driver) {
    if (IsWindow(mainWindow)) DestroyWindow(mainWindow);
    UnregisterClass("DialogTestMain", 0);
    SetResourceSet(nullptr);
    driver.reset();
  }
  settings::ResetOptions();
}

int DialogTest::Run(const char* templateName, DLGPROC proc) { return DialogBox(0, templateName, mainWindow, proc); }

RECT DialogTest::RectOf(int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(Dialog(), id), &r);
  return r;
}

std::string DialogTest::TextOf(int id) {
  char text[128] = {};
  GetDlgItemText(Dialog(), id, text, sizeof text);
  return text;
}

void DialogTest::Click(int id) {
  // The control is looked up when the step plays, as the dialog does not exist yet while queuing.
  driver->Then([id] {
    HWND item = GetDlgItem(Dialog(), id);
    ASSERT_NE(item, 0) << "no control " << id;
    RECT r{};
    GetWindowRect(item, &r);
    int x = r.left + (r.right - r.left) / 2;
    int y = r.top + (r.bottom - r.top) / 2;
    KitMouse(WM_LBUTTONDOWN, x, y);
    KitMouse(WM_LBUTTONUP, x, y);
  });
}

void DialogTest::Retype(int id, const char* text) {
  Click(id);
  driver->Key(CurrentBuild().keys.end);
  // Extra backspaces in an empty field do nothing, but a text longer than 45 characters would
  // leave its beginning behind.
  for (int i = 0; i < 45; ++i) driver->Key(VK_BACK);
  driver->Type(text);
}

void DialogTest::Press(WPARAM key) { driver->Key(key); }

void DialogTest::Then(std::function<void()> action) { driver->Then(std::move(action)); }
