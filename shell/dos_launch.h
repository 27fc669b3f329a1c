// The terminal build's launch of the tool.
#pragma once

#include "settings/run_tool.h"

namespace shell {

// The screen is left while the tool runs, then the run is cleaned up.
int LaunchSwapAndRun(HWND owner, const settings::RunCommand& command, int runVariant);

}  // namespace shell
