// The dialogs of the Parsing menu.
#include "base/resource_ids.h"
#include "dialogs/dialog_procedure.h"
#include "dialogs/settings_dialogs.h"

namespace dialogs {
namespace {

// Static records, since the constexpr descriptions below need constant addresses to point at.
DialogWork cppWork, nonAnsiWork, unixWork, verboseWork, defineWork;

// This is a choice of two buttons and not a check box, so ReadRadioGroup gives cppParsing the
// number of a control. The disabled state is IDC_CPP_DISABLE, which cannot be 0 because a slot of
// 0 counts as empty. Code that tests the setting has to compare it with these constants.
constexpr Binding cppBindings[] = {
    Radio(settings::optionSet.cppParsing, {IDC_CPP_DISABLE, IDC_CPP_ENABLE}),
};
constexpr DialogDescription cppDialog{"CPP", IDC_CPP_HELP, IDH_CPP, &cppWork, cppBindings, {}};
static_assert(IsWellFormed(cppDialog));

// Three independent switches: each has its own row and setting, so one can change without touching
// the others.
constexpr Binding nonAnsiBindings[] = {
    Check(IDC_NONANSI_NESTED_COMMENTS, settings::optionSet.allowNestedComments),
    Check(IDC_NONANSI_DOLLAR_IN_NAMES, settings::optionSet.allowDollarInNames),
    Check(IDC_NONANSI_LEADING_UNDERSCORE, settings::optionSet.ignoreLeadingUnderscore),
};
constexpr DialogDescription nonAnsiDialog{"NONANSI", IDC_NONANSI_HELP, IDH_NONANSI, &nonAnsiWork, nonAnsiBindings, {}};
static_assert(IsWellFormed(nonAnsiDialog));

// Built like cppBindings, so unixParsing too takes one of two control numbers.
constexpr Binding unixBindings[] = {
    Radio(settings::optionSet.unixParsing, {IDC_UNIX_DISABLE, IDC_UNIX_ENABLE}),
};
constexpr DialogDescription unixDialog{"UNIX", IDC_UNIX_HELP, IDH_UNIX, &unixWork, unixBindings, {}};
static_assert(IsWellFormed(unixDialog));

constexpr Binding verboseBindings[] = {
    Check(IDC_VERBOSE_MACRO_FUNCTIONS, settings::optionSet.trackMacroFunctions),
    Check(IDC_VERBOSE_LIBRARY_REFS, settings::optionSet.trackLibraryRefs),
    Check(IDC_VERBOSE_EXTERN_PROTOTYPES, settings::optionSet.trackExternPrototypes),
    Check(IDC_VERBOSE_INDIRECT_REFS, settings::optionSet.trackIndirectRefs),
};
constexpr DialogDescription verboseDialog{"VERBOSE", IDC_VERBOSE_HELP, IDH_VERBOSE, &verboseWork, verboseBindings, {}};
static_assert(IsWellFormed(verboseDialog));

// Mixes both kinds of setting: macroExpansion takes the number of one of two buttons, while the
// check boxes keep settings of their own. No row makes them depend on the group.
constexpr Binding defineBindings[] = {
    Radio(settings::optionSet.macroExpansion, {IDC_DEFINE_MACROS_KEPT, IDC_DEFINE_MACROS_EXPANDED}),
    Check(IDC_DEFINE_CONSTANTS_ALWAYS, settings::optionSet.expandConstantsAlways),
    Check(IDC_DEFINE_KEEP_EXPANDED, settings::optionSet.keepExpandedInput),
};
constexpr DialogDescription defineDialog{"DEFINE", IDC_DEFINE_HELP, IDH_DEFINE, &defineWork, defineBindings, {}};
static_assert(IsWellFormed(defineDialog));

}  // namespace

BOOL CPPMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(cppDialog, h, m, w, l); }
BOOL NONANSIMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(nonAnsiDialog, h, m, w, l); }
BOOL UNIXMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(unixDialog, h, m, w, l); }
BOOL VERBOSEMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(verboseDialog, h, m, w, l); }
// Serves the macro options; the five define fields of the Inputs menu belong to DEFINESMSGPROC,
// one letter apart, in input_dialogs.cpp.
BOOL DEFINEMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(defineDialog, h, m, w, l); }

}  // namespace dialogs
