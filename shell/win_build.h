// The desktop build of the shell.
#pragma once

#include "shell/shell_build.h"

namespace shell {

extern const ShellBuild WinShellBuild;

}  // namespace shell
