// The commands of the help call, the same numbers as the Windows help call: the shell makes the
// call, the DOS help viewer and the desktop help window answer it.
#pragma once

#include "types.h"

constexpr WORD HELP_CONTEXT = 0x0001;
constexpr WORD HELP_QUIT = 0x0002;
constexpr WORD HELP_INDEX = 0x0003;
constexpr WORD HELP_HELPONHELP = 0x0004;
constexpr WORD HELP_SETINDEX = 0x0005;
constexpr WORD HELP_KEY = 0x0101;
constexpr WORD HELP_MULTIKEY = 0x0201;
