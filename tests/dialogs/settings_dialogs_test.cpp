// Every settings dialog in both builds' templates: what it shows, what OK stores, that Cancel and
// closing store nothing, and that its Help button and F1 make the same help call.
#include <cstddef>
#include <set>
#include <tuple>

#include "dialogs/help_request.h"
#include "shell/help_entry.h"
#include "tests/dialogs/dialog_cases.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/dialogs/option_diff.h"

using namespace settings;

namespace {

class SettingsDialogTest : public DialogTest, public ::testing::WithParamInterface<std::tuple<std::size_t, Build>> {
 protected:
  // The order matters: Begin resets the settings, so the case must be prepared after it, and the
  // copy taken last is the state that Cancel has to preserve.
  void SetUp() override {
    Begin(std::get<1>(GetParam()));
    c = &DialogCases()[std::get<0>(GetParam())];
    c->prepare(optionSet);
    prepared = optionSet;
  }

  void ExpectShown() {
    // Queued before the user steps, so it sees the dialog as first opened. EXPECT lets the
    // remaining controls be checked after a mismatch.
    Then([this] {
      for (const Shown& s : c->shown) {
        if (s.text != nullptr)
          EXPECT_EQ(Trimmed(TextOf(s.id)), s.text) << "edit " << s.id;
        else
          EXPECT_EQ(Checked(s.id), s.checked) << "button " << s.id;
      }
    });
  }

  void DoSteps() {
    for (const UserStep& s : c->steps) {
      if (s.text == nullptr) Click(s.id);
      else Retype(s.id, s.text);
    }
  }

  int RunCase() { return Run(c->templateName, c->proc); }

  const DialogCase* c = nullptr;
  OptionSet prepared;
};

TEST_P(SettingsDialogTest, OkStoresWhatTheUserSetAndNothingElse) {
  OptionSet expected = prepared;
  // Applied to a copy, so the settings the dialog reads stay as prepared.
  c->expect(expected);
  ExpectShown();
  DoSteps();
  Click(IDOK);
  EXPECT_EQ(RunCase(), 1);
  EXPECT_TRUE(optionSet == expected) << OptionDifferences(optionSet, expected);
}

TEST_P(SettingsDialogTest, OkWithoutChangesKeepsTheSettings) {
  Click(IDOK);
  EXPECT_EQ(RunCase(), 1);
  EXPECT_TRUE(optionSet == prepared) << OptionDifferences(optionSet, prepared);
}

TEST_P(SettingsDialogTest, CancelAndTheCloseCommandStoreNothing) {
  DoSteps();
  Click(IDCANCEL);
  EXPECT_EQ(RunCase(), 0);
  EXPECT_TRUE(optionSet == prepared) << OptionDifferences(optionSet, prepared);

  // The first run stored nothing, so the same steps start again from the prepared settings.
  DoSteps();
  Then([] {
    RECT r{};
    GetWindowRect(Dialog(), &r);
    // A double click on the control-menu box closes in both builds (one click in the desktop
    // build opens the control menu).
    KitMouse(WM_LBUTTONDOWN, r.left + 2, r.top);
    KitMouse(WM_LBUTTONUP, r.left + 2, r.top);
    KitMouse(WM_LBUTTONDBLCLK, r.left + 2, r.top);
    KitMouse(WM_LBUTTONUP, r.left + 2, r.top);
  });
  EXPECT_EQ(RunCase(), 0);
  EXPECT_TRUE(optionSet == prepared) << OptionDifferences(optionSet, prepared);
}

// Kept outside the test because the hook is a plain function and needs it to pass messages on.
HOOKPROC previousHook = nullptr;

// F1 in a dialog's loop asks the dialog that holds the focused control for help.
LRESULT F1Hook(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* m = reinterpret_cast<const MSG*>(lParam);
  if (code == MSGF_DIALOGBOX && m->message == WM_KEYDOWN && m->wParam == CurrentBuild().keys.f1)
    PostMessage(GetParent(m->hwnd), dialogs::WM_HELPREQUEST, 0, 0);
  // The result of the chain is dropped and 0 returned, so the dialog still handles the key itself.
  DefHookProc(code, wParam, lParam, &previousHook);
  return 0;
}

TEST_P(SettingsDialogTest, HelpButtonAndF1MakeTheSameContextCall) {
  previousHook = SetWindowsHook(CurrentBuild().messageFilterHook, F1Hook);
  HWND dialog = 0;
  // The handle exists only while the dialog runs, so a script step records it for the comparison
  // afterwards.
  Then([&] { dialog = Dialog(); });
  Click(c->helpButton);
  Press(CurrentBuild().keys.f1);
  Click(IDCANCEL);
  EXPECT_EQ(RunCase(), 0);
  UnhookWindowsHook(CurrentBuild().messageFilterHook, F1Hook);

  // The button and F1 must each add one call, equal in every part including the dialog's handle.
  shell::RecordedHelpCall call{dialog, HelpFileOf(build), 1, c->helpContext};
  EXPECT_EQ(shell::RecordedHelpCalls(), (std::vector<shell::RecordedHelpCall>{call, call}));
  EXPECT_TRUE(optionSet == prepared) << OptionDifferences(optionSet, prepared);
}

// Gives names such as CPP_Dos, which stay unique because each row runs once per build.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<std::size_t, Build>>& info) {
  return std::string(DialogCases()[std::get<0>(info.param)].templateName) + "_" + BuildName(std::get<1>(info.param));
}

// With 26 rows and two builds, each parameterised test runs 52 times.
INSTANTIATE_TEST_SUITE_P(AllSettingsDialogs, SettingsDialogTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, DialogCases().size()),
                                            ::testing::Values(Build::Dos, Build::Win)),
                         CaseName);

// Both counts are needed: a row repeated in place of another would still give 26 rows but only 25
// names.
TEST(SettingsDialogCases, CoverTheTwentySixDialogsOnce) {
  std::set<std::string> names;
  for (const DialogCase& c : DialogCases()) names.insert(c.templateName);
  EXPECT_EQ(DialogCases().size(), 26u);
  EXPECT_EQ(names.size(), 26u);
}

}  // namespace
