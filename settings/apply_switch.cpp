/*
 * Looks up the rule for one switch and lets its kind decide what happens: report it, ignore it,
 * store its text or store its number. Results go into the shared optionSet and problems to the
 * caller's sink; an unknown switch is skipped silently.
 */
#include "settings/apply_switch.h"

#include <cstdint>
#include <cstring>

#include "settings/messages.h"
#include "settings/switch_table.h"
#include "settings/switch_values.h"

namespace settings {
namespace {

void StoreText(const TextTarget& target, const char* text, ProblemSink& problems) {
  if (target.keyword != nullptr && std::strcmp(text, target.keyword) == 0) {
    optionSet.*target.keywordFlag = target.keywordValue;
    return;
  }
  for (int i = 0; i < target.count; ++i) {
    TextSlot slot = target.slot(optionSet, i);
    // A list fills its first empty slot; a single text overwrites its slot.
    if (target.list && slot.text[0] != '\0') continue;
    // The terminator can land at index capacity, so a slot needs capacity + 1 characters.
    std::size_t limit = kReadTextLimit < slot.capacity ? kReadTextLimit : slot.capacity;
    std::size_t n = 0;
    for (; n < limit && text[n] != '\0'; ++n) slot.text[n] = text[n];
    slot.text[n] = '\0';
    return;
  }
  if (target.fullMessage != nullptr) ReportSwitchProblem(problems, target.fullMessage);
}

}  // namespace

void ApplySwitch(const SwitchName& name, std::int16_t number, const char* text, ProblemSink& problems) {
  const SwitchRule* rule = FindSwitch(SwitchLetter(name));
  if (rule == nullptr) return;
  switch (rule->kind) {
    case SwitchKind::NotUsed:
      ReportSwitchProblem(problems, rule->message);
      return;
    case SwitchKind::Comment:
      return;
    case SwitchKind::Text:
      if (rule->target->ignoreEmpty && text[0] == '\0') return;
      StoreText(*rule->target, text, problems);
      return;
    case SwitchKind::Numeric:
      // With range 1 to 9 and replacement 5, a 12 is reported as 12 and stored as 5.
      if (number < rule->low || number > rule->high) {
        ReportError(problems, rule->message, number);
        number = rule->replacement;
      }
      StoreSwitchValue(*rule, optionSet, number, text, problems);
      return;
  }
}

}  // namespace settings
