/*
 * Finds the running executable and extends this process's PATH, which programs it starts inherit.
 */
#include "shell/program_path.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace shell {

void AppendProgramDirectoryToPath() {
  char self[4096];
  // readlink adds no terminator, so one byte is held back for it.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return;
  self[n] = '\0';
  std::string directory(self);
  // "/opt/bin/tool" gives "/opt/bin"; "/tool" gives an empty string, and PATH stays unchanged.
  directory.erase(directory.find_last_of('/') == std::string::npos ? 0 : directory.find_last_of('/'));
  if (directory.empty()) return;
  const char* path = std::getenv("PATH");
  std::string joined = path != nullptr && path[0] != '\0' ? std::string(path) + ":" + directory : directory;
  setenv("PATH", joined.c_str(), 1);
}

}  // namespace shell
