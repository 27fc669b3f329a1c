// Built against helpview_reader: the viewer of the same folder is above it, so this must not
// compile.
#include "helpview/viewer_state.h"
