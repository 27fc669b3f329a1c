// The conventions all settings dialogs share, where their cases are particular: the texts
// number and text fields open with, flags and choices outside 0/1 and the buttons, length
// limits, screen orders that differ from the control numbers, groups, centring and the radio
// group operations.
#include <algorithm>
#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "base/resource_ids.h"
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

using namespace dialogs;

using namespace settings;

namespace {

// One row of the table below: prepare sets an option, the dialog opens, the text of control id is
// compared with dosText or winText, and expect makes in a copy of the options the change that OK
// should cause. An empty expect says that OK must change nothing, which is how the number rows
// show that even 0 or -4 is kept.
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
    {"BEEPS", BEEPSMSGPROC, [](OptionSet& o) { o.beepCount = 0; }, IDC_BEEPS_COUNT, "0", "0", [](OptionSet&) {}},
    {"PAGE", PAGEMSGPROC, [](OptionSet& o) { o.linesPerPage = 0; }, IDC_PAGE_LINES, "0", "0", [](OptionSet&) {}},
    {"PAGE", PAGEMSGPROC, [](OptionSet& o) { o.pageWidth = -4; }, IDC_PAGE_WIDTH, "-4", "-4", [](OptionSet&) {}},
    {"PAGE", PAGEMSGPROC, [](OptionSet& o) { o.bindingMargin = 0; }, IDC_PAGE_MARGIN, "0", "0", [](OptionSet&) {}},
    {"INDENT", INDENTMSGPROC, [](OptionSet& o) { o.spacesPerLevel = 0; }, IDC_INDENT_LEVEL, "0", "0", [](OptionSet&) {}},
    {"INDENT", INDENTMSGPROC, [](OptionSet& o) { o.spacesPerTab = 0; }, IDC_INDENT_TAB, "0", "0", [](OptionSet&) {}},
    {"REFORMAT", REFORMATMSGPROC, [](OptionSet& o) { o.commentStartColumn = 0; }, IDC_REFORMAT_START_COLUMN, "0", "0", [](OptionSet&) {}},
    {"REFORMAT", REFORMATMSGPROC, [](OptionSet& o) { o.commentEndColumn = -1; }, IDC_REFORMAT_END_COLUMN, "-1", "-1", [](OptionSet&) {}},
    {"GRAPHICS", GRAPHICSMSGPROC, [](OptionSet& o) { o.boldOnCodes.Clear(); }, IDC_GRAPHICS_BOLD_ON,
     "21,71                      ", "21,71",
     [](OptionSet& o) { o.boldOnCodes.Assign(&CurrentBuild() == &TextKitBuild ? "21,71               " : "21,71"); }},
    {"GRAPHICS", GRAPHICSMSGPROC, [](OptionSet& o) { o.boldOffCodes.Clear(); }, IDC_GRAPHICS_BOLD_OFF,
     "21,72                      ", "21,72",
     [](OptionSet& o) { o.boldOffCodes.Assign(&CurrentBuild() == &TextKitBuild ? "21,72               " : "21,72"); }},
};

// The parameter is a row index and a build, so each row runs once for Dos and once for Win.
class InitialTextTest : public DialogTest, public ::testing::WithParamInterface<std::tuple<std::size_t, Build>> {};

TEST_P(InitialTextTest, NumbersShowTheirSettingEmptyTextsTheTemplatesAndOkStoresWhatIsShown) {
  const InitialText& t = kInitialTexts[std::get<0>(GetParam())];
  Begin(std::get<1>(GetParam()));
  t.prepare(optionSet);
  // Copied after prepare, so the comparison at the end covers the whole option set and also
  // catches a field that OK changed without being asked to.
  OptionSet expected = optionSet;
  t.expect(expected);
  std::string shown;
  // The steps given to Then and Click are lined up here and carried out while Run has the dialog
  // open. The lambda writes to locals by reference, so these must live until Run returns.
  Then([&] { shown = TextOf(t.id); });
  Click(IDOK);
  // Run gives 1 for a dialog left by OK; the tests that leave by Cancel expect 0.
  EXPECT_EQ(Run(t.templateName, t.proc), 1);
  EXPECT_EQ(shown, build == Build::Dos ? t.dosText : t.winText);
  EXPECT_TRUE(optionSet == expected) << OptionDifferences(optionSet, expected);
}

