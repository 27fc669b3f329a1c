// The work record every dialog procedure owns, and its radio-button groups.
#pragma once

#include <cstdint>

#include "settings/option_set.h"
#include "toolkit/core/types.h"

namespace dialogs {

constexpr int kRadioSlots = 8;
constexpr int kRadioGroupsPerDialog = 3;

// The control numbers of one group's buttons, in the dialog's slot order; 0 marks an empty slot.
struct RadioGroup {
  std::int16_t slot[kRadioSlots];
};

// Static per dialog and reset on every opening.
struct DialogWork {
  char text[64];  // numbers formatted for edit fields, the directory in Open and Save As
  RadioGroup groups[kRadioGroupsPerDialog];
};

void ResetDialogWork(DialogWork& work);

// Checks the group's button `id` and clears the others; returns `id`.
int SelectRadio(HWND dialog, const RadioGroup& group, int id);

// Stores the checked button of the group into the setting (the last checked in slot order wins);
// with none checked the setting keeps its value.
void ReadRadioGroup(HWND dialog, const RadioGroup& group, settings::Choice& setting);

}  // namespace dialogs
