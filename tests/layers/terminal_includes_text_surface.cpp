// Built against toolkit_terminal: the text surface shares its folder but is a library it does
// not link, so this must not compile.
#include "toolkit/text/text_surface.h"
