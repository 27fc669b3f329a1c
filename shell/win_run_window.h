// The desktop build's Run: the tool's output in a window of its own.
#pragma once

#include "settings/run_tool.h"

namespace shell {

// Starts the tool and opens a window (not modal) that shows its standard output and error as
// they come, then how it ended, until the user closes it; each run has its own. A tool that
// cannot be started gets the message box instead.
int LaunchIntoWindow(HWND owner, const settings::RunCommand& command, int runVariant);

}  // namespace shell
