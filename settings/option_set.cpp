/*
 * Holds the one settings record and resets it by assigning a default-built one.
 */
#include "settings/option_set.h"

namespace settings {

OptionSet optionSet;

void ResetOptions() { optionSet = OptionSet{}; }

}  // namespace settings
