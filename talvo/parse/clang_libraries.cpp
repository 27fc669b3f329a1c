/*
 * Describes the libclang file without loading it, and finds the reformatter from the running
 * program's own location.
 */
#include "talvo/parse/clang_libraries.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace talvo {

std::string LibclangIdentity() {
  struct stat s {};
  std::string identity = "libclang " VANTO_LIBCLANG_FILE;
  if (stat(VANTO_LIBCLANG_FILE, &s) != 0) return identity + " missing";
  return identity + " " + std::to_string(s.st_size) + " " + std::to_string(s.st_mtim.tv_sec) + "." +
         std::to_string(s.st_mtim.tv_nsec);
}

std::string ReformatterPath() {
  char self[4096];
  // readlink adds no terminating zero, so the path is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return VANTO_REFORMATTER_FROM_PROGRAM;
  std::string path(self, static_cast<std::size_t>(n));
  // Keeps the last slash, ready for the relative path.
  path.erase(path.find_last_of('/') + 1);
  return std::filesystem::path(path + VANTO_REFORMATTER_FROM_PROGRAM).lexically_normal().string();
}

}  // namespace talvo
