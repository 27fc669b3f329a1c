#include "talvo/store/file_hashes.h"

#include <cstdio>

namespace talvo {

std::uint64_t HashBytes(std::uint64_t hash, const std::string& text) {
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string HexHash(std::uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

const FileFacts& FileHashes::Of(const std::string& path) {
  const auto [it, added] = known_.try_emplace(path);
  if (!added) return it->second;
  FileFacts& facts = it->second;
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return facts;
  std::uint64_t hash = kHashStart;
  std::string chunk(1 << 16, '\0');
  char last = '\n';
  std::size_t n = 0;
  bool any = false;
  while ((n = std::fread(chunk.data(), 1, chunk.size(), in)) > 0) {
    chunk.resize(n);
    hash = HashBytes(hash, chunk);
    for (const char c : chunk) facts.lines += c == '\n';
    last = chunk.back();
    any = true;
    chunk.resize(1 << 16);
  }
  facts.present = std::ferror(in) == 0;
  std::fclose(in);
  if (any && last != '\n') ++facts.lines;
  facts.hash = HexHash(hash);
  return facts;
}

}  // namespace talvo
