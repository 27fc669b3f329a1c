// Texts that do not fit their template width: the controls are widened to them where the dialog
// leaves room, in every template of the terminal build (the desktop build's are checked with its
// own surface in tests/vantowin).
#include <cstddef>
#include <string>
#include <vector>

#include "dialogs/settings_dialogs.h"
#include "tests/dialogs/dialog_cases.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/dialogs/text_fit_check.h"

extern const ResourceSet VANTOdosResources;

namespace {

BOOL OpenOnly(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

class TextFitTest : public DialogTest {
 protected:
  // The screen rows of a template as it opens, and what the check finds in it.
  void Open(const DialogTemplate& t, std::vector<std::string>& rows, std::vector<std::string>& problems) {
    Then([&, tp = &t] {
      problems = text_fit::Problems(Dialog(), *tp);
      for (int y = 0; y < 25; ++y) rows.push_back(driver->Row(y));
      EndDialog(Dialog(), 2);
    });
    Run(t.name, OpenOnly);
  }
};

TEST_F(TextFitTest, EveryTemplateShowsItsTextsWhereTheDialogHasRoom) {
  Begin(Build::Dos);
  for (int i = 0; i < VANTOdosResources.dialogCount; ++i) {
    const DialogTemplate& t = VANTOdosResources.dialogs[i];
    std::vector<std::string> rows, problems;
    Open(t, rows, problems);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  }
}

// The texts a user found cut: each is whole now.
TEST_F(TextFitTest, TheTextsFoundCutAreWhole) {
  Begin(Build::Dos);
  const struct {
    const char* dialog;
    const char* text;
    int times;
  } cases[] = {
      {"DEFINES", "#define ", 5},
      {"VERBOSE", "( pointers to functions, function dispatch", 1},
      {"REPORTS", "function1  FileName1.c", 1},
      {"COLOR", "Black & White Display", 1},
      {"GRAPHICS", "( ) Extended GRAPHIC characters ( line drawing )\u2502", 1},  // inside its frame
  };
  for (const auto& c : cases) {
    const DialogTemplate* t = nullptr;
    for (int i = 0; i < VANTOdosResources.dialogCount; ++i)
      if (std::string(VANTOdosResources.dialogs[i].name) == c.dialog) t = &VANTOdosResources.dialogs[i];
    ASSERT_NE(t, nullptr) << c.dialog;
    std::vector<std::string> rows, problems;
    Open(*t, rows, problems);
    int times = 0;
    for (const std::string& row : rows)
      for (std::size_t at = row.find(c.text); at != std::string::npos; at = row.find(c.text, at + 1)) ++times;
    EXPECT_EQ(times, c.times) << c.dialog << ": " << c.text << "\n" << ::testing::PrintToString(rows);
  }
}

}  // namespace
