// The desktop build of the shell.
#pragma once

#include "shell/shell_build.h"

extern const ShellBuild WinShellBuild;
