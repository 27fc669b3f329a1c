/*
 * Writes test files for TempDir: missing parent directories are made first, an existing file is
 * replaced, and binary mode keeps the bytes unchanged.
 */
#include "tests/helpview/fixture_builder.h"

#include <fstream>

namespace fixture {

std::string TempDir::Write(const std::string& name, const Bytes& bytes) const {
  std::filesystem::path p = std::filesystem::path(path_) / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return p.string();
}

}  // namespace fixture
