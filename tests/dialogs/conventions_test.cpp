// The conventions all settings dialogs share, where their cases are particular: the texts
// number and text fields open with, flags and choices outside 0/1 and the buttons, length
// limits, screen orders that differ from the control numbers, groups, centring and the radio
// group operations.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "dialogs/center_dialog.h"
#include "dialogs/dialog_procedure.h"
#include "dialogs/dialog_work.h"
#include "dialogs/field_check.h"
#include "dialogs/help_request.h"
#include "dialogs/settings_dialogs.h"
#include "shell/help_entry.h"
#include "shell/shell_state.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/dialogs/option_diff.h"

namespace {

struct InitialText {
  const char* templateName;
  DLGPROC proc;
  void (*prepare)(OptionSet&);
  int id;
  const char* dosText;  // exactly as shown, the DOS templates' padding included
  const char* winText;
  void (*expect)(OptionSet&);
};

// A number field shows its setting whatever it is, so that OK keeps it; an empty text setting
// shows the template's text, and OK stores that.
const InitialText kInitialTexts[] = {
    {"BEEPS", BEEPSMSGPROC, [](OptionSet& o) { o.beepCount = 0; }, 101, "0", "0", [](OptionSet&) {}},
    {"PAGE", PAGEMSGPROC, [](OptionSet& o) { o.linesPerPage = 0; }, 101, "0", "0", [](OptionSet&) {}},
    {"PAGE", PAGEMSGPROC, [](OptionSet& o) { o.pageWidth = -4; }, 107, "-4", "-4", [](OptionSet&) {}},
    {"PAGE", PAGEMSGPROC, [](OptionSet& o) { o.bindingMargin = 0; }, 109, "0", "0", [](OptionSet&) {}},
    {"INDENT", INDENTMSGPROC, [](OptionSet& o) { o.spacesPerLevel = 0; }, 101, "0", "0", [](OptionSet&) {}},
    {"INDENT", INDENTMSGPROC, [](OptionSet& o) { o.spacesPerTab = 0; }, 111, "0", "0", [](OptionSet&) {}},
    {"REFORMAT", REFORMATMSGPROC, [](OptionSet& o) { o.commentStartColumn = 0; }, 108, "0", "0", [](OptionSet&) {}},
    {"REFORMAT", REFORMATMSGPROC, [](OptionSet& o) { o.commentEndColumn = -1; }, 109, "-1", "-1", [](OptionSet&) {}},
    {"GRAPHICS", GRAPHICSMSGPROC, [](OptionSet& o) { o.boldOnCodes.Clear(); }, 110,
     "21,71                      ", "21,71",
     [](OptionSet& o) { o.boldOnCodes.Assign(&CurrentBuild() == &TextKitBuild ? "21,71               " : "21,71"); }},
    {"GRAPHICS", GRAPHICSMSGPROC, [](OptionSet& o) { o.boldOffCodes.Clear(); }, 111,
     "21,72                      ", "21,72",
     [](OptionSet& o) { o.boldOffCodes.Assign(&CurrentBuild() == &TextKitBuild ? "21,72               " : "21,72"); }},
};

class InitialTextTest : public DialogTest, public ::testing::WithParamInterface<std::tuple<size_t, Build>> {};

TEST_P(InitialTextTest, NumbersShowTheirSettingEmptyTextsTheTemplatesAndOkStoresWhatIsShown) {
  const InitialText& t = kInitialTexts[std::get<0>(GetParam())];
  Begin(std::get<1>(GetParam()));
  t.prepare(optionSet);
  OptionSet expected = optionSet;
  t.expect(expected);
  std::string shown;
  Then([&] { shown = TextOf(t.id); });
  Click(1);
  EXPECT_EQ(Run(t.templateName, t.proc), 1);
  EXPECT_EQ(shown, build == Build::Dos ? t.dosText : t.winText);
  EXPECT_TRUE(optionSet == expected) << OptionDifferences(optionSet, expected);
}

INSTANTIATE_TEST_SUITE_P(NumberAndCodeFields, InitialTextTest,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kInitialTexts)),
                                            ::testing::Values(Build::Dos, Build::Win)),
                         [](const auto& info) {
                           const InitialText& t = kInitialTexts[std::get<0>(info.param)];
                           return std::string(t.templateName) + "_" + std::to_string(t.id) + "_" +
                                  BuildName(std::get<1>(info.param));
                         });

class ConventionsTest : public DialogTest {};

