#include "settings/control_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "settings/apply_switch.h"
#include "settings/messages.h"
#include "settings/option_set.h"
#include "settings/switch_token.h"

namespace {

// Reads the next piece of a line: up to and including its newline, at most 199 characters.
// CR LF, or a CR that ends the file, counts as one newline; a last line without one is given
// one. False at the end of the file or on a read error.
bool ReadPiece(std::FILE* file, char (&piece)[kPieceChars + 1], std::uint16_t& length) {
  length = 0;
  while (length < kPieceChars) {
    int c = std::getc(file);
    if (c == EOF) break;
    if (c == '\r') {
      const int next = std::getc(file);
      if (next == '\n' || next == EOF) {
        c = '\n';
      } else {
        std::ungetc(next, file);
      }
    }
    piece[length++] = static_cast<char>(c);
    if (c == '\n') return true;
  }
  if (length == kPieceChars) return true;
  if (std::ferror(file) || length == 0) return false;
  piece[length++] = '\n';
  return true;
}

// Opens a regular file to be read; null for anything else (a directory, a FIFO, a device),
// which is never waited on nor read.
std::FILE* OpenRegularFile(const char* path) {
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    close(fd);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "r");
  if (file == nullptr) close(fd);
  return file;
}

}  // namespace

void ParseControlPiece(std::string_view piece, HWND owner) {
  std::uint16_t position = 0;
  while (position + 1 < static_cast<int>(piece.size())) {
    ItemText text;
    std::int16_t number = 0;
    const SwitchName name = ReadSwitchToken(piece, position, number);
    if (IsEndOfLine(name)) break;
    CollectSwitchText(name, piece, position, text);
    ApplySwitch(name, number, text, owner);
  }
}

void ReadControlStream(HWND owner, std::FILE* file) {
  const NameText openName = optionSet.openName;
  ResetOptions();
  optionSet.openName = openName;
  char piece[kPieceChars + 1];
  std::uint16_t length = 0;
  while (ReadPiece(file, piece, length)) ParseControlPiece(std::string_view(piece, length), owner);
}

bool ReadControlFile(HWND owner, const char* path) {
  std::FILE* file = OpenRegularFile(path);
  if (file == nullptr) {
    ReportFileProblem(owner, kFileOpenFailed);
    return false;
  }
  ReadControlStream(owner, file);
  if (std::fclose(file) != 0) ReportFileProblem(owner, kFileCloseFailed);
  optionSet.saveName = optionSet.openName;
  return true;
}

int LoadControlFile(HWND owner) {
  const NameText path = optionSet.openName;
  ReadControlFile(owner, path.c_str());
  return 0;
}
