// Names the fields in which two settings records differ, for readable failures.
#pragma once

#include <string>

#include "settings/option_set.h"

// One line per differing field ("  beepCount: 3, expected 2"); empty when the records are equal.
std::string OptionDifferences(const settings::OptionSet& got, const settings::OptionSet& want);
