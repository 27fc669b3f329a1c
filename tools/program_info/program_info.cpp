/*
 * Answers --help and --version from the first argument alone; -1 tells the caller to go on with
 * its own command line.
 */
#include "tools/program_info/program_info.h"

#include <cstdio>
#include <cstring>

namespace program_info {

const char* VantoVersion() { return VANTO_VERSION; }

int AnswerInfoOption(int argc, const char* const* argv, const char* name, const char* usage,
                     const char* description) {
  if (argc < 2) return -1;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::printf("%s\n%s", usage, description);
  } else if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s %s\n", name, VantoVersion());
  } else {
    return -1;
  }
  // Buffered text may fail only when flushed, for example on a full disk.
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace program_info
