#include "dialogs/dialog_procedure.h"
#include "shell/file_dialogs.h"

namespace {

DialogWork runWork;

constexpr Binding runBindings[] = {
    Radio(optionSet.runVariant, {101, 102, 103, 109}),
};
constexpr DialogDescription runDialog{"RUN", 105, 37000, &runWork, runBindings, {}};

DialogWork aboutWork;
constexpr DialogDescription aboutDialog{"ABOUT", 0, 11000, &aboutWork, {}, {}};

}  // namespace

BOOL RUNMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DialogProcedure(runDialog, dialog, message, wParam, lParam);
}

BOOL ABOUTMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DialogProcedure(aboutDialog, dialog, message, wParam, lParam);
}
