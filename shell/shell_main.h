// The front end's life: start-up, the message loop and the end.
#pragma once

#include "toolkit/core/types.h"

namespace shell {

// Runs the front end with the current shell build; returns the exit status (-1 when the class
// cannot be registered, 2 when the main window cannot be created, else the quit code).
int ShellMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show);

}  // namespace shell
