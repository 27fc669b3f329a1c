/*
 * Copies the arguments after the program name into a fixed buffer, stopping at 127 characters so
 * the closing zero always fits.
 */
#include "shell/command_line.h"

#include <cstddef>

namespace shell {

void JoinArguments(int argc, const char* const* argv, char (&line)[kCommandLineLimit + 1]) {
  std::size_t length = 0;
  for (int i = 1; i < argc && length < kCommandLineLimit; ++i) {
    if (i > 1) line[length++] = ' ';
    for (const char* p = argv[i]; *p != '\0' && length < kCommandLineLimit; ++p) line[length++] = *p;
  }
  line[length] = '\0';
}

}  // namespace shell