INSTANTIATE_TEST_SUITE_P(NumberAndCodeFields, InitialTextTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kInitialTexts)),
                                            ::testing::Values(Build::Dos, Build::Win)),
                         [](const auto& info) {
                           // GoogleTest needs unique names within a suite. A template such as PAGE
                           // has several rows, so the control number is part of the name, and the
                           // build tells the two runs of a row apart.
                           const InitialText& t = kInitialTexts[std::get<0>(info.param)];
                           return std::string(t.templateName) + "_" + std::to_string(t.id) + "_" +
                                  BuildName(std::get<1>(info.param));
                         });

class ConventionsTest : public DialogTest {};

TEST_F(ConventionsTest, AnyNonZeroFlagShowsCheckedAndOkStoresOne) {
  Begin(Build::Dos);
  optionSet.useIncludeVariable = IDC_INCLUDES_ENVIRONMENT;  // as the reader stores it
  // A negative value is as good as any other non-zero one: the box shows checked, and OK turns -2
  // into 1.
  optionSet.allowDollarInNames = -2;
  UINT includeShown = 0, dollarShown = 0;
  Then([&] { includeShown = Checked(IDC_INCLUDES_ENVIRONMENT) != 0; });
  Click(IDOK);
  EXPECT_EQ(Run("INCLUDES", INCLUDESMSGPROC), 1);
  Then([&] { dollarShown = Checked(IDC_NONANSI_DOLLAR_IN_NAMES) != 0; });
  Click(IDOK);
  EXPECT_EQ(Run("NONANSI", NONANSIMSGPROC), 1);
  EXPECT_EQ(includeShown, 1u);
  EXPECT_EQ(dollarShown, 1u);
  EXPECT_EQ(optionSet.useIncludeVariable, 1);
  EXPECT_EQ(optionSet.allowDollarInNames, 1);
}

TEST_F(ConventionsTest, AChoiceMatchingNoButtonShowsNoneCheckedAndOkKeepsIt) {
  Begin(Build::Dos);
  optionSet.logMode = 150;  // no button has this number
  // Like 150 above, 0 belongs to no button of its group, so OK finds nothing checked to store and
  // must leave the old value.
  optionSet.macroExpansion = 0;
  std::vector<UINT> display, define;
  Then([&] { display = {Checked(IDC_DISPLAY_NO_LOG), Checked(IDC_DISPLAY_NEW_LOG), Checked(IDC_DISPLAY_APPEND_LOG)}; });
  Click(IDOK);
  EXPECT_EQ(Run("DISPLAY", DISPLAYMSGPROC), 1);
  Then([&] { define = {Checked(IDC_DEFINE_MACROS_KEPT), Checked(IDC_DEFINE_MACROS_EXPANDED)}; });
  // Changes a check box in the same dialog, so that the kept macroExpansion cannot be explained by
  // OK having stored nothing at all.
  Click(IDC_DEFINE_CONSTANTS_ALWAYS);
  Click(IDOK);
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
  Then([&] { shown = TextOf(IDC_BEEPS_COUNT); });
  Click(IDC_BEEPS_COUNT);
  // Moves the caret behind "12", so that the 3 would be appended. The field is full with two
  // characters and its text stays "12".
  Press(CurrentBuild().keys.end);
  driver->Type("3");
  Then([&] { afterThirdDigit = TextOf(IDC_BEEPS_COUNT); });
  Click(IDOK);
  EXPECT_EQ(Run("BEEPS", BEEPSMSGPROC), 1);
  EXPECT_EQ(shown, "12");
  EXPECT_EQ(afterThirdDigit, "12");
  EXPECT_EQ(optionSet.beepCount, 12);

  struct Typed {
    const char* text;
    Number stored;
  };
  // Each round opens the dialog on the value stored by the round before. "x" therefore starts from
  // -1, and its 0 shows that text without a number is stored as 0 rather than ignored. "-1" just
  // fits the two characters, and the blank in " 4" is skipped.
  for (Typed t : {Typed{"-1", -1}, Typed{"x", 0}, Typed{"", 0}, Typed{" 4", 4}}) {
    Retype(IDC_BEEPS_COUNT, t.text);
    Click(IDOK);
    EXPECT_EQ(Run("BEEPS", BEEPSMSGPROC), 1);
    EXPECT_EQ(optionSet.beepCount, t.stored) << "typed \"" << t.text << "\"";
  }
}

