// The content hash and line count of the files the units read, each file read once a run;
// asked from several threads at once (each reads without holding up the others). A file whose
// size, times and inode are those it had when an earlier run hashed it, well after it was last
// written, is not read again.
#pragma once

#include <cstring>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace talvo {

// What the file system says of a file that changes whenever the file is written or replaced
// (times in ns since 1970).
struct FileStamp {
  std::int64_t size = 0, mtime = 0, ctime = 0, inode = 0;
  bool operator==(const FileStamp&) const = default;
};
// The stamp of the file at `path` now; false when there is none.
bool StampOf(const std::string& path, FileStamp& stamp);

struct FileFacts {
  bool present = false;  // false: there is no such file (or it cannot be read)
  std::string hash;      // 16 hex digits of the 64-bit FNV-1a hash of the bytes
  std::uint32_t lines = 0;
  // What the file system said of the file when it was hashed, and when that was (ns since
  // 1970, on the clock the file system stamps files with).
  std::int64_t size = 0, mtime = 0, ctime = 0, inode = 0, hashedAt = 0;
};

// A file's times within this much before it was hashed are too close to trust: a file written
// again in the same clock tick (or within the file system's coarser one) keeps its times.
inline constexpr std::int64_t kRacyNanoseconds = 2'000'000'000;

class FileHashes {
 public:
  // Facts an earlier run found, taken instead of reading the file while it is unchanged.
  void Remember(const std::string& path, const FileFacts& facts);
  // The facts of the file at `path`, read once a run (the reference stays valid).
  const FileFacts& Of(const std::string& path);
  // Takes the facts of all of `paths` at once on up to `threads` threads, for a caller about to
  // ask for each of them in turn.
  void Prefetch(const std::vector<std::string>& paths, unsigned threads);
  // The files asked for that are there, with their facts.
  std::vector<std::pair<std::string, FileFacts>> Present();
  // The files this run had to read (not known from an earlier run, or changed since).
  std::vector<std::string> Hashed();

 private:
  // Fewer paths than this a thread are not worth a thread's start.
  static constexpr std::size_t kPathsPerThread = 64;
  std::mutex mutex_;
  std::map<std::string, FileFacts> known_;  // entries stay put as others are added
  std::map<std::string, FileFacts> remembered_;
  std::vector<std::string> hashed_;
};

// Adds `text` to a running 64-bit FNV-1a hash.
std::uint64_t HashBytes(std::uint64_t hash, std::string_view text);
inline constexpr std::uint64_t kHashStart = 14695981039346656037ull;
std::string HexHash(std::uint64_t hash);

// A running hash over a sequence of values, each ended by a separator, so that a value cannot
// run into the next unnoticed.
struct ValueDigest {
  std::uint64_t hash = kHashStart;
  void Add(std::string_view text) { hash = HashBytes(HashBytes(hash, text), "\x1f"); }
  void Add(std::int64_t number) { Add(std::to_string(number)); }
};

// A running hash over texts and numbers, each with its kind (and a text with its length), taken
// eight bytes at a step: for telling whether much data changed, where a byte at a step costs.
class WordDigest {
 public:
  void Text(std::string_view text) {
    Word(kText);
    Word(text.size());
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
      std::uint64_t w;
      std::memcpy(&w, text.data() + at, 8);
      Word(w);
    }
    if (at < text.size()) {
      std::uint64_t w = 0;
      std::memcpy(&w, text.data() + at, text.size() - at);
      Word(w);
    }
  }
  void Number(std::int64_t number) {
    Word(kNumber);
    Word(static_cast<std::uint64_t>(number));
  }
  void Null() { Word(kNull); }
  void EndRow() { Word(kRowEnd); }
  std::uint64_t Value() const { return hash_; }

 private:
  enum : std::uint64_t { kText = 1, kNumber, kNull, kRowEnd };
  void Word(std::uint64_t w) {
    hash_ = (hash_ ^ w) * 0x9e3779b97f4a7c15ull;
    hash_ ^= hash_ >> 32;
  }
  std::uint64_t hash_ = kHashStart;
};

}  // namespace talvo
