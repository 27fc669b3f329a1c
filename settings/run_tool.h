// Running the chosen TALVO variant on the current settings.
#pragma once

#include "settings/run_command.h"
#include "toolkit/core/types.h"

namespace settings {

// Each build's launch lives with that build's shell (shell/dos_launch.h, shell/win_launch.h).

// The launch RunTool uses; the program's entry sets the one of its build.
void SetToolLauncher(ToolLauncher launcher);

// The program started for a run variant, null for a number that names none.
const char* ToolProgramFor(int runVariant);

// Writes the run files, builds the command and starts it with the build's launch. 0 when the
// tool was started (or ran successfully), -1 when the current directory cannot be read or the
// command line would be too long, otherwise the launch's failure number.
int RunTool(HWND owner);

}  // namespace settings