TEST_F(ConventionsTest, TextFieldsTakeTheirSettingsCapacityAndNoMore) {
  Begin(Build::Dos);
  // Both texts are longer than their settings hold: of 40 characters the path keeps the first 32,
  // and of 45 the title keeps the first 40.
  const std::string path(40, 'p');
  const std::string title(45, 't');
  Retype(IDC_INCLUDES_PATH1, path.c_str());
  Click(IDOK);
  EXPECT_EQ(Run("INCLUDES", INCLUDESMSGPROC), 1);
  Retype(IDC_PAGE_TITLE, title.c_str());
  Click(IDOK);
  EXPECT_EQ(Run("PAGE", PAGEMSGPROC), 1);
  EXPECT_EQ(std::string(optionSet.includePaths[0].c_str()), path.substr(0, 32));
  EXPECT_EQ(std::string(optionSet.userTitle.c_str()), title.substr(0, 40));
}

TEST_F(ConventionsTest, NoticesButtonsRunTopToBottomInTheirOwnOrder) {
  for (Build b : {Build::Dos, Build::Win}) {
    Begin(b);
    // The checked button is third from the top, which the expected checks {0, 0, 1, 0} repeat in
    // screen order.
    optionSet.noticeLevel = IDC_NOTICES_LINES;
    std::vector<int> tops;
    std::vector<UINT> checks;
    Then([&] {
      for (int id : {IDC_NOTICES_FILES, IDC_NOTICES_FUNCTIONS, IDC_NOTICES_LINES, IDC_NOTICES_MEMORY}) {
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
    EXPECT_EQ(optionSet.noticeLevel, IDC_NOTICES_MEMORY) << BuildName(b);
    // Begin runs once for each build within one test, so the fixture is taken down by hand between
    // them. GoogleTest calls TearDown once more after the test, so it has to bear a call with
    // nothing left to undo.
    TearDown();
  }
}

TEST_F(ConventionsTest, TheBottomDefineFieldIsControl106AndTheFifthEntry) {
  Begin(Build::Dos);
  std::vector<int> tops;
  Then([&] {
    for (int id : {IDC_DEFINES_DEFINE1, IDC_DEFINES_DEFINE2, IDC_DEFINES_DEFINE3, IDC_DEFINES_DEFINE4, IDC_DEFINES_DEFINE5}) tops.push_back(RectOf(id).top);
  });
  Retype(IDC_DEFINES_DEFINE5, "LAST");
  Click(IDOK);
  EXPECT_EQ(Run("DEFINES", DEFINESMSGPROC), 1);
  EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));
  // An empty list also counts as sorted, so the size shows that the tops were really collected.
  EXPECT_EQ(tops.size(), 5u);
  EXPECT_EQ(optionSet.defines[4], "LAST");
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(optionSet.defines[i].Empty());
}

TEST_F(ConventionsTest, BracesGroupsAreIndependent) {
  Begin(Build::Dos);
  optionSet.braceAlignment = IDC_BRACES_ALIGN_RIGHT;
  optionSet.openingBraceMove = IDC_BRACES_OPENING_DOWN;
  optionSet.closingBraceMove = IDC_BRACES_CLOSING_UP;
  std::vector<UINT> after;
  // Only the closing group is clicked. The expected list reads group by group: {0, 1} for
  // alignment, {0, 1, 0} for the opening brace, both as set above, and {0, 1, 0} for the closing
  // brace, moved from up to down.
  Click(IDC_BRACES_CLOSING_DOWN);
  Then([&] {
    for (int id : {IDC_BRACES_ALIGN_LEFT, IDC_BRACES_ALIGN_RIGHT, IDC_BRACES_OPENING_KEPT, IDC_BRACES_OPENING_DOWN, IDC_BRACES_OPENING_UP, IDC_BRACES_CLOSING_KEPT, IDC_BRACES_CLOSING_DOWN, IDC_BRACES_CLOSING_UP}) after.push_back(Checked(id));
  });
  Click(IDOK);
  EXPECT_EQ(Run("BRACES", BRACESMSGPROC), 1);
  EXPECT_EQ(after, (std::vector<UINT>{0, 1, 0, 1, 0, 0, 1, 0}));
  EXPECT_EQ(optionSet.braceAlignment, IDC_BRACES_ALIGN_RIGHT);
  EXPECT_EQ(optionSet.openingBraceMove, IDC_BRACES_OPENING_DOWN);
  EXPECT_EQ(optionSet.closingBraceMove, IDC_BRACES_CLOSING_DOWN);
}

TEST_F(ConventionsTest, DefineExpansionsAsksForHelpOnlyFrom206) {
  Begin(Build::Win);
  char className[32] = {};
  Then([&] { GetClassName(GetDlgItem(Dialog(), IDC_DEFINE_MACROS_NOTE), className, sizeof className); });
  Click(IDC_DEFINE_MACROS_NOTE);
  Click(IDC_DEFINE_HELP);
  Click(IDCANCEL);
  EXPECT_EQ(Run("DEFINE", DEFINEMSGPROC), 0);
  EXPECT_STREQ(className, "CPStatic");
  // Two controls were clicked but one call is recorded, with the help number of the dialog: the
  // click on the note asked for nothing.
  ASSERT_EQ(shell::RecordedHelpCalls().size(), 1u);
  EXPECT_EQ(shell::RecordedHelpCalls()[0].datum, IDH_DEFINE);
}

TEST_F(ConventionsTest, ClassTreeShows202First) {
  for (Build b : {Build::Dos, Build::Win}) {
    Begin(b);
    int top202 = 0, top201 = 0;
    Then([&] {
      top202 = RectOf(IDC_CPPTREE_DISABLE).top;
      top201 = RectOf(IDC_CPPTREE_ENABLE).top;
    });
    Click(IDOK);
    EXPECT_EQ(Run("CPPTREE", CPPTREEMSGPROC), 1);
    // A smaller top is higher on the screen, so the button with the larger control number stands
    // first.
    EXPECT_LT(top202, top201) << BuildName(b);
    TearDown();
  }
}

TEST_F(ConventionsTest, KeyboardAloneSetsBoxesAndRadios) {
  Begin(Build::Dos);
  driver->Type(" ");           // first tab stop: IDC_NONANSI_NESTED_COMMENTS on
  // Two tabs pass over the box for dollar signs without pressing it, which is why
  // allowDollarInNames is expected to stay 0 below.
  Press(VK_TAB);
  Press(VK_TAB);
  driver->Type(" ");           // IDC_NONANSI_LEADING_UNDERSCORE off
  Press(VK_RETURN);
  EXPECT_EQ(Run("NONANSI", NONANSIMSGPROC), 1);
  EXPECT_EQ(optionSet.allowNestedComments, 1);
  EXPECT_EQ(optionSet.allowDollarInNames, 0);
  EXPECT_EQ(optionSet.ignoreLeadingUnderscore, 0);

  optionSet.colorMode = IDC_COLOR_MONOCHROME;
  // The arrow key both moves the focus and checks the button it reaches, so Return can store the
  // new choice without a blank being typed.
  Press(CurrentBuild().keys.up);  // from the checked Black & White to Color
  Press(VK_RETURN);
  EXPECT_EQ(Run("COLOR", COLORMSGPROC), 1);
  EXPECT_EQ(optionSet.colorMode, IDC_COLOR_COLOR);
}

TEST_F(ConventionsTest, DialogsOpenCentredOnTheMainWindowsClientArea) {
  Begin(Build::Dos);
  DestroyWindow(mainWindow);
  mainWindow = CreateWindow("DialogTestMain", "main", WS_POPUP | WS_VISIBLE, 4, 2, 60, 20, 0, 0, 0, nullptr);
  // The old window is destroyed, so the shell's handle has to be replaced along with the
  // fixture's, or it would still name a window that is gone.
  shell::Shell().mainWindow = mainWindow;
  RECT opened{}, lower{};
  Then([&] {
    GetWindowRect(Dialog(), &opened);
    // Centres the open dialog again with an offset of 3 rows: the top goes from 5 to 5 + 3 = 8,
    // while the left edge stays at 11.
    CenterDialog(Dialog(), 3);
    GetWindowRect(Dialog(), &lower);
  });
  Click(IDCANCEL);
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
  shell::Shell().mainWindow = mainWindow;
  RECT opened{};
  Then([&] { GetWindowRect(Dialog(), &opened); });
  Click(IDCANCEL);
  EXPECT_EQ(Run("FUNCTION", FUNCTIONMSGPROC), 0);
  // Centred, the 78x25 dialog would stand at row 1 and end below row 24.
  EXPECT_EQ(opened.bottom - opened.top, 25);
  // The centre row is 2 + 11 = 13 and half the dialog is 12 rows, which gives row 1. Lifted by one
  // it fills rows 0 to 24. The column, 40 - 39 = 1, fits and is left alone.
  EXPECT_EQ(opened.top, 0);
  EXPECT_EQ(opened.left, 1);
}

TEST_F(ConventionsTest, RadioGroupOperationsWorkOnTheirSlotsOnly) {
  Begin(Build::Dos);
  RadioGroup topDown{{IDC_NOTICES_FILES, IDC_NOTICES_FUNCTIONS, IDC_NOTICES_LINES, IDC_NOTICES_MEMORY}};
  // Holds two of the same buttons in the opposite order, so that slot order can be told from
  // screen order and from control numbers.
  RadioGroup twoOfThem{{IDC_NOTICES_MEMORY, IDC_NOTICES_LINES}};
  // Starts at 77, which is no button of the group, so that a value left untouched can be told from
  // a stored 0.
  Choice chosen = 0, chosenReversed = 0, noneChecked = 77;
  int selectResult = 0;
  std::vector<UINT> afterSelect, afterCommand;
  Then([&] {
    HWND d = Dialog();
    // CheckDlgButton does not clear the other buttons of a group, so two are checked at once. Read
    // through topDown the last one is MEMORY, through twoOfThem it is LINES.
    CheckDlgButton(d, IDC_NOTICES_LINES, 1);
    CheckDlgButton(d, IDC_NOTICES_MEMORY, 1);
    ReadRadioGroup(d, topDown, chosen);
    ReadRadioGroup(d, twoOfThem, chosenReversed);
    selectResult = SelectRadio(d, twoOfThem, IDC_NOTICES_LINES);
    for (int id : {IDC_NOTICES_FILES, IDC_NOTICES_FUNCTIONS, IDC_NOTICES_LINES, IDC_NOTICES_MEMORY}) afterSelect.push_back(Checked(id));
    // No slot has the number 0, so this unchecks the whole group; the read after it finds nothing
    // and leaves 77 in place.
    SelectRadio(d, topDown, 0);
    ReadRadioGroup(d, topDown, noneChecked);
    CheckDlgButton(d, IDC_NOTICES_FILES, 1);
    CheckDlgButton(d, IDC_NOTICES_FUNCTIONS, 1);
    // Sends what a click sends in the 16-bit layout: the control's handle in the low word and
    // notification code 0, BN_CLICKED, in the high word. FILES was checked as well and has to be
    // cleared by it.
    SendMessage(d, WM_COMMAND, IDC_NOTICES_FUNCTIONS, MAKELPARAM(GetDlgItem(d, IDC_NOTICES_FUNCTIONS), 0));
    for (int id : {IDC_NOTICES_FILES, IDC_NOTICES_FUNCTIONS, IDC_NOTICES_LINES, IDC_NOTICES_MEMORY}) afterCommand.push_back(Checked(id));
  });
  Click(IDCANCEL);
  EXPECT_EQ(Run("NOTICES", NOTICESMSGPROC), 0);
  EXPECT_EQ(chosen, IDC_NOTICES_MEMORY) << "the last checked in slot order wins";
  EXPECT_EQ(chosenReversed, IDC_NOTICES_LINES);
  EXPECT_EQ(selectResult, IDC_NOTICES_LINES);
  EXPECT_EQ(afterSelect, (std::vector<UINT>{0, 0, 1, 0}));
  EXPECT_EQ(noneChecked, 77);
  EXPECT_EQ(afterCommand, (std::vector<UINT>{0, 1, 0, 0})) << "a click command checks exactly its button";
}

TEST_F(ConventionsTest, ProcedureAnswersFocusNotificationsOfEditsOnly) {
  Begin(Build::Dos);
  std::vector<BOOL> answers;
  Then([&] {
    HWND d = Dialog();
    LPARAM edit = static_cast<LPARAM>(GetDlgItem(d, IDC_BEEPS_COUNT));
    // Calls the procedure directly to see its return value, which says whether it dealt with the
    // message. Of the four edit notifications gaining and losing the focus are answered with 1;
    // the other two and WM_PAINT get 0.
    for (WORD code : {EN_SETFOCUS, EN_KILLFOCUS, EN_CHANGE, EN_MAXTEXT})
      answers.push_back(BEEPSMSGPROC(d, WM_COMMAND, IDC_BEEPS_COUNT, MAKELPARAM(static_cast<WORD>(edit), code)));
    answers.push_back(BEEPSMSGPROC(d, WM_PAINT, 0, 0));
  });
  Click(IDCANCEL);
  EXPECT_EQ(Run("BEEPS", BEEPSMSGPROC), 0);
  EXPECT_EQ(answers, (std::vector<BOOL>{1, 1, 0, 0, 0}));
}

// Needs static storage, because the constexpr description below holds its address. It stays
// non-const, unlike the description and its bindings.
DialogWork runWork;
// Ties the four buttons to one option: the control number of the checked button is the value of
// runVariant.
constexpr Binding runBindings[] = {Radio(optionSet.runVariant, {IDC_RUN_TALVO, IDC_RUN_REDEDAVU, IDC_RUN_TALVOWIN, IDC_RUN_ZIZIROR2})};
constexpr DialogDescription runDialog{"RUN", IDC_RUN_HELP, IDH_RUN, &runWork, runBindings, {}};
// Gives the shared DialogProcedure the plain signature of a dialog procedure by fixing the
// description, so that Run can be handed a function pointer as for the other dialogs.
BOOL RunProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(runDialog, h, m, w, l); }

