/*
 * Reads and writes whole files in binary mode, so line ends pass unchanged.
 */
#include "base/text_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace base {

bool ReadTextFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

bool WriteTextFile(const std::string& path, const std::string& text) {
  const std::string scratch = path + ".part";
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    // Closing flushes the buffered bytes, so a full disk shows in the stream state before the
    // rename, while the old file still stands.
    out.close();
    if (!out) {
      std::remove(scratch.c_str());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(scratch, path, error);
  if (error) std::remove(scratch.c_str());
  return !error;
}

}  // namespace base
