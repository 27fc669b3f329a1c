// How a dialog is described: which control shows which setting, as what kind, with what length
// limit, in which order it is loaded on opening and stored on OK, and its Help button and help
// context. One procedure body (dialog_procedure.h) walks these tables for every dialog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "dialogs/dialog_work.h"
#include "settings/fixed_text.h"
#include "settings/option_set.h"
#include "toolkit/core/types.h"

namespace dialogs {

enum class BindingKind : std::uint8_t { Radio, Check, Number, Text };

// One control (or one radio group) tied to one setting.
struct Binding {
  BindingKind kind;
  int id;                    // the control; for a radio group the button in its first slot
  std::int16_t* value;       // the choice, flag or number
  char* text;                // a text setting's array
  int size;                  // that array's size, terminator included
  int limit;                 // the edit field's length limit
  std::int16_t buttons[kRadioSlots];  // a radio group's buttons in slot order
};

// A radio group: the choice and its buttons in slot order.
constexpr Binding Radio(settings::Choice& setting, std::initializer_list<std::int16_t> buttons) {
  Binding b{BindingKind::Radio, *buttons.begin(), &setting, nullptr, 0, 0, {}};
  int i = 0;
  for (std::int16_t button : buttons) b.buttons[i++] = button;
  return b;
}

constexpr Binding Check(int id, settings::Flag& setting) { return {BindingKind::Check, id, &setting, nullptr, 0, 0, {}}; }

// A number edit field holding at most `limit` characters.
constexpr Binding NumberField(int id, settings::Number& setting, int limit) {
  return {BindingKind::Number, id, &setting, nullptr, 0, limit, {}};
}

// A text edit field as long as its setting.
template <std::size_t N>
constexpr Binding TextField(int id, settings::FixedText<N>& setting) {
  return {BindingKind::Text, id, nullptr, setting.text, static_cast<int>(N + 1), static_cast<int>(N), {}};
}

struct DialogDescription {
  const char* templateName;
  int helpButton;
  DWORD helpContext;
  DialogWork* work;
  std::span<const Binding> opening;       // the bindings in the order they are loaded
  // The order OK stores them in, by control number (a radio group by the button in its first
  // slot); empty: the opening order.
  std::span<const std::int16_t> storing;
};

// Whether a description can be walked: at most three radio groups, each control bound once,
// and a storing order, when given, that names every binding exactly once.
constexpr bool IsWellFormed(const DialogDescription& d) {
  int groups = 0;
  for (const Binding& b : d.opening) {
    if (b.kind == BindingKind::Radio) ++groups;
    int same = 0;
    for (const Binding& other : d.opening)
      if (other.id == b.id) ++same;
    if (same != 1) return false;
  }
  if (groups > kRadioGroupsPerDialog) return false;
  if (d.storing.empty()) return true;
  if (d.storing.size() != d.opening.size()) return false;
  for (const Binding& b : d.opening) {
    int named = 0;
    for (std::int16_t id : d.storing)
      if (id == b.id) ++named;
    if (named != 1) return false;
  }
  return true;
}

}  // namespace dialogs