TEST_F(ConventionsTest, TheBodyServesTheRunDialogWithItsDisabledButtons) {
  Begin(Build::Dos);
  optionSet.runVariant = IDC_RUN_ZIZIROR2;
  UINT shown109 = 0;
  Then([&] { shown109 = Checked(IDC_RUN_ZIZIROR2); });
  // The click falls on a disabled button, so OK stores the button that was checked when the dialog
  // opened.
  Click(IDC_RUN_TALVOWIN);
  Click(IDOK);
  EXPECT_EQ(Run("RUN", RunProc), 1);
  EXPECT_EQ(shown109, 1u);
  EXPECT_EQ(optionSet.runVariant, IDC_RUN_ZIZIROR2) << "a disabled button cannot be chosen";
  // The same steps on an enabled button do change the option, which shows that the first click
  // failed because of the button and not because of the steps.
  Click(IDC_RUN_REDEDAVU);
  Click(IDOK);
  EXPECT_EQ(Run("RUN", RunProc), 1);
  EXPECT_EQ(optionSet.runVariant, IDC_RUN_REDEDAVU);
}

// The picture is the four-letter string "NULL", not a null pointer. With it only the empty text is
// incomplete; a single blank already counts as text.
TEST(FieldCheck, NullPictureAsksForAnyText) {
  EXPECT_EQ(IsFieldComplete("", "NULL"), 0);
  EXPECT_EQ(IsFieldComplete("a", "NULL"), 1);
  EXPECT_EQ(IsFieldComplete(" ", "NULL"), 1);
}

}  // namespace
