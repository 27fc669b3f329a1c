// Translation between a numeric switch's value and the fields of the settings record.
#pragma once

#include <cstdint>

#include "settings/switch_table.h"
#include "settings/problem_sink.h"

namespace settings {

// Stores a value already inside the switch's range, with the item's text for user codes.
void StoreSwitchValue(const SwitchRule& rule, OptionSet& options, std::int16_t value,
                      const char* text, ProblemSink& problems);

// Derives the value to write from the fields; an unlisted choice is reported and replaced.
std::int16_t SwitchValueOf(const SwitchRule& rule, const OptionSet& options, ProblemSink& problems);

}  // namespace settings
