// Tab and Shift+Tab in every dialog template of both builds: every enabled tab stop once, in
// template order, a radio group's tab stop standing for whichever of its buttons is checked.
#include <cstddef>
#include <string>
#include <vector>

#include "base/resource_ids.h"
#include "dialogs/settings_dialogs.h"
#include "tests/dialogs/dialog_cases.h"
#include "tests/dialogs/dialog_fixture.h"
#include "toolkit/core/resource.h"

extern const ResourceSet VANTOdosResources;
extern const ResourceSet VANTOwinResources;

namespace {

BOOL PlainProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

// The settings dialogs run their own procedure (it enables and checks controls); the others a
// procedure that only opens them.
DLGPROC ProcOf(const char* templateName) {
  for (const DialogCase& c : DialogCases())
    if (std::string(c.templateName) == templateName) return c.proc;
  return PlainProc;
}

bool IsRadio(HWND h) { return (SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0; }

// The stops a user meets, from the dialog as it stands: enabled visible tab-stop controls that
// are not labels, in template order; a tab-stop radio button stands for the checked button of its
// group (itself when none is checked).
std::vector<int> ExpectedStops(HWND dlg) {
  std::vector<int> stops;
  std::vector<HWND> children;
  for (HWND c = GetWindow(dlg, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const HWND c = children[i];
    const DWORD style = GetWindowStyle(c);
    if ((style & WS_TABSTOP) == 0 || (style & WS_VISIBLE) == 0 || !IsWindowEnabled(c)) continue;
    if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) continue;
    HWND stop = c;
    if (IsRadio(c)) {
      std::size_t first = i;
      while (first > 0 && (GetWindowStyle(children[first]) & WS_GROUP) == 0) --first;
      for (std::size_t j = first; j < children.size() && (j == first || (GetWindowStyle(children[j]) & WS_GROUP) == 0);
           ++j)
        if (IsRadio(children[j]) && IsDlgButtonChecked(dlg, GetDlgCtrlID(children[j]))) stop = children[j];
    }
    const int id = GetDlgCtrlID(stop);
    bool seen = false;
    for (int s : stops) seen = seen || s == id;
    if (!seen) stops.push_back(id);
  }
  return stops;
}

int FocusedId(HWND dlg) {
  for (HWND f = GetFocus(); f != 0; f = GetParent(f))
    if (GetParent(f) == dlg) return GetDlgCtrlID(f);
  return 0;
}

class TabOrderTest : public DialogTest, public ::testing::WithParamInterface<Build> {
 protected:
  void PressShiftTab() {
    const BuildKeys& k = CurrentBuild().keys;
    if (k.shiftTab != 0) driver->Key(k.shiftTab);
    else driver->Chord(k.shift, VK_TAB);
  }
  // Runs the template from its first stop: the ids Tab reaches (more than a round), then those
  // Shift+Tab reaches going back; `expected` gets the dialog's own stops.
  void Walk(const char* name, std::vector<int>& expected, std::vector<int>& forward, std::vector<int>& back) {
    const int presses = 40;
    Then([&] {
      expected = ExpectedStops(Dialog());
      if (!expected.empty()) SetFocus(GetDlgItem(Dialog(), expected[0]));
    });
    for (int i = 0; i < presses; ++i) {
      Press(VK_TAB);
      Then([&] { forward.push_back(FocusedId(Dialog())); });
    }
    for (int i = 0; i < presses; ++i) {
      PressShiftTab();
      Then([&] { back.push_back(FocusedId(Dialog())); });
    }
    Then([] { EndDialog(Dialog(), 2); });
    Run(name, ProcOf(name));
  }
};

TEST_P(TabOrderTest, TabAndShiftTabStopAtEveryEnabledTabStopInTemplateOrder) {
  Begin(GetParam());
  const ResourceSet& set = build == Build::Dos ? VANTOdosResources : VANTOwinResources;
  ASSERT_GT(set.dialogCount, 20);
  for (int t = 0; t < set.dialogCount; ++t) {
    const char* name = set.dialogs[t].name;
    SCOPED_TRACE(name);
    std::vector<int> expected, forward, back;
    Walk(name, expected, forward, back);
    if (expected.empty()) continue;  // nothing to Tab to (the desktop About box)
    const std::size_t n = expected.size();
    for (std::size_t i = 0; i < forward.size(); ++i)
      ASSERT_EQ(forward[i], expected[(i + 1) % n]) << "Tab number " << i + 1;
    // Shift+Tab walks back from where the Tabs ended.
    const std::size_t end = forward.size() % n;
    for (std::size_t i = 0; i < back.size(); ++i)
      ASSERT_EQ(back[i], expected[(end + n * back.size() - i - 1) % n]) << "Shift+Tab number " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, TabOrderTest, ::testing::Values(Build::Dos, Build::Win),
                         [](const auto& info) { return std::string(BuildName(info.param)); });

// The case a user met: with the last radio button checked, Tab reaches the check boxes that
// stand inside the radio group before it.
TEST_F(DialogTest, ReformatTabsThroughTheCheckBoxesInsideTheCommentGroup) {
  for (Build b : {Build::Dos, Build::Win}) {
    SCOPED_TRACE(BuildName(b));
    Begin(b);
    settings::optionSet.actionDiagrams = 1;
    settings::optionSet.inlineCommentMode = IDC_REFORMAT_COMMENTS_ALIGNED;
    std::vector<int> reached;
    Then([&] { SetFocus(GetDlgItem(Dialog(), IDC_REFORMAT_ACTION_DIAGRAMS)); });
    for (int i = 0; i < 12; ++i) {
      Press(VK_TAB);
      Then([&] { reached.push_back(FocusedId(Dialog())); });
    }
    Then([] { EndDialog(Dialog(), 2); });
    Run("REFORMAT", dialogs::REFORMATMSGPROC);
    const std::vector<int> order{IDC_REFORMAT_FALSE_PREPROCESSOR, IDC_REFORMAT_SPLIT_STATEMENTS, IDC_REFORMAT_COMMENTS_ALIGNED,
                                 IDC_REFORMAT_SINGLE_RIGHT, IDC_REFORMAT_ALL_RIGHT, IDC_REFORMAT_START_COLUMN,
                                 IDC_REFORMAT_END_COLUMN, IDOK, IDCANCEL, IDC_REFORMAT_HELP,
                                 IDC_REFORMAT_ACTION_COMMENTS, IDC_REFORMAT_ACTION_DIAGRAMS};
    EXPECT_EQ(reached, order);
    TearDown();
  }
}

}  // namespace
