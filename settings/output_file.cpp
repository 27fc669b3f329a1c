#include "settings/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "settings/new_file_names.h"

namespace settings {
namespace {

constexpr int kMaxLinkHops = 40;
constexpr int kMaxNameTries = 100;

bool CopyPath(char (&to)[PATH_MAX], const char* from) {
  const std::size_t length = std::strlen(from);
  if (length >= PATH_MAX) return false;
  std::memcpy(to, from, length + 1);
  return true;
}

// Length of the directory part of a path, up to and including the last "/" (0 for none).
std::size_t DirectoryLength(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash == nullptr ? 0 : static_cast<std::size_t>(slash - path) + 1;
}

// Follows symbolic links from `path` to the file they name. `exists` tells whether that file
// is there; false when the chain cannot be followed or ends at something not a regular file.
bool ResolveTarget(char (&path)[PATH_MAX], bool& exists, struct stat& info) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    if (lstat(path, &info) != 0) {
      exists = false;
      return errno == ENOENT;
    }
    if (S_ISREG(info.st_mode)) {
      exists = true;
      return true;
    }
    if (!S_ISLNK(info.st_mode)) return false;
    char link[PATH_MAX];
    const ssize_t length = readlink(path, link, sizeof link - 1);
    if (length <= 0) return false;
    link[length] = '\0';
    if (link[0] == '/') {
      if (!CopyPath(path, link)) return false;
    } else {
      const std::size_t directory = DirectoryLength(path);
      if (directory + static_cast<std::size_t>(length) >= PATH_MAX) return false;
      std::memcpy(path + directory, link, static_cast<std::size_t>(length) + 1);
    }
  }
  return false;
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The directory part of a path, "." for none.
void DirectoryOf(const char* path, char (&directory)[PATH_MAX]) {
  const std::size_t length = DirectoryLength(path);
  if (length == 0) {
    std::snprintf(directory, sizeof directory, ".");
  } else {
    std::snprintf(directory, sizeof directory, "%.*s", static_cast<int>(length), path);
  }
}

// Gives a new file a free name of ours beside the target: `make` makes it under the name it is
// given and fails with EEXIST when that name is taken. Its result, or -1.
template <typename Make>
int MakeBeside(const char* target, char (&written)[PATH_MAX], Make make) {
  static unsigned serial = 0;
  for (int attempt = 0; attempt < kMaxNameTries; ++attempt) {
    if (!NewFileName(target, DirectoryLength(target), serial++, written)) break;
    const int result = make(written);
    if (result >= 0) return result;
    if (errno != EEXIST) break;
  }
  written[0] = '\0';
  return -1;
}

// Creates a new, unique file in the target's directory.
int CreateBeside(const char* target, char (&written)[PATH_MAX]) {
  return MakeBeside(target, written, [](const char* name) {
    return open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  });
}

// The name of an open file in this process's file table.
void OpenFileName(int fd, char (&name)[32]) { std::snprintf(name, sizeof name, "/proc/self/fd/%d", fd); }

// Creates an unnamed file in a directory, so that a crash before it is complete leaves nothing
// behind; -1 where the file system (or a missing /proc) allows none.
int CreateUnnamed(const char* directory) {
  const int fd = open(directory, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  char name[32];
  OpenFileName(fd, name);
  struct stat info;
  if (lstat(name, &info) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Names a complete unnamed file beside the target, to be renamed over it.
bool LinkBeside(int fd, const char* target, char (&written)[PATH_MAX]) {
  char name[32];
  OpenFileName(fd, name);
  return MakeBeside(target, written, [&name](const char* free) {
    return linkat(AT_FDCWD, name, AT_FDCWD, free, AT_SYMLINK_FOLLOW);
  }) == 0;
}

// Creates `path` as a new file of its own. A regular file standing under the name is removed
// first, so that nothing (a hard link to another file among them) is ever written through it;
// a symbolic link, a directory or anything else there is refused and left alone.
int CreateFresh(const char* path) {
  for (int attempt = 0; attempt < kMaxNameTries; ++attempt) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
    struct stat info;
    if (lstat(path, &info) != 0) {
      if (errno == ENOENT) continue;
      return -1;
    }
    if (!S_ISREG(info.st_mode) || (unlink(path) != 0 && errno != ENOENT)) return -1;
  }
  return -1;
}

}  // namespace

OutputFile::~OutputFile() { Abandon(); }

bool OutputFile::Open(const char* path, Mode mode) {
  Abandon();
  mode_ = mode;
  unnamed_ = false;
  if (path[0] == '\0' || !CopyPath(target_, path)) return false;
  int fd = -1;
  if (mode == Mode::InPlace) {
    fd = CreateFresh(target_);
  } else {
    bool exists = false;
    struct stat info;
    if (!ResolveTarget(target_, exists, info)) return false;
    if (target_[DirectoryLength(target_)] == '\0') return false;
    char directory[PATH_MAX];
    DirectoryOf(target_, directory);
    RemoveStaleNewFiles(directory);
    fd = CreateUnnamed(directory);
    unnamed_ = fd >= 0;
    if (!unnamed_) fd = CreateBeside(target_, written_);
    if (fd < 0) return false;
    if (exists && (info.st_uid != geteuid() || info.st_gid != getegid())) {
      // Keeps the file's owner and group where privileges allow it; otherwise it is ours.
      const int kept = fchown(fd, info.st_uid, info.st_gid);
      static_cast<void>(kept);
    }
    const mode_t permissions = exists ? (info.st_mode & 07777) : NewFileMode();
    if (fchmod(fd, permissions) != 0) {
      close(fd);
      if (written_[0] != '\0') unlink(written_);
      written_[0] = '\0';
      return false;
    }
  }
  if (fd < 0) return false;
  stream_ = fdopen(fd, "w");
  if (stream_ == nullptr) {
    close(fd);
    Abandon();
    return false;
  }
  return true;
}

bool OutputFile::Commit() {
  if (stream_ == nullptr) return false;
  bool clean = std::fflush(stream_) == 0 && !std::ferror(stream_);
  clean = fsync(fileno(stream_)) == 0 && clean;
  if (clean && unnamed_) clean = LinkBeside(fileno(stream_), target_, written_);
  clean = std::fclose(stream_) == 0 && clean;
  stream_ = nullptr;
  if (mode_ == Mode::InPlace) return clean;
  if (!clean || rename(written_, target_) != 0) {
    Abandon();
    return false;
  }
  written_[0] = '\0';
  char directory[PATH_MAX];
  DirectoryOf(target_, directory);
  const int fd = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
  return true;
}

void OutputFile::Abandon() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  if (written_[0] != '\0') {
    unlink(written_);
    written_[0] = '\0';
  }
}

}  // namespace settings
