// The Output Name(s) dialog and the dialogs of the Reports menu.
#include "base/resource_ids.h"
#include "dialogs/dialog_procedure.h"
#include "dialogs/settings_dialogs.h"

namespace dialogs {
namespace {

// One record for each of the seven descriptions below, static so that its address can be part of a
// constexpr object.
DialogWork outputWork, functionWork, commentsWork, listWork, metricsWork, referencWork, cppTreeWork;

constexpr Binding outputBindings[] = {
    TextField(IDC_OUTPUT_NAME, settings::optionSet.outputName),
};
constexpr DialogDescription outputDialog{"OUTPUT", IDC_OUTPUT_HELP, IDH_OUTPUT, &outputWork, outputBindings, {}};
static_assert(IsWellFormed(outputDialog));

// Nine check boxes and a text field, each with a setting of its own. No row links topFunction or
// treePathNames to the two tree boxes, so they are bound even when both trees are off.
constexpr Binding functionBindings[] = {
    Check(IDC_FUNCTION_SYSTEM_LIST, settings::optionSet.functionSystemList),
    Check(IDC_FUNCTION_SUMMARY, settings::optionSet.functionSummary),
    Check(IDC_FUNCTION_XREF, settings::optionSet.functionXref),
    Check(IDC_FUNCTION_SYSTEM_XREF, settings::optionSet.functionSystemXref),
    Check(IDC_FUNCTION_FILES_INDEX, settings::optionSet.functionFilesIndex),
    Check(IDC_FUNCTION_FILES_TAG, settings::optionSet.functionFilesTag),
    Check(IDC_FUNCTION_SUMMARY_TREE, settings::optionSet.summaryTree),
    Check(IDC_FUNCTION_DETAILED_TREE, settings::optionSet.detailedTree),
    Check(IDC_FUNCTION_TREE_PATH_NAMES, settings::optionSet.treePathNames),
    TextField(IDC_FUNCTION_TOP_FUNCTION, settings::optionSet.topFunction),
};
constexpr DialogDescription functionDialog{"FUNCTION", IDC_FUNCTION_HELP, IDH_FUNCTION, &functionWork, functionBindings, {}};
// The check runs during compilation and costs nothing when the dialog opens.
static_assert(IsWellFormed(functionDialog));

// Four buttons share one setting. SelectRadio keeps them exclusive by walking all the slots and
// checking only the button with the given id.
constexpr Binding commentsBindings[] = {
    Radio(settings::optionSet.commentBlockMode, {IDC_COMMENTS_NONE, IDC_COMMENTS_GENERATE, IDC_COMMENTS_INSERT, IDC_COMMENTS_EXTRACT}),
};
constexpr DialogDescription commentsDialog{"COMMENTS", IDC_COMMENTS_HELP, IDH_COMMENTS, &commentsWork, commentsBindings, {}};
static_assert(IsWellFormed(commentsDialog));

// IDC_LIST_NONE is a button like the rest, so the choice of no listing is stored as its control
// number; SelectRadio given 0 would leave all four clear.
constexpr Binding listBindings[] = {
    Radio(settings::optionSet.listingMode, {IDC_LIST_NONE, IDC_LIST_PLAIN, IDC_LIST_NUMBERED, IDC_LIST_REFORMAT}),
};
constexpr DialogDescription listDialog{"LIST", IDC_LIST_HELP, IDH_LIST, &listWork, listBindings, {}};
static_assert(IsWellFormed(listDialog));

// The counters box has a row beside the three-button group, so metricsDebugCounters can be on
// whatever metricsMode holds.
constexpr Binding metricsBindings[] = {
    Radio(settings::optionSet.metricsMode, {IDC_METRICS_NONE, IDC_METRICS_PATHS, IDC_METRICS_PATHS_LOGIC}),
    Check(IDC_METRICS_DEBUG_COUNTERS, settings::optionSet.metricsDebugCounters),
};
constexpr DialogDescription metricsDialog{"METRICS", IDC_METRICS_HELP, IDH_METRICS, &metricsWork, metricsBindings, {}};
static_assert(IsWellFormed(metricsDialog));

// The function dialog has boxes with similar names but other settings: IDC_FUNCTION_SUMMARY is
// bound to functionSummary, IDC_REFERENC_SUMMARY to identFunctionSummary.
constexpr Binding referencBindings[] = {
    Check(IDC_REFERENC_SYSTEM_LIST, settings::optionSet.identSystemList),
    Check(IDC_REFERENC_SUMMARY, settings::optionSet.identFunctionSummary),
    Check(IDC_REFERENC_XREF, settings::optionSet.identFunctionXref),
    Check(IDC_REFERENC_SYSTEM_XREF, settings::optionSet.identSystemXref),
};
constexpr DialogDescription referencDialog{"REFERENC", IDC_REFERENC_HELP, IDH_REFERENC, &referencWork, referencBindings, {}};
static_assert(IsWellFormed(referencDialog));

// classTreeMode is a separate setting from the cppParsing of the CPP dialog; no row here touches
// that one.
constexpr Binding cppTreeBindings[] = {
    Radio(settings::optionSet.classTreeMode, {IDC_CPPTREE_DISABLE, IDC_CPPTREE_ENABLE}),
};
constexpr DialogDescription cppTreeDialog{"CPPTREE", IDC_CPPTREE_HELP, IDH_CPPTREE, &cppTreeWork, cppTreeBindings, {}};
static_assert(IsWellFormed(cppTreeDialog));

}  // namespace

// A message reaching one of these goes straight to DialogProcedure, whose result is returned as it
// is.
BOOL OUTPUTMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(outputDialog, h, m, w, l); }
BOOL FUNCTIONMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(functionDialog, h, m, w, l); }
BOOL COMMENTSMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(commentsDialog, h, m, w, l); }
BOOL LISTMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(listDialog, h, m, w, l); }
BOOL METRICSMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(metricsDialog, h, m, w, l); }
BOOL REFERENCMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(referencDialog, h, m, w, l); }
BOOL CPPTREEMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(cppTreeDialog, h, m, w, l); }

}  // namespace dialogs
