// The dialogs of the Layout menu.
#include <cstdint>

#include "base/resource_ids.h"
#include "dialogs/dialog_procedure.h"
#include "dialogs/settings_dialogs.h"

namespace dialogs {
namespace {

// One record per description; the constexpr descriptions can hold these addresses only because the
// records have static storage.
DialogWork graphicsWork, reformatWork, bracesWork, indentWork, pageWork, reportsWork;

// The order inside the braces is the slot order of the group. A setting filled by ReadRadioGroup
// holds the control number of the checked button, so renumbering those constants changes what a
// setting's value means. The two code fields are bound whichever highlight button is checked; no
// row ties them to IDC_GRAPHICS_USER.
constexpr Binding graphicsBindings[] = {
    Radio(settings::optionSet.treeLineStyle, {IDC_GRAPHICS_ASCII, IDC_GRAPHICS_EXTENDED}),
    Radio(settings::optionSet.highlightMode, {IDC_GRAPHICS_NORMAL, IDC_GRAPHICS_EPSON, IDC_GRAPHICS_LASERJET, IDC_GRAPHICS_USER}),
    TextField(IDC_GRAPHICS_BOLD_ON, settings::optionSet.boldOnCodes),
    TextField(IDC_GRAPHICS_BOLD_OFF, settings::optionSet.boldOffCodes),
};
// The trailing empty list stands where reformatDialog, bracesDialog and indentDialog each pass a
// list of controls in an order of their own.
constexpr DialogDescription graphicsDialog{"GRAPHICS", IDC_GRAPHICS_HELP, IDH_GRAPHICS, &graphicsWork, graphicsBindings, {}};
static_assert(IsWellFormed(graphicsDialog));

// Nine rows cover eleven controls, because the three comment buttons share one Radio row and one
// setting.
constexpr Binding reformatBindings[] = {
    Check(IDC_REFORMAT_ACTION_DIAGRAMS, settings::optionSet.actionDiagrams),
    Check(IDC_REFORMAT_FALSE_PREPROCESSOR, settings::optionSet.showFalsePreprocessor),
    Check(IDC_REFORMAT_SPLIT_STATEMENTS, settings::optionSet.splitMultiStatements),
    Radio(settings::optionSet.inlineCommentMode, {IDC_REFORMAT_COMMENTS_KEPT, IDC_REFORMAT_COMMENTS_RIGHT, IDC_REFORMAT_COMMENTS_ALIGNED}),
    Check(IDC_REFORMAT_SINGLE_RIGHT, settings::optionSet.rightAdjustSingleLine),
    Check(IDC_REFORMAT_ALL_RIGHT, settings::optionSet.rightAdjustMultiLine),
    NumberField(IDC_REFORMAT_START_COLUMN, settings::optionSet.commentStartColumn, 3),
    NumberField(IDC_REFORMAT_END_COLUMN, settings::optionSet.commentEndColumn, 3),
    Check(IDC_REFORMAT_ACTION_COMMENTS, settings::optionSet.actionDiagramComments),
};
// Has one entry per row of reformatBindings, so the button group appears once, through its first
// button. The order differs from the table: the group, then the six check boxes, then the two
// columns. Adding a row above without an entry here would break that pairing.
constexpr std::int16_t reformatStoring[] = {IDC_REFORMAT_COMMENTS_KEPT, IDC_REFORMAT_ACTION_DIAGRAMS, IDC_REFORMAT_FALSE_PREPROCESSOR, IDC_REFORMAT_SPLIT_STATEMENTS, IDC_REFORMAT_SINGLE_RIGHT, IDC_REFORMAT_ALL_RIGHT, IDC_REFORMAT_ACTION_COMMENTS, IDC_REFORMAT_START_COLUMN, IDC_REFORMAT_END_COLUMN};
constexpr DialogDescription reformatDialog{"REFORMAT", IDC_REFORMAT_HELP, IDH_REFORMAT, &reformatWork, reformatBindings, reformatStoring};
static_assert(IsWellFormed(reformatDialog));

// The three Radio rows equal kRadioGroupsPerDialog, the number of groups a DialogWork has room
// for; a fourth group would need that constant raised.
constexpr Binding bracesBindings[] = {
    Radio(settings::optionSet.braceAlignment, {IDC_BRACES_ALIGN_LEFT, IDC_BRACES_ALIGN_RIGHT}),
    Check(IDC_BRACES_FUNCTION_RIGHT, settings::optionSet.indentFunctionBraces),
    Radio(settings::optionSet.openingBraceMove, {IDC_BRACES_OPENING_KEPT, IDC_BRACES_OPENING_DOWN, IDC_BRACES_OPENING_UP}),
    Radio(settings::optionSet.closingBraceMove, {IDC_BRACES_CLOSING_KEPT, IDC_BRACES_CLOSING_DOWN, IDC_BRACES_CLOSING_UP}),
};
// Names the three groups by their first buttons and puts the check box, second in the table, at
// the end.
constexpr std::int16_t bracesStoring[] = {IDC_BRACES_ALIGN_LEFT, IDC_BRACES_OPENING_KEPT, IDC_BRACES_CLOSING_KEPT, IDC_BRACES_FUNCTION_RIGHT};
constexpr DialogDescription bracesDialog{"BRACES", IDC_BRACES_HELP, IDH_BRACES, &bracesWork, bracesBindings, bracesStoring};
static_assert(IsWellFormed(bracesDialog));

constexpr Binding indentBindings[] = {
    NumberField(IDC_INDENT_LEVEL, settings::optionSet.spacesPerLevel, 2),
    Radio(settings::optionSet.operatorSpacing, {IDC_INDENT_SPACING_KEPT, IDC_INDENT_SPACING_ADJUSTED}),
    Check(IDC_INDENT_SPACE_BEFORE_PAREN, settings::optionSet.spaceBeforeParen),
    Check(IDC_INDENT_SPACE_INSIDE_PARENS, settings::optionSet.spaceInsideParens),
    Check(IDC_INDENT_CASE, settings::optionSet.indentCaseLabels),
    Check(IDC_INDENT_PREPROCESSOR, settings::optionSet.indentPreprocessor),
    NumberField(IDC_INDENT_TAB, settings::optionSet.spacesPerTab, 2),
};
// Seven entries for seven rows: IDC_INDENT_SPACING_KEPT stands for its pair of buttons, the four
// check boxes follow, and the number fields, first and last in the table, come at the end.
constexpr std::int16_t indentStoring[] = {IDC_INDENT_SPACING_KEPT, IDC_INDENT_SPACE_BEFORE_PAREN, IDC_INDENT_SPACE_INSIDE_PARENS, IDC_INDENT_CASE, IDC_INDENT_PREPROCESSOR, IDC_INDENT_LEVEL, IDC_INDENT_TAB};
constexpr DialogDescription indentDialog{"INDENT", IDC_INDENT_HELP, IDH_INDENT, &indentWork, indentBindings, indentStoring};
static_assert(IsWellFormed(indentDialog));

constexpr Binding pageBindings[] = {
    NumberField(IDC_PAGE_LINES, settings::optionSet.linesPerPage, 3),
    TextField(IDC_PAGE_TITLE, settings::optionSet.userTitle),
    NumberField(IDC_PAGE_WIDTH, settings::optionSet.pageWidth, 3),
    NumberField(IDC_PAGE_MARGIN, settings::optionSet.bindingMargin, 2),
};
constexpr DialogDescription pageDialog{"PAGE", IDC_PAGE_HELP, IDH_PAGE, &pageWork, pageBindings, {}};
static_assert(IsWellFormed(pageDialog));

// The null-function choice is a pair of buttons and not a check box, so its setting takes a
// control number, while the six rows below it are independent switches.
constexpr Binding reportsBindings[] = {
    Radio(settings::optionSet.nullFunctionMode, {IDC_REPORTS_NO_NULL, IDC_REPORTS_SHOW_NULL}),
    Check(IDC_REPORTS_NO_FILE_NAMES, settings::optionSet.suppressFileNames),
    Check(IDC_REPORTS_NO_EXTRA_INDENT, settings::optionSet.suppressExtraIndent),
    Check(IDC_REPORTS_NO_DEFINES, settings::optionSet.suppressDefineConstants),
    Check(IDC_REPORTS_NO_LOCALS, settings::optionSet.suppressLocals),
    Check(IDC_REPORTS_SPLIT_TAGS, settings::optionSet.splitStructTag),
    Check(IDC_REPORTS_TYPEDEFS, settings::optionSet.displayTypedefs),
};
constexpr DialogDescription reportsDialog{"REPORTS", IDC_REPORTS_HELP, IDH_REPORTS, &reportsWork, reportsBindings, {}};
static_assert(IsWellFormed(reportsDialog));

}  // namespace

// Each adds its description to the four message parameters and returns DialogProcedure's result
// unchanged, so behaviour common to the six belongs there and differences belong in the tables.
BOOL GRAPHICSMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(graphicsDialog, h, m, w, l); }
BOOL REFORMATMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(reformatDialog, h, m, w, l); }
BOOL BRACESMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(bracesDialog, h, m, w, l); }
BOOL INDENTMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(indentDialog, h, m, w, l); }
BOOL PAGEMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(pageDialog, h, m, w, l); }
BOOL REPORTSMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(reportsDialog, h, m, w, l); }

}  // namespace dialogs
