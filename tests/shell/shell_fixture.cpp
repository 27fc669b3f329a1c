/*
 * Plays scripted input through ShellMain and reads back what the menus, dialogs and boxes show.
 * SetUp resets the process-wide shell and help state after RunFixture's own set-up, then installs
 * the box sink that the tests rely on. Steps and answers are queued first and RunShell plays them;
 * the menu and dialog readers query live windows, so they belong inside a step.
 */
#include "tests/shell/shell_fixture.h"

#include "base/resource_ids.h"
#include "settings/control_writer.h"
#include "settings/option_set.h"
#include "shell/dos_build.h"
#include "shell/help_dispatch.h"
#include "shell/shell_main.h"
#include "shell/shell_state.h"

using namespace shell;

std::deque<int> ShellTest::answers_;

namespace {

// CheckedItems reports in this order, and tests compare whole vectors, so expected lists must
// follow it too.
constexpr UINT kCheckedCommands[] = {IDM_PARSING_CPP, IDM_PARSING_NONANSI, IDM_PARSING_UNIX, IDM_PARSING_VERBOSE, IDM_PARSING_DEFINE, IDM_MESSAGES_DISPLAY, IDM_MESSAGES_BEEPS, IDM_MESSAGES_COLOR,
                                     IDM_MESSAGES_NOTICES, IDM_REPORTS_FUNCTIONS, IDM_REPORTS_COMMENTS, IDM_REPORTS_LIST, IDM_REPORTS_METRICS, IDM_REPORTS_REFERENCES, IDM_REPORTS_CLASS_TREE};

}  // namespace

void ShellTest::SetUp() {
  RunFixture::SetUp();
  SetShellBuild(DosShellBuild);
  SetHelpEngine(nullptr);
  ClearRecordedHelpCalls();
  ResetHelpDispatch();
  Shell() = ShellState{};
  answers_.clear();
  // Each box takes the oldest queued answer, and an empty queue means IDOK. A null caption is
  // replaced because a std::string cannot be built from a null pointer.
  SetMessageBoxSink([](HWND, const char* text, const char* caption, UINT style) {
    boxes_.push_back({text, caption != nullptr ? caption : "(null)", style});
    if (answers_.empty()) return IDOK;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  });
}

void ShellTest::TearDown() {
  SetHelpEngine(nullptr);
  ClearRecordedHelpCalls();
  RunFixture::TearDown();
}

int ShellTest::RunShell(const char* commandLine) { return ShellMain(0, 0, commandLine, SW_SHOWNORMAL); }

void ShellTest::CloseMain() {
  driver.Then([] { PostMessage(Shell().mainWindow, WM_CLOSE, 0, 0); });
}

void ShellTest::Menu(char title, char item) {
  driver.Alt(title);
  driver.Key(static_cast<WPARAM>(item));
}

// Fill optionSet before the call. The reset afterwards means that settings seen later must have
// come from loading the file.
void ShellTest::WriteSettingsAs(const char* name) {
  settings::optionSet.saveName = name;
  settings::SaveControlFile(0);
  settings::ResetOptions();
}

bool ShellTest::Checked(UINT command) {
  const UINT state = GetMenuState(GetMenu(Shell().mainWindow), command, MF_BYCOMMAND);
  // An unknown command yields -1, which has all bits set and would pass the 0x100 test.
  return state != static_cast<UINT>(-1) && (state & 0x100) != 0;
}

std::vector<UINT> ShellTest::CheckedItems() {
  std::vector<UINT> checked;
  for (const UINT command : kCheckedCommands) {
    if (Checked(command)) checked.push_back(command);
  }
  return checked;
}

std::string ShellTest::ItemText(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

std::vector<std::string> ShellTest::ListItems(HWND dialog, int id) {
  std::vector<std::string> items;
  const LRESULT count = SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[256] = {};
    SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

HWND ShellTest::TopDialog() {
  const HWND active = GetActiveWindow();
  return active != Shell().mainWindow && IsDialogWindow(active) ? active : 0;
}
