// The dialogs of the Messages menu.
#include "dialogs/dialog_procedure.h"
#include "dialogs/settings_dialogs.h"

namespace {

DialogWork displayWork, beepsWork, colorWork, noticesWork;

constexpr Binding displayBindings[] = {
    Radio(optionSet.logMode, {101, 102, 103}),
};
constexpr DialogDescription displayDialog{"DISPLAY", 105, 20000, &displayWork, displayBindings, {}};
static_assert(IsWellFormed(displayDialog));

constexpr Binding beepsBindings[] = {
    NumberField(101, optionSet.beepCount, 2),
};
constexpr DialogDescription beepsDialog{"BEEPS", 105, 17000, &beepsWork, beepsBindings, {}};
static_assert(IsWellFormed(beepsDialog));

constexpr Binding colorBindings[] = {
    Radio(optionSet.colorMode, {101, 102}),
};
constexpr DialogDescription colorDialog{"COLOR", 104, 18000, &colorWork, colorBindings, {}};
static_assert(IsWellFormed(colorDialog));

// The slots follow the buttons from top to bottom, not their control numbers.
constexpr Binding noticesBindings[] = {
    Radio(optionSet.noticeLevel, {106, 107, 103, 105}),
};
constexpr DialogDescription noticesDialog{"NOTICES", 108, 19000, &noticesWork, noticesBindings, {}};
static_assert(IsWellFormed(noticesDialog));

}  // namespace

BOOL DISPLAYMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(displayDialog, h, m, w, l); }
BOOL BEEPSMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(beepsDialog, h, m, w, l); }
BOOL COLORMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(colorDialog, h, m, w, l); }
BOOL NOTICESMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(noticesDialog, h, m, w, l); }
