#include "settings/new_file_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace settings {
namespace {

constexpr char kEnding[] = ".new";
constexpr std::size_t kEndingLength = sizeof kEnding - 1;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Start of the run of digits that ends just before `end`, preceded by a '.' that is not the
// name's first character; `end` itself when there is no such run.
std::size_t NumberStart(const char* name, std::size_t end) {
  std::size_t start = end;
  while (start > 0 && IsDigit(name[start - 1])) --start;
  return start < end && start > 1 && name[start - 1] == '.' ? start : end;
}

// The process that wrote a new file of our naming, 0 for a name of any other form.
pid_t WriterOf(const char* name) {
  const std::size_t length = std::strlen(name);
  if (name[0] != '.' || length < kEndingLength || std::strcmp(name + length - kEndingLength, kEnding) != 0) {
    return 0;
  }
  const std::size_t serialEnd = length - kEndingLength;
  const std::size_t serialStart = NumberStart(name, serialEnd);
  if (serialStart == serialEnd) return 0;
  const std::size_t pidEnd = serialStart - 1;
  const std::size_t pidStart = NumberStart(name, pidEnd);
  if (pidStart == pidEnd || pidStart - 1 <= 1) return 0;  // no process number, or no NAME
  long pid = 0;
  for (std::size_t i = pidStart; i < pidEnd; ++i) {
    pid = pid * 10 + (name[i] - '0');
    if (pid > INT_MAX) return 0;
  }
  return static_cast<pid_t>(pid);
}

bool HasEnded(pid_t process) { return kill(process, 0) != 0 && errno == ESRCH; }

}  // namespace

bool NewFileName(const char* target, std::size_t directory, unsigned serial, char (&name)[PATH_MAX]) {
  const int length = std::snprintf(name, sizeof name, "%.*s.%.64s.%ld.%u%s", static_cast<int>(directory),
                                   target, target + directory, static_cast<long>(getpid()), serial, kEnding);
  return length >= 0 && length < static_cast<int>(sizeof name);
}

void RemoveStaleNewFiles(const char* directory) {
  DIR* listing = opendir(directory);
  if (listing == nullptr) return;
  const int folder = dirfd(listing);
  while (const dirent* entry = readdir(listing)) {
    const pid_t writer = WriterOf(entry->d_name);
    if (writer <= 0 || writer == getpid() || !HasEnded(writer)) continue;
    struct stat info;
    if (fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
        info.st_uid == geteuid()) {
      unlinkat(folder, entry->d_name, 0);
    }
  }
  closedir(listing);
}

}  // namespace settings
