#include "settings/switch_values.h"

#include "settings/messages.h"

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

void StoreChoice(const ChoiceMap& map, OptionSet& options, std::int16_t value, HWND owner) {
  const auto part = static_cast<std::int16_t>(static_cast<std::uint16_t>(value) & map.mask);
  for (const ChoiceValue& entry : map.values) {
    if (entry.value == part) {
      options.*map.field = entry.control;
      return;
    }
  }
  if (map.openMessage != nullptr) ReportError(owner, map.openMessage, part);
  options.*map.field = map.openReplacement;
}

std::int16_t ChoiceValueOf(const ChoiceMap& map, const OptionSet& options, HWND owner) {
  const Choice control = options.*map.field;
  for (const ChoiceValue& entry : map.values) {
    if (entry.control == control) return entry.value;
  }
  ReportError(owner, map.saveMessage, control);
  return map.saveFallback;
}

}  // namespace

void StoreSwitchValue(const SwitchSpec& spec, OptionSet& options, std::int16_t value,
                      const char* text, HWND owner) {
  if (spec.number != nullptr) options.*spec.number = value;
  if (spec.choice != nullptr) StoreChoice(*spec.choice, options, value, owner);
  for (const BitField& part : spec.bits) {
    StoreBit(part, options, (static_cast<std::uint16_t>(value) & part.bit) != 0);
  }
  for (std::size_t i = 0; i < spec.levels.size(); ++i) {
    options.*spec.levels[i] = value > static_cast<std::int16_t>(i) ? 1 : 0;
  }
  if (spec.codes != nullptr) {
    if (value == spec.codes->onValue) (options.*spec.codes->onCodes).Assign(text);
    if (value == spec.codes->offValue) (options.*spec.codes->offCodes).Assign(text);
  }
  if (spec.afterRead != nullptr) spec.afterRead(options);
}

std::int16_t SwitchValueOf(const SwitchSpec& spec, const OptionSet& options, HWND owner) {
  std::uint16_t value = 0;
  if (spec.number != nullptr) value = static_cast<std::uint16_t>(options.*spec.number);
  if (spec.choice != nullptr) {
    value = static_cast<std::uint16_t>(value + ChoiceValueOf(*spec.choice, options, owner));
  }
  std::uint16_t bits = 0;
  for (const BitField& part : spec.bits) {
    if (!BitIsOn(part, options)) continue;
    bits = spec.highestBitOnly ? (part.bit > bits ? part.bit : bits)
                               : static_cast<std::uint16_t>(bits | part.bit);
  }
  value = static_cast<std::uint16_t>(value + bits);
  for (Flag OptionSet::*level : spec.levels) {
    if (options.*level == 0) break;
    ++value;
  }
  return static_cast<std::int16_t>(value);
}
