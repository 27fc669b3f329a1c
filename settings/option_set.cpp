#include "settings/option_set.h"

OptionSet optionSet;

void ResetOptions() { optionSet = OptionSet{}; }