TEST_F(ConventionsTest, AnyNonZeroFlagShowsCheckedAndOkStoresOne) {
  Begin(Build::Dos);
  optionSet.useIncludeVariable = 117;
  optionSet.allowDollarInNames = -2;
  UINT includeShown = 0, dollarShown = 0;
  Then([&] { includeShown = Checked(117) != 0; });
  Click(1);
  EXPECT_EQ(Run("INCLUDES", INCLUDESMSGPROC), 1);
  Then([&] { dollarShown = Checked(102) != 0; });
  Click(1);
  EXPECT_EQ(Run("NONANSI", NONANSIMSGPROC), 1);
  EXPECT_EQ(includeShown, 1u);
  EXPECT_EQ(dollarShown, 1u);
  EXPECT_EQ(optionSet.useIncludeVariable, 1);
  EXPECT_EQ(optionSet.allowDollarInNames, 1);
}

TEST_F(ConventionsTest, AChoiceMatchingNoButtonShowsNoneCheckedAndOkKeepsIt) {
  Begin(Build::Dos);
  optionSet.logMode = 150;
  optionSet.macroExpansion = 0;
  std::vector<UINT> display, define;
  Then([&] { display = {Checked(101), Checked(102), Checked(103)}; });
  Click(1);
  EXPECT_EQ(Run("DISPLAY", DISPLAYMSGPROC), 1);
  Then([&] { define = {Checked(106), Checked(205)}; });
  Click(108);
  Click(1);
  EXPECT_EQ(Run("DEFINE", DEFINEMSGPROC), 1);
  EXPECT_EQ(display, (std::vector<UINT>{0, 0, 0}));
  EXPECT_EQ(define, (std::vector<UINT>{0, 0}));
  EXPECT_EQ(optionSet.logMode, 150);
  EXPECT_EQ(optionSet.macroExpansion, 0);
  EXPECT_EQ(optionSet.expandConstantsAlways, 1) << "the boxes are still stored";
}

TEST_F(ConventionsTest, BeepsTakeTwoCharactersAndStoreWhatTheyHoldAsASignedNumber) {
  Begin(Build::Dos);
  optionSet.beepCount = 12;
  std::string shown, afterThirdDigit;
  Then([&] { shown = TextOf(101); });
  Click(101);
  Press(CurrentBuild().keys.end);
  driver->Type("3");
  Then([&] { afterThirdDigit = TextOf(101); });
  Click(1);
  EXPECT_EQ(Run("BEEPS", BEEPSMSGPROC), 1);
  EXPECT_EQ(shown, "12");
  EXPECT_EQ(afterThirdDigit, "12");
  EXPECT_EQ(optionSet.beepCount, 12);

  struct Typed {
    const char* text;
    Number stored;
  };
  for (Typed t : {Typed{"-1", -1}, Typed{"x", 0}, Typed{"", 0}, Typed{" 4", 4}}) {
    Retype(101, t.text);
    Click(1);
    EXPECT_EQ(Run("BEEPS", BEEPSMSGPROC), 1);
    EXPECT_EQ(optionSet.beepCount, t.stored) << "typed \"" << t.text << "\"";
  }
}

TEST_F(ConventionsTest, TextFieldsTakeTheirSettingsCapacityAndNoMore) {
  Begin(Build::Dos);
  const std::string path(40, 'p');
  const std::string title(45, 't');
  Retype(101, path.c_str());
  Click(1);
  EXPECT_EQ(Run("INCLUDES", INCLUDESMSGPROC), 1);
  Retype(104, title.c_str());
  Click(1);
  EXPECT_EQ(Run("PAGE", PAGEMSGPROC), 1);
  EXPECT_EQ(std::string(optionSet.includePaths[0].c_str()), path.substr(0, 32));
  EXPECT_EQ(std::string(optionSet.userTitle.c_str()), title.substr(0, 40));
}

TEST_F(ConventionsTest, NoticesButtonsRunTopToBottomInTheirOwnOrder) {
  for (Build b : {Build::Dos, Build::Win}) {
    Begin(b);
    optionSet.noticeLevel = 103;
    std::vector<int> tops;
    std::vector<UINT> checks;
    Then([&] {
      for (int id : {106, 107, 103, 105}) {
        tops.push_back(RectOf(id).top);
        checks.push_back(Checked(id));
      }
    });
    Press(CurrentBuild().keys.down);  // from the checked third button to the fourth
    Press(VK_RETURN);
    EXPECT_EQ(Run("NOTICES", NOTICESMSGPROC), 1);
    ASSERT_EQ(tops.size(), 4u);
    EXPECT_LT(tops[0], tops[1]);
    EXPECT_LT(tops[1], tops[2]);
    EXPECT_LT(tops[2], tops[3]);
    EXPECT_EQ(checks, (std::vector<UINT>{0, 0, 1, 0})) << BuildName(b);
    EXPECT_EQ(optionSet.noticeLevel, 105) << BuildName(b);
    TearDown();
  }
}

