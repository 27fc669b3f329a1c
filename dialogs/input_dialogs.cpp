// The dialogs of the Inputs menu: fixed lists of one-line edit fields.
#include <cstdint>

#include "base/resource_ids.h"
#include "dialogs/dialog_procedure.h"
#include "dialogs/settings_dialogs.h"

namespace dialogs {
namespace {

// These need static storage: the constexpr descriptions below hold their addresses, which a local
// variable could not supply.
DialogWork includesWork, controlsWork, definesWork, filesWork;

// The table is constexpr while the settings change at run time, so a row can hold only where a
// setting lives, not its value. Control names count from 1 and the array from 0:
// IDC_INCLUDES_PATH3 goes with includePaths[2].
constexpr Binding includesBindings[] = {
    TextField(IDC_INCLUDES_PATH1, settings::optionSet.includePaths[0]),
    TextField(IDC_INCLUDES_PATH2, settings::optionSet.includePaths[1]),
    TextField(IDC_INCLUDES_PATH3, settings::optionSet.includePaths[2]),
    TextField(IDC_INCLUDES_PATH4, settings::optionSet.includePaths[3]),
    TextField(IDC_INCLUDES_PATH5, settings::optionSet.includePaths[4]),
    Check(IDC_INCLUDES_ENVIRONMENT, settings::optionSet.useIncludeVariable),
};
// Holds the same six controls as includesBindings in another order: the check box, bound last,
// comes first here, followed by the paths 1 to 5.
constexpr std::int16_t includesStoring[] = {IDC_INCLUDES_ENVIRONMENT, IDC_INCLUDES_PATH1, IDC_INCLUDES_PATH2, IDC_INCLUDES_PATH3, IDC_INCLUDES_PATH4, IDC_INCLUDES_PATH5};
constexpr DialogDescription includesDialog{"INCLUDES", IDC_INCLUDES_HELP, IDH_INCLUDES, &includesWork, includesBindings, includesStoring};
// Evaluated during compilation, so a description that IsWellFormed rejects stops the build instead
// of reaching a running dialog.
static_assert(IsWellFormed(includesDialog));

constexpr Binding controlsBindings[] = {
    TextField(IDC_CONTROLS_FILE1, settings::optionSet.controlFiles[0]),
    TextField(IDC_CONTROLS_FILE2, settings::optionSet.controlFiles[1]),
    TextField(IDC_CONTROLS_FILE3, settings::optionSet.controlFiles[2]),
};
constexpr DialogDescription controlsDialog{"CONTROLS", IDC_CONTROLS_HELP, IDH_CONTROLS, &controlsWork, controlsBindings, {}};
static_assert(IsWellFormed(controlsDialog));

// The fields from top to bottom; the bottom one is IDC_DEFINES_DEFINE5.
constexpr Binding definesBindings[] = {
    TextField(IDC_DEFINES_DEFINE1, settings::optionSet.defines[0]),
    TextField(IDC_DEFINES_DEFINE2, settings::optionSet.defines[1]),
    TextField(IDC_DEFINES_DEFINE3, settings::optionSet.defines[2]),
    TextField(IDC_DEFINES_DEFINE4, settings::optionSet.defines[3]),
    TextField(IDC_DEFINES_DEFINE5, settings::optionSet.defines[4]),
};
constexpr DialogDescription definesDialog{"DEFINES", IDC_DEFINES_HELP, IDH_DEFINES, &definesWork, definesBindings, {}};
static_assert(IsWellFormed(definesDialog));

// Each number in a control name is one above its index. Swapping two indices would still compile
// and would store the names in the wrong places.
constexpr Binding filesBindings[] = {
    TextField(IDC_FILES_FILE1, settings::optionSet.sourceFiles[0]),
    TextField(IDC_FILES_FILE2, settings::optionSet.sourceFiles[1]),
    TextField(IDC_FILES_FILE3, settings::optionSet.sourceFiles[2]),
    TextField(IDC_FILES_FILE4, settings::optionSet.sourceFiles[3]),
    TextField(IDC_FILES_FILE5, settings::optionSet.sourceFiles[4]),
};
constexpr DialogDescription filesDialog{"FILES", IDC_FILES_HELP, IDH_FILES, &filesWork, filesBindings, {}};
static_assert(IsWellFormed(filesDialog));

}  // namespace

// The description is the only thing that differs between these four, and all four have one type,
// so passing the wrong one would compile and use another dialog's bindings.
BOOL INCLUDESMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(includesDialog, h, m, w, l); }
BOOL CONTROLSMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(controlsDialog, h, m, w, l); }
BOOL DEFINESMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(definesDialog, h, m, w, l); }
BOOL FILESMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(filesDialog, h, m, w, l); }

}  // namespace dialogs
