// Built against settings_core alone: the shell is above it, so this must not compile.
#include "shell/shell_state.h"