TEST_F(ConventionsTest, TheBottomDefineFieldIsControl106AndTheFifthEntry) {
  Begin(Build::Dos);
  std::vector<int> tops;
  Then([&] {
    for (int id : {102, 105, 108, 111, 106}) tops.push_back(RectOf(id).top);
  });
  Retype(106, "LAST");
  Click(1);
  EXPECT_EQ(Run("DEFINES", DEFINESMSGPROC), 1);
  EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));
  EXPECT_EQ(tops.size(), 5u);
  EXPECT_EQ(optionSet.defines[4], "LAST");
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(optionSet.defines[i].Empty());
}

TEST_F(ConventionsTest, BracesGroupsAreIndependent) {
  Begin(Build::Dos);
  optionSet.braceAlignment = 102;
  optionSet.openingBraceMove = 105;
  optionSet.closingBraceMove = 109;
  std::vector<UINT> after;
  Click(108);
  Then([&] {
    for (int id : {101, 102, 104, 105, 106, 107, 108, 109}) after.push_back(Checked(id));
  });
  Click(1);
  EXPECT_EQ(Run("BRACES", BRACESMSGPROC), 1);
  EXPECT_EQ(after, (std::vector<UINT>{0, 1, 0, 1, 0, 0, 1, 0}));
  EXPECT_EQ(optionSet.braceAlignment, 102);
  EXPECT_EQ(optionSet.openingBraceMove, 105);
  EXPECT_EQ(optionSet.closingBraceMove, 108);
}

TEST_F(ConventionsTest, DefineExpansionsAsksForHelpOnlyFrom206) {
  Begin(Build::Win);
  char className[32] = {};
  Then([&] { GetClassName(GetDlgItem(Dialog(), 204), className, sizeof className); });
  Click(204);
  Click(206);
  Click(2);
  EXPECT_EQ(Run("DEFINE", DEFINEMSGPROC), 0);
  EXPECT_STREQ(className, "CPStatic");
  ASSERT_EQ(RecordedHelpCalls().size(), 1u);
  EXPECT_EQ(RecordedHelpCalls()[0].datum, 16000u);
}

TEST_F(ConventionsTest, ClassTreeShows202First) {
  for (Build b : {Build::Dos, Build::Win}) {
    Begin(b);
    int top202 = 0, top201 = 0;
    Then([&] {
      top202 = RectOf(202).top;
      top201 = RectOf(201).top;
    });
    Click(1);
    EXPECT_EQ(Run("CPPTREE", CPPTREEMSGPROC), 1);
    EXPECT_LT(top202, top201) << BuildName(b);
    TearDown();
  }
}

TEST_F(ConventionsTest, KeyboardAloneSetsBoxesAndRadios) {
  Begin(Build::Dos);
  driver->Type(" ");           // first tab stop: 101 on
  Press(VK_TAB);
  Press(VK_TAB);
  driver->Type(" ");           // 103 off
  Press(VK_RETURN);
  EXPECT_EQ(Run("NONANSI", NONANSIMSGPROC), 1);
  EXPECT_EQ(optionSet.allowNestedComments, 1);
  EXPECT_EQ(optionSet.allowDollarInNames, 0);
  EXPECT_EQ(optionSet.ignoreLeadingUnderscore, 0);

  optionSet.colorMode = 102;
  Press(CurrentBuild().keys.up);  // from the checked 102 to 101
  Press(VK_RETURN);
  EXPECT_EQ(Run("COLOR", COLORMSGPROC), 1);
  EXPECT_EQ(optionSet.colorMode, 101);
}

TEST_F(ConventionsTest, DialogsOpenCentredOnTheMainWindowsClientArea) {
  Begin(Build::Dos);
  DestroyWindow(mainWindow);
  mainWindow = CreateWindow("DialogTestMain", "main", WS_POPUP | WS_VISIBLE, 4, 2, 60, 20, 0, 0, 0, nullptr);
  shellState.mainWindow = mainWindow;
  RECT opened{}, lower{};
  Then([&] {
    GetWindowRect(Dialog(), &opened);
    CenterDialog(Dialog(), 3);
    GetWindowRect(Dialog(), &lower);
  });
  Click(2);
  EXPECT_EQ(Run("CPP", CPPMSGPROC), 0);
  // Client 60x20 at 4,2: centre 34,12; the 46x15 dialog goes to 34-23, 12-7.
  EXPECT_EQ(opened.left, 11);
  EXPECT_EQ(opened.top, 5);
  EXPECT_EQ(opened.right - opened.left, 46);
  EXPECT_EQ(opened.bottom - opened.top, 15);
  EXPECT_EQ(lower.left, 11);
  EXPECT_EQ(lower.top, 8);
}

