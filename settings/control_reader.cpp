#include "settings/control_reader.h"

#include <sys/stat.h>

#include <string>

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
  std::FILE* file = std::fopen(path, "r");
  struct stat info;
  if (file != nullptr && (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode))) {
    std::fclose(file);
    file = nullptr;
  }
  if (file == nullptr) {
    // The box names the file, so a user sees which name was tried.
    std::string text = std::string(kFileOpenFailed) + ": " + path;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    ReportFileProblem(owner, text.c_str());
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
