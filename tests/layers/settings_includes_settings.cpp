// Built against settings_core alone: its own headers and the base library's are there.
#include "base/ascii.h"
#include "settings/option_set.h"