TEST_F(ConventionsTest, ADialogAsTallAsTheScreenIsLiftedOntoIt) {
  Begin(Build::Dos);
  DestroyWindow(mainWindow);
  mainWindow = CreateWindow("DialogTestMain", "main", WS_POPUP | WS_VISIBLE, 0, 2, 80, 23, 0, 0, 0, nullptr);
  shellState.mainWindow = mainWindow;
  RECT opened{};
  Then([&] { GetWindowRect(Dialog(), &opened); });
  Click(2);
  EXPECT_EQ(Run("FUNCTION", FUNCTIONMSGPROC), 0);
  // Centred, the 78x25 dialog would stand at row 1 and end below row 24.
  EXPECT_EQ(opened.bottom - opened.top, 25);
  EXPECT_EQ(opened.top, 0);
  EXPECT_EQ(opened.left, 1);
}

TEST_F(ConventionsTest, RadioGroupOperationsWorkOnTheirSlotsOnly) {
  Begin(Build::Dos);
  RadioGroup topDown{{106, 107, 103, 105}};
  RadioGroup twoOfThem{{105, 103}};
  Choice chosen = 0, chosenReversed = 0, noneChecked = 77;
  int selectResult = 0;
  std::vector<UINT> afterSelect, afterCommand;
  Then([&] {
    HWND d = Dialog();
    CheckDlgButton(d, 103, 1);
    CheckDlgButton(d, 105, 1);
    ReadRadioGroup(d, topDown, chosen);
    ReadRadioGroup(d, twoOfThem, chosenReversed);
    selectResult = SelectRadio(d, twoOfThem, 103);
    for (int id : {106, 107, 103, 105}) afterSelect.push_back(Checked(id));
    SelectRadio(d, topDown, 0);
    ReadRadioGroup(d, topDown, noneChecked);
    CheckDlgButton(d, 106, 1);
    CheckDlgButton(d, 107, 1);
    SendMessage(d, WM_COMMAND, 107, MAKELPARAM(GetDlgItem(d, 107), 0));
    for (int id : {106, 107, 103, 105}) afterCommand.push_back(Checked(id));
  });
  Click(2);
  EXPECT_EQ(Run("NOTICES", NOTICESMSGPROC), 0);
  EXPECT_EQ(chosen, 105) << "the last checked in slot order wins";
  EXPECT_EQ(chosenReversed, 103);
  EXPECT_EQ(selectResult, 103);
  EXPECT_EQ(afterSelect, (std::vector<UINT>{0, 0, 1, 0}));
  EXPECT_EQ(noneChecked, 77);
  EXPECT_EQ(afterCommand, (std::vector<UINT>{0, 1, 0, 0})) << "a click command checks exactly its button";
}

TEST_F(ConventionsTest, ProcedureAnswersFocusNotificationsOfEditsOnly) {
  Begin(Build::Dos);
  std::vector<BOOL> answers;
  Then([&] {
    HWND d = Dialog();
    LPARAM edit = static_cast<LPARAM>(GetDlgItem(d, 101));
    for (WORD code : {EN_SETFOCUS, EN_KILLFOCUS, EN_CHANGE, EN_MAXTEXT})
      answers.push_back(BEEPSMSGPROC(d, WM_COMMAND, 101, MAKELPARAM(static_cast<WORD>(edit), code)));
    answers.push_back(BEEPSMSGPROC(d, WM_PAINT, 0, 0));
  });
  Click(2);
  EXPECT_EQ(Run("BEEPS", BEEPSMSGPROC), 0);
  EXPECT_EQ(answers, (std::vector<BOOL>{1, 1, 0, 0, 0}));
}

DialogWork runWork;
constexpr Binding runBindings[] = {Radio(optionSet.runVariant, {101, 102, 103, 109})};
constexpr DialogDescription runDialog{"RUN", 105, 37000, &runWork, runBindings, {}};
BOOL RunProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(runDialog, h, m, w, l); }

TEST_F(ConventionsTest, TheBodyServesTheRunDialogWithItsDisabledButtons) {
  Begin(Build::Dos);
  optionSet.runVariant = 109;
  UINT shown109 = 0;
  Then([&] { shown109 = Checked(109); });
  Click(103);
  Click(1);
  EXPECT_EQ(Run("RUN", RunProc), 1);
  EXPECT_EQ(shown109, 1u);
  EXPECT_EQ(optionSet.runVariant, 109) << "a disabled button cannot be chosen";
  Click(102);
  Click(1);
  EXPECT_EQ(Run("RUN", RunProc), 1);
  EXPECT_EQ(optionSet.runVariant, 102);
}

TEST(FieldCheck, NullPictureAsksForAnyText) {
  EXPECT_EQ(IsFieldComplete("", "NULL"), 0);
  EXPECT_EQ(IsFieldComplete("a", "NULL"), 1);
  EXPECT_EQ(IsFieldComplete(" ", "NULL"), 1);
}

}  // namespace
