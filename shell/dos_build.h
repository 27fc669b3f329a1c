// The terminal build of the shell.
#pragma once

#include "shell/shell_build.h"

extern const ShellBuild DosShellBuild;
