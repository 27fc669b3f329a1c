// The desktop build's own values in the shell: the exit box, the check flag, the hook, the title.
#include <string>
#include <vector>

#include "base/resource_ids.h"
#include "shell/shell_main.h"
#include "shell/shell_state.h"
#include "shell/win_build.h"
#include "tests/vantowin/render_fixture.h"
#include "toolkit/core/kit.h"
#include "toolkit/core/message_box.h"

using namespace shell;

namespace {

struct Box {
  std::string text, caption;
  UINT style;
};
std::vector<Box> boxes;
// Taken from the front, one for each box. When none are left the answer is IDOK.
std::vector<int> answers;

int RecordBox(HWND, const char* text, const char* caption, UINT style) {
  boxes.push_back({text ? text : "", caption ? caption : "", style});
  int answer = answers.empty() ? IDOK : answers.front();
  if (!answers.empty()) answers.erase(answers.begin());
  return answer;
}

TEST(DesktopColumns, ExitAsksWithYesNoAndTheStopIconAndChecksUseFlagEight) {
  pixel::PixelSurface surface;
  if (!surface.Load()) GTEST_SKIP() << "no font";
  // A class name can be registered only once, so one left behind by an earlier test has to go
  // first.
  UnregisterClass("VANTOwin", 0);
  HeadlessDriver driver(&surface, PixelKitBuild);
  SetShellBuild(WinShellBuild);
  boxes.clear();
  answers = {IDNO, IDYES};
  // The old sink is put back straight after ShellMain, before an ASSERT could leave the test.
  MessageBoxSink before = SetMessageBoxSink(RecordBox);
  std::string title;
  UINT nonAnsi = 0, cpp = 0;
  bool runningAfterNo = false;
  // Accepts the start-up About box; the steps after it find the main window open.
  driver.Key(VK_RETURN);
  // The steps are queued now and run inside ShellMain. They copy what they see into locals,
  // because the window is gone when ShellMain returns.
  driver.Then([&] {
    char text[80] = {};
    GetWindowText(Shell().mainWindow, text, sizeof text);
    title = text;
    nonAnsi = GetMenuState(GetMenu(Shell().mainWindow), 2100, MF_BYCOMMAND);
    cpp = GetMenuState(GetMenu(Shell().mainWindow), 2050, MF_BYCOMMAND);
    PostMessage(Shell().mainWindow, WM_COMMAND, IDM_FILE_EXIT, 0);
  });
  driver.Then([&] {
    // The first answer was No, so the window must still be there to be asked again.
    runningAfterNo = IsWindowVisible(Shell().mainWindow) != 0;
    PostMessage(Shell().mainWindow, WM_COMMAND, IDM_FILE_EXIT, 0);
  });
  int status = ShellMain(0, 0, "", SW_SHOWNORMAL);
  SetMessageBoxSink(before);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(title, "VANTOwin  ( Windows based HELP for TALVO )");
  EXPECT_EQ(nonAnsi & 8u, 8u) << "checked with the desktop flag";
  EXPECT_EQ(nonAnsi & 0x100u, 0u);
  EXPECT_EQ(cpp & 8u, 0u);
  EXPECT_TRUE(runningAfterNo);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Are you sure you wish to exit this application?");
  EXPECT_EQ(boxes[0].caption, "Exit");
  // MB_YESNO is 4 and MB_ICONHAND is 0x10.
  EXPECT_EQ(boxes[0].style, 0x14u);
}

}  // namespace
