// The dialogs of the Layout menu.
#include "dialogs/dialog_procedure.h"
#include "dialogs/settings_dialogs.h"

namespace {

DialogWork graphicsWork, reformatWork, bracesWork, indentWork, pageWork, reportsWork;

constexpr Binding graphicsBindings[] = {
    Radio(optionSet.treeLineStyle, {114, 102}),
    Radio(optionSet.highlightMode, {103, 115, 105, 109}),
    TextField(110, optionSet.boldOnCodes),
    TextField(111, optionSet.boldOffCodes),
};
constexpr DialogDescription graphicsDialog{"GRAPHICS", 101, 27000, &graphicsWork, graphicsBindings, {}};
static_assert(IsWellFormed(graphicsDialog));

constexpr Binding reformatBindings[] = {
    Check(101, optionSet.actionDiagrams),
    Check(103, optionSet.showFalsePreprocessor),
    Check(104, optionSet.splitMultiStatements),
    Radio(optionSet.inlineCommentMode, {105, 106, 107}),
    Check(113, optionSet.rightAdjustSingleLine),
    Check(102, optionSet.rightAdjustMultiLine),
    NumberField(108, optionSet.commentStartColumn, 3),
    NumberField(109, optionSet.commentEndColumn, 3),
    Check(114, optionSet.actionDiagramComments),
};
constexpr std::int16_t reformatStoring[] = {105, 101, 103, 104, 113, 102, 114, 108, 109};
constexpr DialogDescription reformatDialog{"REFORMAT", 115, 34000, &reformatWork, reformatBindings, reformatStoring};
static_assert(IsWellFormed(reformatDialog));

constexpr Binding bracesBindings[] = {
    Radio(optionSet.braceAlignment, {101, 102}),
    Check(103, optionSet.indentFunctionBraces),
    Radio(optionSet.openingBraceMove, {104, 105, 106}),
    Radio(optionSet.closingBraceMove, {107, 108, 109}),
};
constexpr std::int16_t bracesStoring[] = {101, 104, 107, 103};
constexpr DialogDescription bracesDialog{"BRACES", 114, 35000, &bracesWork, bracesBindings, bracesStoring};
static_assert(IsWellFormed(bracesDialog));

constexpr Binding indentBindings[] = {
    NumberField(101, optionSet.spacesPerLevel, 2),
    Radio(optionSet.operatorSpacing, {106, 109}),
    Check(104, optionSet.spaceBeforeParen),
    Check(105, optionSet.spaceInsideParens),
    Check(103, optionSet.indentCaseLabels),
    Check(110, optionSet.indentPreprocessor),
    NumberField(111, optionSet.spacesPerTab, 2),
};
constexpr std::int16_t indentStoring[] = {106, 104, 105, 103, 110, 101, 111};
constexpr DialogDescription indentDialog{"INDENT", 108, 36000, &indentWork, indentBindings, indentStoring};
static_assert(IsWellFormed(indentDialog));

constexpr Binding pageBindings[] = {
    NumberField(101, optionSet.linesPerPage, 3),
    TextField(104, optionSet.userTitle),
    NumberField(107, optionSet.pageWidth, 3),
    NumberField(109, optionSet.bindingMargin, 2),
};
constexpr DialogDescription pageDialog{"PAGE", 110, 29000, &pageWork, pageBindings, {}};
static_assert(IsWellFormed(pageDialog));

constexpr Binding reportsBindings[] = {
    Radio(optionSet.nullFunctionMode, {101, 102}),
    Check(122, optionSet.suppressFileNames),
    Check(118, optionSet.suppressExtraIndent),
    Check(119, optionSet.suppressDefineConstants),
    Check(120, optionSet.suppressLocals),
    Check(104, optionSet.splitStructTag),
    Check(117, optionSet.displayTypedefs),
};
constexpr DialogDescription reportsDialog{"REPORTS", 107, 28000, &reportsWork, reportsBindings, {}};
static_assert(IsWellFormed(reportsDialog));

}  // namespace

BOOL GRAPHICSMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(graphicsDialog, h, m, w, l); }
BOOL REFORMATMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(reformatDialog, h, m, w, l); }
BOOL BRACESMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(bracesDialog, h, m, w, l); }
BOOL INDENTMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(indentDialog, h, m, w, l); }
BOOL PAGEMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(pageDialog, h, m, w, l); }
BOOL REPORTSMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(reportsDialog, h, m, w, l); }
