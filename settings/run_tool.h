// Running the chosen TALVO variant on the current settings.
#pragma once

#include <climits>

#include "toolkit/core/types.h"

namespace settings {

// The longest command-line text the tool is given (a buffer of 200 characters with its end).
inline constexpr int kRunCommandLimit = 199;

// What Run starts: the argument vector (no shell ever sees it) and the same words as one
// command-line text, kept for messages and for the length limit.
struct RunCommand {
  static constexpr int kMaxArguments = 7;
  const char* argv[kMaxArguments] = {};
  char text[kRunCommandLimit + 1] = {};
  int textLength = 0;  // the full length, also when it did not fit in `text`
  char switchFile[PATH_MAX + 16] = {};
  char sourceFile[PATH_MAX + 16] = {};
  char controlFiles[3][40] = {};
};

// A build's way of starting the tool and of cleaning up after it; gives RunTool's result.
using ToolLauncher = int (*)(HWND owner, const RunCommand& command, int runVariant);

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
