// The dialogs of the Messages menu.
#include "base/resource_ids.h"
#include "dialogs/dialog_procedure.h"
#include "dialogs/settings_dialogs.h"

namespace dialogs {
namespace {

DialogWork displayWork, beepsWork, colorWork, noticesWork;

// With IDC_DISPLAY_NEW_LOG checked, ReadRadioGroup passes the first button, stores the second
// one's number in logMode and leaves it there, as the third is not checked. Three of the eight
// slots are used; empty ones hold 0 and are skipped.
constexpr Binding displayBindings[] = {
    Radio(settings::optionSet.logMode, {IDC_DISPLAY_NO_LOG, IDC_DISPLAY_NEW_LOG, IDC_DISPLAY_APPEND_LOG}),
};
constexpr DialogDescription displayDialog{"DISPLAY", IDC_DISPLAY_HELP, IDH_DISPLAY, &displayWork, displayBindings, {}};
static_assert(IsWellFormed(displayDialog));

// beepCount is a number behind an edit field, so its digits pass through the text buffer of a
// DialogWork.
constexpr Binding beepsBindings[] = {
    NumberField(IDC_BEEPS_COUNT, settings::optionSet.beepCount, 2),
};
constexpr DialogDescription beepsDialog{"BEEPS", IDC_BEEPS_HELP, IDH_BEEPS, &beepsWork, beepsBindings, {}};
static_assert(IsWellFormed(beepsDialog));

constexpr Binding colorBindings[] = {
    Radio(settings::optionSet.colorMode, {IDC_COLOR_COLOR, IDC_COLOR_MONOCHROME}),
};
constexpr DialogDescription colorDialog{"COLOR", IDC_COLOR_HELP, IDH_COLOR, &colorWork, colorBindings, {}};
static_assert(IsWellFormed(colorDialog));

// The slots follow the buttons from top to bottom, not their control numbers.
constexpr Binding noticesBindings[] = {
    Radio(settings::optionSet.noticeLevel, {IDC_NOTICES_FILES, IDC_NOTICES_FUNCTIONS, IDC_NOTICES_LINES, IDC_NOTICES_MEMORY}),
};
constexpr DialogDescription noticesDialog{"NOTICES", IDC_NOTICES_HELP, IDH_NOTICES, &noticesWork, noticesBindings, {}};
static_assert(IsWellFormed(noticesDialog));

}  // namespace

// The compiler cannot tell whether a procedure is paired with the right description, since all
// four have the same type; the match rests on these lines alone.
BOOL DISPLAYMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(displayDialog, h, m, w, l); }
BOOL BEEPSMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(beepsDialog, h, m, w, l); }
BOOL COLORMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(colorDialog, h, m, w, l); }
BOOL NOTICESMSGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DialogProcedure(noticesDialog, h, m, w, l); }

}  // namespace dialogs
