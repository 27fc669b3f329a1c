/*
 * Reads a control file into optionSet in stages: the file is opened, the record reset, and the
 * stream cut into pieces whose items are applied in order, so later items act on what earlier ones
 * stored. Problems go to the caller's sink and don't stop the reading.
 */
#include "settings/control_reader_core.h"

#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "settings/apply_switch.h"
#include "settings/messages.h"
#include "settings/option_set.h"
#include "settings/switch_token.h"

namespace settings {

bool ReadControlPiece(std::FILE* file, char (&piece)[kPieceChars + 1], std::uint16_t& length) {
  length = 0;
  while (length < kPieceChars) {
    int c = std::getc(file);
    if (c == EOF) break;
    if (c == '\r') {
      const int next = std::getc(file);
      if (next == '\n' || next == EOF) {
        c = '\n';
      } else {
        // A lone CR stays in the text, and the character after it is put back for the next round.
        std::ungetc(next, file);
      }
    }
    piece[length++] = static_cast<char>(c);
    if (c == '\n') return true;
  }
  // A full piece may lack a newline; the rest of the line comes with the next call.
  if (length == kPieceChars) return true;
  if (std::ferror(file) || length == 0) return false;
  piece[length++] = '\n';
  return true;
}

std::FILE* OpenRegularFile(const char* path) {
  // O_NONBLOCK keeps the open from waiting on a FIFO; the flag is cleared again once the file
  // proves regular.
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

void ParseControlPiece(std::string_view piece, ProblemSink& problems) {
  ForEachControlItem(piece, [&](const SwitchName& name, std::int16_t number, const char* text) {
    ApplySwitch(name, number, text, problems);
  });
}

void ReadControlStream(ProblemSink& problems, std::FILE* file) {
  // The reset would wipe the name, so it is carried across.
  const NameText openName = optionSet.openName;
  ResetOptions();
  optionSet.openName = openName;
  char piece[kPieceChars + 1];
  std::uint16_t length = 0;
  while (ReadControlPiece(file, piece, length)) ParseControlPiece(std::string_view(piece, length), problems);
}

bool ReadControlFile(ProblemSink& problems, const char* path) {
  std::FILE* file = OpenRegularFile(path);
  if (file == nullptr) {
    // The box names the file, so a user sees which name was tried.
    std::string text = std::string(kFileOpenFailed) + ": " + path;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    ReportFileProblem(problems, text.c_str());
    return false;
  }
  ReadControlStream(problems, file);
  if (std::fclose(file) != 0) ReportFileProblem(problems, kFileCloseFailed);
  optionSet.saveName = optionSet.openName;
  return true;
}

int LoadControlFile(ProblemSink& problems) {
  // A copy, because the record holding the name is reset while the path is in use.
  const NameText path = optionSet.openName;
  ReadControlFile(problems, path.c_str());
  return 0;
}

}  // namespace settings
