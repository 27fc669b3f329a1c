#include "talvo/store/file_hashes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace talvo {

namespace {

std::int64_t Nanoseconds(const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

// The file's size, times and inode as they are now; false when it cannot be asked.
bool Stat(int fd, const std::string& path, FileStamp& stamp) {
  struct stat s{};
  if ((fd >= 0 ? fstat(fd, &s) : stat(path.c_str(), &s)) != 0) return false;
  stamp.size = s.st_size;
  stamp.mtime = Nanoseconds(s.st_mtim);
  stamp.ctime = Nanoseconds(s.st_ctim);
  stamp.inode = static_cast<std::int64_t>(s.st_ino);
  return true;
}

bool Stat(int fd, const std::string& path, FileFacts& facts) {
  FileStamp stamp;
  if (!Stat(fd, path, stamp)) return false;
  facts.size = stamp.size;
  facts.mtime = stamp.mtime;
  facts.ctime = stamp.ctime;
  facts.inode = stamp.inode;
  return true;
}

// The earlier facts hold when the file looks the same and its times are well before it was
// hashed then: a write after the hashing would have given it a later time.
bool StillHolds(const FileFacts& earlier, const FileFacts& now) {
  return earlier.present && now.size == earlier.size && now.mtime == earlier.mtime && now.ctime == earlier.ctime &&
         now.inode == earlier.inode && earlier.mtime < earlier.hashedAt - kRacyNanoseconds &&
         earlier.ctime < earlier.hashedAt - kRacyNanoseconds;
}

}  // namespace

bool StampOf(const std::string& path, FileStamp& stamp) { return Stat(-1, path, stamp); }

std::uint64_t HashBytes(std::uint64_t hash, std::string_view text) {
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

void FileHashes::Remember(const std::string& path, const FileFacts& facts) {
  const std::lock_guard<std::mutex> lock(mutex_);
  remembered_[path] = facts;
}

std::vector<std::pair<std::string, FileFacts>> FileHashes::Present() {
  const std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::pair<std::string, FileFacts>> present;
  for (const auto& [path, facts] : known_) {
    if (facts.present) present.emplace_back(path, facts);
  }
  return present;
}

std::vector<std::string> FileHashes::Hashed() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return hashed_;
}

const FileFacts& FileHashes::Of(const std::string& path) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto [it, added] = known_.try_emplace(path);
  if (!added) return it->second;
  FileFacts& facts = it->second;
  const auto earlier = remembered_.find(path);
  if (earlier != remembered_.end()) {
    FileFacts now;
    if (Stat(-1, path, now) && StillHolds(earlier->second, now)) {
      facts = earlier->second;
      return facts;
    }
  }
  // The time is taken before the file is read, on the clock the file system stamps with.
  timespec clock{};
  clock_gettime(CLOCK_REALTIME_COARSE, &clock);
  hashed_.push_back(path);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return facts;
  std::FILE* in = fdopen(fd, "rb");
  if (in == nullptr) {
    close(fd);
    return facts;
  }
  const bool stated = Stat(fd, path, facts);
  facts.hashedAt = Nanoseconds(clock);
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
  if (!stated) facts.hashedAt = 0;  // never taken on trust
  if (any && last != '\n') ++facts.lines;
  facts.hash = HexHash(hash);
  return facts;
}

}  // namespace talvo
