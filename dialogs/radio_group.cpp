/*
 * Checks, clears and reads radio buttons by walking a group's slots and skipping those that hold
 * 0.
 */
#include <cstdint>
#include <cstring>

#include "dialogs/dialog_work.h"
#include "toolkit/core/dialog.h"

namespace dialogs {

// Zero bytes are enough here, because 0 is also the mark of an empty slot.
void ResetDialogWork(DialogWork& work) { std::memset(&work, 0, sizeof work); }

int SelectRadio(HWND dialog, const RadioGroup& group, int id) {
  for (std::int16_t button : group.slot) {
    if (button != 0) CheckDlgButton(dialog, button, button == id ? 1 : 0);
  }
  return id;
}

void ReadRadioGroup(HWND dialog, const RadioGroup& group, settings::Choice& setting) {
  for (std::int16_t button : group.slot) {
    if (button != 0 && IsDlgButtonChecked(dialog, button) != 0) setting = button;
  }
}

}  // namespace dialogs
