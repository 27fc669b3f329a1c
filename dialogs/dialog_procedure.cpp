/*
 * Runs a dialog from its description: opening loads the bound settings into their controls, OK
 * stores them back and ends with 1, and Cancel ends with 0 without storing. Close and the Help
 * button post messages that come back through the same procedure. Radio groups are kept in the
 * description's work record, which must therefore last as long as the dialog.
 */
#include "dialogs/dialog_procedure.h"

#include <cstdint>
#include <cstdio>

#include "dialogs/center_dialog.h"
#include "dialogs/dialog_help.h"
#include "dialogs/help_request.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/message_box.h"
#include "toolkit/core/window_api.h"

namespace dialogs {
namespace {

bool IsEdit(const Binding& b) { return b.kind == BindingKind::Number || b.kind == BindingKind::Text; }

// The RadioGroup of the work record that belongs to a radio binding: groups are numbered in
// the order of the opening table.
RadioGroup& GroupOf(const DialogDescription& d, const Binding& radio) {
  int index = 0;
  for (const Binding& b : d.opening) {
    // Compared by address, so `radio` must be an element of d.opening, not a copy. With radio
    // groups at table places 0 and 2, the one at place 2 gets group 1.
    if (&b == &radio) break;
    if (b.kind == BindingKind::Radio) ++index;
  }
  return d.work->groups[index];
}

// Any button of a radio group finds the group's binding; slots holding 0 are unused and match
// nothing.
const Binding* BindingOfControl(const DialogDescription& d, int id) {
  for (const Binding& b : d.opening) {
    if (b.kind == BindingKind::Radio) {
      for (std::int16_t button : b.buttons)
        if (button != 0 && button == id) return &b;
    } else if (b.id == id) {
      return &b;
    }
  }
  return nullptr;
}

void Load(const DialogDescription& d, HWND dlg, const Binding& b) {
  switch (b.kind) {
    case BindingKind::Radio: {
      RadioGroup& group = GroupOf(d, b);
      for (int i = 0; i < kRadioSlots; ++i) group.slot[i] = b.buttons[i];
      SelectRadio(dlg, group, *b.value);
      break;
    }
    case BindingKind::Check:
      SendDlgItemMessage(dlg, b.id, BM_SETCHECK, static_cast<WPARAM>(*b.value), 0);
      break;
    case BindingKind::Number:  // the stored value, 0 and below too: OK then keeps it
      std::snprintf(d.work->text, sizeof d.work->text, "%d", *b.value);
      SetDlgItemText(dlg, b.id, d.work->text);
      break;
    case BindingKind::Text:
      // An empty setting sends nothing, so the field stays as it was.
      if (b.text[0] != '\0') SetDlgItemText(dlg, b.id, b.text);
      break;
  }
}

void Store(const DialogDescription& d, HWND dlg, const Binding& b) {
  switch (b.kind) {
    case BindingKind::Radio: ReadRadioGroup(dlg, GroupOf(d, b), *b.value); break;
    case BindingKind::Check:
      // A two-state box answers 0 or 1; any other state still counts as checked.
      *b.value = SendDlgItemMessage(dlg, b.id, BM_GETCHECK, 0, 0) != 0 ? 1 : 0;
      break;
    case BindingKind::Number:
      *b.value = static_cast<std::int16_t>(GetDlgItemInt(dlg, b.id, nullptr, TRUE));
      break;
    case BindingKind::Text: GetDlgItemText(dlg, b.id, b.text, b.size); break;
  }
}

void Open(const DialogDescription& d, HWND dlg) {
  CenterDialog(dlg, 0);
  // The reset must come before loading, which fills the radio groups of this record.
  ResetDialogWork(*d.work);
  for (const Binding& b : d.opening)
    if (IsEdit(b)) SendDlgItemMessage(dlg, b.id, EM_LIMITTEXT, static_cast<WPARAM>(b.limit), 0);
  for (const Binding& b : d.opening) Load(d, dlg, b);
}

void StoreAll(const DialogDescription& d, HWND dlg) {
  if (d.storing.empty()) {
    for (const Binding& b : d.opening) Store(d, dlg, b);
    return;
  }
  // Any button of a radio group would name it here; a number without a binding is skipped.
  for (std::int16_t id : d.storing)
    if (const Binding* b = BindingOfControl(d, id)) Store(d, dlg, *b);
}

BOOL Command(const DialogDescription& d, HWND dlg, WPARAM id, LPARAM lParam) {
  if (id == IDOK) {
    StoreAll(d, dlg);
    EndDialog(dlg, 1);
    return 1;
  }
  if (id == IDCANCEL) {
    EndDialog(dlg, 0);
    return 1;
  }
  // A helpButton of 0 means none, so a command with id 0 is not taken for Help.
  if (d.helpButton != 0 && id == d.helpButton) {
    PostMessage(dlg, WM_HELPREQUEST, 0, 0);
    return 1;
  }
  const Binding* b = BindingOfControl(d, id);
  if (b == nullptr) return 1;
  if (b->kind == BindingKind::Radio) SelectRadio(dlg, GroupOf(d, *b), id);
  if (IsEdit(*b)) {
    // The high word of lParam carries the edit field's notification code.
    WORD code = HIWORD(lParam);
    return code == EN_SETFOCUS || code == EN_KILLFOCUS ? 1 : 0;
  }
  return 1;
}

}  // namespace

BOOL DialogProcedure(const DialogDescription& d, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Open(d, hwnd); return 1;
    case WM_COMMAND: return Command(d, hwnd, wParam, lParam);
    // Closing becomes a Cancel command, so both end the dialog in one place.
    case WM_CLOSE: PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0); return 1;
    case WM_HELPREQUEST: ShowDialogHelp(hwnd, d.helpContext); return 1;
    default: return 0;
  }
}

}  // namespace dialogs
