#include "settings/apply_switch.h"

#include <cstring>

#include "settings/messages.h"
#include "settings/switch_table.h"
#include "settings/switch_values.h"

namespace {

void StoreText(const TextTarget& target, const char* text, HWND owner) {
  if (target.keyword != nullptr && std::strcmp(text, target.keyword) == 0) {
    optionSet.*target.keywordFlag = target.keywordValue;
    return;
  }
  for (int i = 0; i < target.count; ++i) {
    TextSlot slot = target.slot(optionSet, i);
    if (target.list && slot.text[0] != '\0') continue;
    std::size_t limit = kReadTextLimit < slot.capacity ? kReadTextLimit : slot.capacity;
    std::size_t n = 0;
    for (; n < limit && text[n] != '\0'; ++n) slot.text[n] = text[n];
    slot.text[n] = '\0';
    return;
  }
  if (target.fullMessage != nullptr) ReportSwitchProblem(owner, target.fullMessage);
}

}  // namespace

void ApplySwitch(const SwitchName& name, std::int16_t number, const char* text, HWND owner) {
  const SwitchSpec* spec = FindSwitch(SwitchLetter(name));
  if (spec == nullptr) return;
  switch (spec->kind) {
    case SwitchKind::NotUsed:
      ReportSwitchProblem(owner, spec->message);
      return;
    case SwitchKind::Comment:
      return;
    case SwitchKind::Text:
      if (spec->target->ignoreEmpty && text[0] == '\0') return;
      StoreText(*spec->target, text, owner);
      return;
    case SwitchKind::Numeric:
      if (number < spec->low || number > spec->high) {
        ReportError(owner, spec->message, number);
        number = spec->replacement;
      }
      StoreSwitchValue(*spec, optionSet, number, text, owner);
      return;
  }
}
