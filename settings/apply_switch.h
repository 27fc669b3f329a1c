// Validating one item read from a control file and storing it into the settings record.
#pragma once

#include <cstdint>

#include "settings/switch_token.h"
#include "settings/problem_sink.h"

namespace settings {

void ApplySwitch(const SwitchName& name, std::int16_t number, const char* text, ProblemSink& problems);

}  // namespace settings
