// The Output Name(s) dialog and the dialogs of the Reports menu.
#include "dialogs/dialog_procedure.h"
#include "dialogs/settings_dialogs.h"

namespace {

DialogWork outputWork, functionWork, commentsWork, listWork, metricsWork, referencWork, cppTreeWork;

constexpr Binding outputBindings[] = {
    TextField(111, optionSet.outputName),
};
constexpr DialogDescription outputDialog{"OUTPUT", 109, 24000, &outputWork, outputBindings, {}};
static_assert(IsWellFormed(outputDialog));

constexpr Binding functionBindings[] = {
    Check(112, optionSet.functionSystemList),
    Check(111, optionSet.functionSummary),
    Check(103, optionSet.functionXref),
    Check(104, optionSet.functionSystemXref),
    Check(101, optionSet.functionFilesIndex),
    Check(201, optionSet.functionFilesTag),
    Check(114, optionSet.summaryTree),
    Check(115, optionSet.detailedTree),
    Check(119, optionSet.treePathNames),
    TextField(204, optionSet.topFunction),
};
constexpr DialogDescription functionDialog{"FUNCTION", 105, 21000, &functionWork, functionBindings, {}};
static_assert(IsWellFormed(functionDialog));

constexpr Binding commentsBindings[] = {
    Radio(optionSet.commentBlockMode, {101, 102, 103, 104}),
};
constexpr DialogDescription commentsDialog{"COMMENTS", 107, 22000, &commentsWork, commentsBindings, {}};
static_assert(IsWellFormed(commentsDialog));

constexpr Binding listBindings[] = {
    Radio(optionSet.listingMode, {101, 102, 103, 104}),
};
constexpr DialogDescription listDialog{"LIST", 107, 25000, &listWork, listBindings, {}};
static_assert(IsWellFormed(listDialog));

constexpr Binding metricsBindings[] = {
    Radio(optionSet.metricsMode, {101, 102, 103}),
    Check(105, optionSet.metricsDebugCounters),
};
constexpr DialogDescription metricsDialog{"METRICS", 109, 23000, &metricsWork, metricsBindings, {}};
static_assert(IsWellFormed(metricsDialog));

constexpr Binding referencBindings[] = {
    Check(102, optionSet.identSystemList),
    Check(106, optionSet.identFunctionSummary),
    Check(103, optionSet.identFunctionXref),
    Check(104, optionSet.identSystemXref),
};
constexpr DialogDescription referencDialog{"REFERENC", 108, 26000, &referencWork, referencBindings, {}};
static_assert(IsWellFormed(referencDialog));

constexpr Binding cppTreeBindings[] = {
    Radio(optionSet.classTreeMode, {202, 201}),
};
constexpr DialogDescription cppTreeDialog{"CPPTREE", 101, 38000, &cppTreeWork, cppTreeBindings, {}};
static_assert(IsWellFormed(cppTreeDialog));

}  // namespace

BOOL OUTPUTMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(outputDialog, h, m, w, l); }
BOOL FUNCTIONMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(functionDialog, h, m, w, l); }
BOOL COMMENTSMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(commentsDialog, h, m, w, l); }
BOOL LISTMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(listDialog, h, m, w, l); }
BOOL METRICSMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(metricsDialog, h, m, w, l); }
BOOL REFERENCMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(referencDialog, h, m, w, l); }
BOOL CPPTREEMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(cppTreeDialog, h, m, w, l); }
