// Writes its arguments, one a line, and whether it has the terminal's foreground, to the file
// named by its first argument; then exits with the status given by PROBE_STATUS.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) return 100;
  FILE* f = std::fopen(argv[1], "w");
  if (!f) return 101;
  for (int i = 2; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
  const bool fg = isatty(0) && tcgetpgrp(0) == getpgrp();
  std::fprintf(f, "foreground=%d\n", fg ? 1 : 0);
  std::fclose(f);
  const char* status = std::getenv("PROBE_STATUS");
  return status ? std::atoi(status) : 0;
}
