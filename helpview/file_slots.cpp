/*
 * Finds help files by name and reads them through numbered slots. OpenOnHelpPath searches for the
 * file, stores its path in a free slot and keeps the new descriptor as the cached one;
 * ReadFileSlot reopens a slot's path when a different slot was cached. The slots and the cached
 * descriptor live in Reader(), and a slot stays taken until CloseFileSlot frees its path.
 */
#include "helpview/file_slots.h"

#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "helpview/reader_state.h"

namespace helpview {
namespace {

constexpr std::size_t kNameBuffer = 128;
constexpr std::size_t kVariableBuffer = 72;
constexpr std::size_t kHelpFilesPathLimit = 79;
// Where the install puts the help files, seen from the directory of the programs.
#ifndef VANTO_INSTALLED_HELP
#define VANTO_INSTALLED_HELP "../share/vanto"
#endif
constexpr const char* kInstalledHelpDirectory = VANTO_INSTALLED_HELP "/";

bool FileExists(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ProgramPath() {
  if (Reader().programPathSet) return Reader().programPath;
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  // readlink adds no terminating 0, so the length it returned bounds the string.
  return std::string(buffer, static_cast<std::size_t>(n));
}

bool IsSeparator(char c) { return c == ':' || c == ';'; }

// Tries each directory of a search list; HELPFILES cuts patterns and skips long paths.
bool SearchList(const char* list, const std::string& file, bool helpFiles, std::string& found) {
  if (list == nullptr) return false;
  const char* p = list;
  while (*p != '\0') {
    const char* end = p;
    while (*end != '\0' && !IsSeparator(*end)) ++end;
    std::string dir(p, static_cast<std::size_t>(end - p));
    p = *end != '\0' ? end + 1 : end;
    if (helpFiles && dir.find('*') != std::string::npos) {
      std::size_t slash = dir.rfind('/');
      dir = slash == std::string::npos ? std::string() : dir.substr(0, slash);
    }
    if (dir.empty()) continue;
    std::string candidate = dir;
    if (candidate.back() != '/') candidate += '/';
    candidate += file;
    // The limit counts the directory, slash and file name together: 79 characters are still tried,
    // 80 are not.
    if (helpFiles && candidate.size() > kHelpFilesPathLimit) continue;
    if (FileExists(candidate)) {
      found = candidate;
      return true;
    }
  }
  return false;
}

// The order decides which of several equal names wins: the name as given, the program's directory,
// the named variable or PATH, HELPFILES, then the installed directory. A name such as
// "$DOCS:tool.hlp" searches DOCS for tool.hlp; without a colon the "$" stays part of the file
// name.
bool FindHelpFile(const char* name, std::string& found) {
  std::string variable = "PATH";
  std::string file = name;
  if (name[0] == '$') {
    const char* colon = std::strchr(name, ':');
    if (colon != nullptr) {
      variable.assign(name + 1, static_cast<std::size_t>(colon - name - 1));
      file = colon + 1;
    }
  }
  if (file.empty() || file.size() >= kNameBuffer || variable.size() >= kVariableBuffer) return false;
  if (FileExists(file)) {
    found = file;
    return true;
  }
  std::string program = ProgramPath();
  std::size_t slash = program.rfind('/');
  std::string programDirectory = slash != std::string::npos ? program.substr(0, slash + 1) : "";
  // Only a name without a slash is tried beside the program and in the installed directory.
  bool bare = file.find('/') == std::string::npos;
  if (bare && !programDirectory.empty() && FileExists(programDirectory + file)) {
    found = programDirectory + file;
    return true;
  }
  for (char& c : variable) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // $docs and $DOCS read the same variable; an empty one, as in "$:tool.hlp", goes straight on to
  // HELPFILES.
  if (!variable.empty() && SearchList(std::getenv(variable.c_str()), file, false, found)) return true;
  if (SearchList(std::getenv("HELPFILES"), file, true, found)) return true;
  // An installed program keeps its help files in the data directory of its prefix.
  if (bare && !programDirectory.empty() && FileExists(programDirectory + kInstalledHelpDirectory + file)) {
    found = programDirectory + kInstalledHelpDirectory + file;
    return true;
  }
  return false;
}

// Slot 0 matches no valid slot, so the next ReadFileSlot has to open its file again.
void CloseCache() {
  if (Reader().cachedFile >= 0) close(Reader().cachedFile);
  Reader().cachedFile = -1;
  Reader().cachedSlot = 0;
}

}  // namespace

void SetProgramPath(const char* path) {
  Reader().programPathSet = path != nullptr;
  Reader().programPath = path != nullptr ? path : "";
}

std::uint16_t OpenOnHelpPath(const char* name, int) {
  if (name == nullptr) return 0;
  std::string found;
  if (!FindHelpFile(name, found)) return 0;
  int fd = open(found.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  for (int i = 0; i < kFileSlotCount; ++i) {
    if (Reader().slots[i] != nullptr) continue;
    char* copy = static_cast<char*>(std::malloc(found.size() + 1));
    // Leaving the loop reaches the close below, which also serves when every slot is taken, so the
    // descriptor is not leaked.
    if (copy == nullptr) break;
    std::memcpy(copy, found.c_str(), found.size() + 1);
    Reader().slots[i] = copy;
    // The file just opened is the one read next: it becomes the cached open file.
    CloseCache();
    Reader().cachedSlot = static_cast<std::uint16_t>(i + 1);
    Reader().cachedFile = fd;
    return Reader().cachedSlot;
  }
  close(fd);
  return 0;
}

void CloseFileSlot(std::uint16_t slot) {
  if (slot < 1 || slot > kFileSlotCount) return;
  // The cached descriptor goes with its path; left open, it would still serve reads of the emptied
  // slot.
  if (slot == Reader().cachedSlot) CloseCache();
  std::free(Reader().slots[slot - 1]);
  Reader().slots[slot - 1] = nullptr;
}

const char* FileSlotPath(std::uint16_t slot) {
  if (slot < 1 || slot > kFileSlotCount) return nullptr;
  return Reader().slots[slot - 1];
}

std::uint32_t ReadFileSlot(std::uint16_t slot, std::uint32_t position, std::uint8_t* buffer, std::uint32_t count) {
  if (slot < 1 || slot > kFileSlotCount) return 0;
  if (slot != Reader().cachedSlot) {
    CloseCache();
    // The slot is recorded before the open is tried, so after a failure further reads of it return
    // 0 without another attempt until the cache changes.
    Reader().cachedSlot = slot;
    if (Reader().slots[slot - 1] != nullptr) Reader().cachedFile = open(Reader().slots[slot - 1], O_RDONLY | O_CLOEXEC);
  }
  if (Reader().cachedFile < 0) return 0;
  if (buffer == nullptr) {
    struct stat st;
    if (fstat(Reader().cachedFile, &st) != 0) return 0;
    return static_cast<std::uint32_t>(st.st_size);
  }
  // A regular file reads short only at its end, so a short read ends the loop.
  std::uint32_t total = 0;
  while (total < count) {
    const std::uint32_t wanted = count - total;
    ssize_t n = pread(Reader().cachedFile, buffer + total, wanted, static_cast<off_t>(position) + total);
    // An error discards the bytes already counted and reports 0.
    if (n < 0) return 0;
    total += static_cast<std::uint32_t>(n);
    if (static_cast<std::uint32_t>(n) < wanted) break;
  }
  return total;
}

}  // namespace helpview
