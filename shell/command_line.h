// The terminal build's command line: the arguments joined into one text.
#pragma once

#include <cstddef>

namespace shell {

inline constexpr std::size_t kCommandLineLimit = 127;

// Joins arguments 1 to argc - 1 with one blank between them; at most kCommandLineLimit
// characters are kept, the rest is cut off. No argument gives the empty text.
void JoinArguments(int argc, const char* const* argv, char (&line)[kCommandLineLimit + 1]);

}  // namespace shell
