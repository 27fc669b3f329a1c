// The desktop build's launches of the tool.
#pragma once

#include "settings/run_tool.h"

namespace shell {

// Started on its own, RunTool returns at once.
int LaunchDetached(HWND owner, const settings::RunCommand& command, int runVariant);
// Starts the program as our child, its standard output and error on one pipe whose read end
// comes back in `output`: 0 when it runs, else the launch's failure number (1 to 31).
int StartWithOutput(const settings::RunCommand& command, int* output, int* pid);

}  // namespace shell
