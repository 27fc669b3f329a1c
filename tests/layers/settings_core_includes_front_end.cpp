// Built against settings_core alone: the writer belongs to the front end's settings library of
// the same folder, which is above the core, so this must not compile.
#include "settings/control_writer.h"
