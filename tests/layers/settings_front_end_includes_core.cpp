// Built against settings: its own headers and those of the core below it in the same folder.
#include "settings/box_problem_sink.h"
#include "settings/option_set.h"
#include "settings/problem_sink.h"
