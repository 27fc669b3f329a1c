/*
 * Turns a switch's number into settings fields and back, driven by whichever parts its SwitchRule
 * fills in. StoreSwitchValue hands the same value to each part present. SwitchValueOf adds up what
 * the number, choice, bits and levels yield, so a rule that combines them needs parts whose values
 * do not overlap.
 */
#include "settings/switch_values.h"

#include <cstddef>
#include <cstdint>

#include "settings/messages.h"

namespace settings {
namespace {

void StoreBit(const BitField& part, OptionSet& options, bool set) {
  std::int16_t& field = options.*part.field;
  switch (part.rule) {
    case BitRule::Flag:
      field = set ? 1 : 0;
      break;
    case BitRule::Choice:
      field = set ? part.on : part.off;
      break;
    // Several bits can share one field, so a clear bit resets it only from its own `on` value;
    // what another bit stored there survives.
    case BitRule::SharedChoice:
      if (set) {
        field = part.on;
      } else if (field == part.on) {
        field = part.off;
      }
      break;
    case BitRule::SetOnly:
      if (set) field = part.on;
      break;
  }
}

bool BitIsOn(const BitField& part, const OptionSet& options) {
  const std::int16_t field = options.*part.field;
  return part.rule == BitRule::Flag ? field != 0 : field == part.on;
}

void StoreChoice(const ChoiceMap& map, OptionSet& options, std::int16_t value, ProblemSink& problems) {
  // Only the bits under the mask pick the entry: with mask 3, value 6 looks up 2.
  const auto part = static_cast<std::int16_t>(static_cast<std::uint16_t>(value) & map.mask);
  for (const ChoiceValue& entry : map.values) {
    if (entry.value == part) {
      options.*map.field = entry.control;
      return;
    }
  }
  if (map.openMessage != nullptr) ReportError(problems, map.openMessage, part);
  options.*map.field = map.openReplacement;
}

std::int16_t ChoiceValueOf(const ChoiceMap& map, const OptionSet& options, ProblemSink& problems) {
  const Choice control = options.*map.field;
  for (const ChoiceValue& entry : map.values) {
    if (entry.control == control) return entry.value;
  }
  ReportError(problems, map.saveMessage, control);
  return map.saveFallback;
}

}  // namespace

void StoreSwitchValue(const SwitchRule& rule, OptionSet& options, std::int16_t value,
                      const char* text, ProblemSink& problems) {
  if (rule.number != nullptr) options.*rule.number = value;
  if (rule.choice != nullptr) StoreChoice(*rule.choice, options, value, problems);
  for (const BitField& part : rule.bits) {
    StoreBit(part, options, (static_cast<std::uint16_t>(value) & part.bit) != 0);
  }
  // With three levels, value 2 stores 1, 1, 0; zero or a negative value turns every flag off.
  for (std::size_t i = 0; i < rule.levels.size(); ++i) {
    options.*rule.levels[i] = value > static_cast<std::int16_t>(i) ? 1 : 0;
  }
  if (rule.codes != nullptr) {
    if (value == rule.codes->onValue) (options.*rule.codes->onCodes).Assign(text);
    if (value == rule.codes->offValue) (options.*rule.codes->offCodes).Assign(text);
  }
  // Runs last, so it sees all the fields stored above.
  if (rule.afterRead != nullptr) rule.afterRead(options);
}

std::int16_t SwitchValueOf(const SwitchRule& rule, const OptionSet& options, ProblemSink& problems) {
  std::uint16_t value = 0;
  if (rule.number != nullptr) value = static_cast<std::uint16_t>(options.*rule.number);
  if (rule.choice != nullptr) {
    value = static_cast<std::uint16_t>(value + ChoiceValueOf(*rule.choice, options, problems));
  }
  std::uint16_t bits = 0;
  for (const BitField& part : rule.bits) {
    if (!BitIsOn(part, options)) continue;
    // With bits 1 and 4 on, this gives 4 under highestBitOnly and 5 otherwise.
    bits = rule.highestBitOnly ? (part.bit > bits ? part.bit : bits)
                               : static_cast<std::uint16_t>(bits | part.bit);
  }
  value = static_cast<std::uint16_t>(value + bits);
  for (Flag OptionSet::*level : rule.levels) {
    // Counting stops at the first flag that is off, so flags 1, 0, 1 give 1.
    if (options.*level == 0) break;
    ++value;
  }
  return static_cast<std::int16_t>(value);
}

}  // namespace settings
