/*
 * Describes the Run and About dialogs as constant data and leaves their messages to the shared
 * DialogProcedure. The descriptions hold addresses, so the work areas have static storage.
 */
#include "base/resource_ids.h"
#include "dialogs/dialog_procedure.h"
#include "shell/file_dialogs.h"

namespace shell {
namespace {

dialogs::DialogWork runWork;

// The setting holds the number of the chosen button, which is why the launch can compare it with
// IDC_RUN_TALVOWIN.
constexpr dialogs::Binding runBindings[] = {
    dialogs::Radio(settings::optionSet.runVariant, {IDC_RUN_TALVO, IDC_RUN_REDEDAVU, IDC_RUN_TALVOWIN, IDC_RUN_ZIZIROR2}),
};
constexpr dialogs::DialogDescription runDialog{"RUN", IDC_RUN_HELP, IDH_RUN, &runWork, runBindings, {}};

dialogs::DialogWork aboutWork;
// No settings are bound here, so the binding list is empty.
constexpr dialogs::DialogDescription aboutDialog{"ABOUT", 0, IDH_ABOUT, &aboutWork, {}, {}};

}  // namespace

BOOL RUNMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return dialogs::DialogProcedure(runDialog, dialog, message, wParam, lParam);
}

BOOL ABOUTMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return dialogs::DialogProcedure(aboutDialog, dialog, message, wParam, lParam);
}

}  // namespace shell
