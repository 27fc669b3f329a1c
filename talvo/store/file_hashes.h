// The content hash and line count of the files the units read, each file read once a run.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace talvo {

struct FileFacts {
  bool present = false;  // false: there is no such file (or it cannot be read)
  std::string hash;      // 16 hex digits of the 64-bit FNV-1a hash of the bytes
  std::uint32_t lines = 0;
};

class FileHashes {
 public:
  const FileFacts& Of(const std::string& path);

 private:
  std::map<std::string, FileFacts> known_;
};

// Adds `text` to a running 64-bit FNV-1a hash.
std::uint64_t HashBytes(std::uint64_t hash, const std::string& text);
inline constexpr std::uint64_t kHashStart = 14695981039346656037ull;
std::string HexHash(std::uint64_t hash);

}  // namespace talvo
