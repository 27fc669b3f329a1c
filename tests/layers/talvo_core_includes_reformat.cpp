// Built against talvo_core alone: the reformatter is a library above the analyser's core (it
// lays sources out from the core's settings and model), so this must not compile.
#include "talvo/reformat/reformat_sources.h"
