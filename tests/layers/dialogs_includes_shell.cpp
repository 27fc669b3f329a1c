// Built against dialogs: the shell is above it, so this must not compile.
#include "shell/help_entry.h"
