// What Run starts and the build's way of starting it.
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

}  // namespace settings
