#pragma once

namespace program_info {

// The options every program of the project answers the same way: --help and --version.

// The project's version number ("5.0.0").
const char* VantoVersion();

// When argv[1] is "--help" or "--version", prints the usage lines, a blank line and the
// description, or "NAME VERSION", on standard output and returns the exit status (0, or 1 when
// standard output cannot be written); otherwise returns -1 and prints nothing.
int AnswerInfoOption(int argc, const char* const* argv, const char* name, const char* usage,
                     const char* description);

}  // namespace program_info
