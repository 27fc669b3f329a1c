// The terminal build of the shell.
#pragma once

#include "shell/dos_launch.h"
#include "shell/shell_build.h"

extern const ShellBuild DosShellBuild;
