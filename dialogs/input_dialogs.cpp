// The dialogs of the Inputs menu: fixed lists of one-line edit fields.
#include "dialogs/dialog_procedure.h"
#include "dialogs/settings_dialogs.h"

namespace {

DialogWork includesWork, controlsWork, definesWork, filesWork;

constexpr Binding includesBindings[] = {
    TextField(101, optionSet.includePaths[0]),
    TextField(102, optionSet.includePaths[1]),
    TextField(103, optionSet.includePaths[2]),
    TextField(104, optionSet.includePaths[3]),
    TextField(105, optionSet.includePaths[4]),
    Check(117, optionSet.useIncludeVariable),
};
constexpr std::int16_t includesStoring[] = {117, 101, 102, 103, 104, 105};
constexpr DialogDescription includesDialog{"INCLUDES", 113, 30000, &includesWork, includesBindings, includesStoring};
static_assert(IsWellFormed(includesDialog));

constexpr Binding controlsBindings[] = {
    TextField(101, optionSet.controlFiles[0]),
    TextField(102, optionSet.controlFiles[1]),
    TextField(103, optionSet.controlFiles[2]),
};
constexpr DialogDescription controlsDialog{"CONTROLS", 105, 33000, &controlsWork, controlsBindings, {}};
static_assert(IsWellFormed(controlsDialog));

// The fields from top to bottom; the bottom one is control 106.
constexpr Binding definesBindings[] = {
    TextField(102, optionSet.defines[0]),
    TextField(105, optionSet.defines[1]),
    TextField(108, optionSet.defines[2]),
    TextField(111, optionSet.defines[3]),
    TextField(106, optionSet.defines[4]),
};
constexpr DialogDescription definesDialog{"DEFINES", 115, 31000, &definesWork, definesBindings, {}};
static_assert(IsWellFormed(definesDialog));

constexpr Binding filesBindings[] = {
    TextField(101, optionSet.sourceFiles[0]),
    TextField(102, optionSet.sourceFiles[1]),
    TextField(103, optionSet.sourceFiles[2]),
    TextField(104, optionSet.sourceFiles[3]),
    TextField(105, optionSet.sourceFiles[4]),
};
constexpr DialogDescription filesDialog{"FILES", 113, 32000, &filesWork, filesBindings, {}};
static_assert(IsWellFormed(filesDialog));

}  // namespace

BOOL INCLUDESMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(includesDialog, h, m, w, l); }
BOOL CONTROLSMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(controlsDialog, h, m, w, l); }
BOOL DEFINESMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(definesDialog, h, m, w, l); }
BOOL FILESMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(filesDialog, h, m, w, l); }
