// The dialogs of the Parsing menu.
#include "dialogs/dialog_procedure.h"
#include "dialogs/settings_dialogs.h"

namespace {

DialogWork cppWork, nonAnsiWork, unixWork, verboseWork, defineWork;

constexpr Binding cppBindings[] = {
    Radio(optionSet.cppParsing, {103, 101}),
};
constexpr DialogDescription cppDialog{"CPP", 104, 12000, &cppWork, cppBindings, {}};
static_assert(IsWellFormed(cppDialog));

constexpr Binding nonAnsiBindings[] = {
    Check(101, optionSet.allowNestedComments),
    Check(102, optionSet.allowDollarInNames),
    Check(103, optionSet.ignoreLeadingUnderscore),
};
constexpr DialogDescription nonAnsiDialog{"NONANSI", 105, 13000, &nonAnsiWork, nonAnsiBindings, {}};
static_assert(IsWellFormed(nonAnsiDialog));

constexpr Binding unixBindings[] = {
    Radio(optionSet.unixParsing, {106, 102}),
};
constexpr DialogDescription unixDialog{"UNIX", 105, 14000, &unixWork, unixBindings, {}};
static_assert(IsWellFormed(unixDialog));

constexpr Binding verboseBindings[] = {
    Check(209, optionSet.trackMacroFunctions),
    Check(208, optionSet.trackLibraryRefs),
    Check(207, optionSet.trackExternPrototypes),
    Check(204, optionSet.trackIndirectRefs),
};
constexpr DialogDescription verboseDialog{"VERBOSE", 105, 15000, &verboseWork, verboseBindings, {}};
static_assert(IsWellFormed(verboseDialog));

constexpr Binding defineBindings[] = {
    Radio(optionSet.macroExpansion, {106, 205}),
    Check(108, optionSet.expandConstantsAlways),
    Check(104, optionSet.keepExpandedInput),
};
constexpr DialogDescription defineDialog{"DEFINE", 206, 16000, &defineWork, defineBindings, {}};
static_assert(IsWellFormed(defineDialog));

}  // namespace

BOOL CPPMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(cppDialog, h, m, w, l); }
BOOL NONANSIMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(nonAnsiDialog, h, m, w, l); }
BOOL UNIXMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(unixDialog, h, m, w, l); }
BOOL VERBOSEMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(verboseDialog, h, m, w, l); }
BOOL DEFINEMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(defineDialog, h, m, w, l); }
