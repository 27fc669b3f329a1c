#include "talvo/store/file_hashes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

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

// What the file at `path` is now: `earlier` when it still holds, else read and hashed (`read`).
FileFacts Look(const std::string& path, const FileFacts* earlier, bool& read) {
  FileFacts facts;
  if (earlier != nullptr) {
    FileFacts now;
    if (Stat(-1, path, now) && StillHolds(*earlier, now)) return *earlier;
  }
  // The time is taken before the file is read, on the clock the file system stamps with.
  timespec clock{};
  clock_gettime(CLOCK_REALTIME_COARSE, &clock);
  read = true;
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
  FileFacts earlier;
  bool remembered = false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto known = known_.find(path);
    if (known != known_.end()) return known->second;
    const auto found = remembered_.find(path);
    remembered = found != remembered_.end();
    if (remembered) earlier = found->second;
  }
  // The file is asked and read without the lock, so that other threads ask theirs meanwhile;
  // a file two threads ask at once is read by both, and the first to finish is kept.
  bool read = false;
  FileFacts facts = Look(path, remembered ? &earlier : nullptr, read);
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto [it, added] = known_.try_emplace(path, std::move(facts));
  if (added && read) hashed_.push_back(path);
  return it->second;
}

void FileHashes::Prefetch(const std::vector<std::string>& paths, unsigned threads) {
  threads = std::min<unsigned>(threads, static_cast<unsigned>(paths.size() / kPathsPerThread));
  if (threads <= 1) {
    for (const std::string& path : paths) Of(path);
    return;
  }
  // Each path's facts are taken into a slot of its own, without the lock, and all kept at the
  // end; a path already known is left as it is.
  enum : char { kKnown, kNew, kRemembered };
  std::vector<char> what(paths.size(), kNew);
  std::vector<FileFacts> facts(paths.size());
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (known_.count(paths[i]) != 0) {
        what[i] = kKnown;
      } else if (const auto found = remembered_.find(paths[i]); found != remembered_.end()) {
        what[i] = kRemembered;
        facts[i] = found->second;
      }
    }
  }
  std::vector<char> read(paths.size(), 0);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t from; (from = next.fetch_add(kPathsPerThread)) < paths.size();) {
      for (std::size_t i = from; i < std::min(paths.size(), from + kPathsPerThread); ++i) {
        if (what[i] == kKnown) continue;
        bool wasRead = false;
        const FileFacts earlier = what[i] == kRemembered ? std::move(facts[i]) : FileFacts{};
        facts[i] = Look(paths[i], what[i] == kRemembered ? &earlier : nullptr, wasRead);
        read[i] = wasRead;
      }
    }
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  const std::lock_guard<std::mutex> lock(mutex_);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (what[i] != kKnown && known_.try_emplace(paths[i], std::move(facts[i])).second && read[i]) {
      hashed_.push_back(paths[i]);
    }
  }
}

}  // namespace talvo
