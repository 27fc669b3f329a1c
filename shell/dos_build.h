// The terminal build of the shell.
#pragma once

#include "shell/dos_launch.h"
#include "shell/shell_build.h"

namespace shell {

extern const ShellBuild DosShellBuild;

}  // namespace shell
