/*
 * Turns the command line into RunSettings. Words that start like switches, and the lines of
 * response files, are cut into pieces and then into items, so both take the same path. Texts with
 * a place of their own are stored there in full, while the other items go to ApplySwitch. A
 * response file may name another, which is read by recursion before the rest of the outer one. The
 * current file and line are kept throughout, so that a problem or a source can be tied to its
 * place.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "settings/apply_switch.h"
#include "settings/control_reader_core.h"
#include "settings/messages.h"
#include "settings/switch_table.h"
#include "talvo/cli/run_settings.h"
#include "talvo/cli/stderr_problems.h"

namespace talvo {
namespace {

class CommandLineReader {
 public:
  CommandLineReader(const char* program, RunSettings& settings) : problems_(program), settings_(settings) {}

  // One argument, already a word of its own: "@FILE" names a response file and any other word
  // not starting with "-" a source, each whole (so that a name may hold "-" or "@"); switches
  // are read as a line of a response file is.
  void Argument(const char* argument) {
    problems_.At("command line");
    if (argument[0] == '@') {
      // A lone "@" names no file and is passed over without a report.
      if (argument[1] != '\0') ResponseFile(argument + 1);
    } else if (argument[0] != '-' && argument[0] != ';' && argument[0] != '\0') {
      settings_.sources.emplace_back(argument);
      settings_.sourcePlaces.push_back("command line");
    } else {
      ReadLine(argument);
    }
  }

  int Problems() const { return problems_.Count(); }

 private:
  // A line longer than a piece is read piece by piece, as a control file's line is.
  void ReadLine(std::string_view line) {
    std::string piece;
    while (!line.empty()) {
      // One character is left for the newline added below, so a line of kPieceChars characters
      // gives two pieces, the second holding one character and its newline.
      const std::size_t n = std::min<std::size_t>(line.size(), settings::kPieceChars - 1);
      piece.assign(line.substr(0, n));
      piece += '\n';
      line.remove_prefix(n);
      Piece(piece);
    }
  }

  void Piece(std::string_view piece) {
    settings::ForEachControlItem(piece, [&](const settings::SwitchName& name, std::int16_t number, const char* text) {
      Item(name, number, text);
    });
  }

  void Item(const settings::SwitchName& name, std::int16_t number, const char* text) {
    // Only text switches are handled below; an unknown letter or another kind goes to ApplySwitch
    // together with the problem sink.
    const settings::SwitchRule* rule = settings::FindSwitch(SwitchLetter(name));
    if (rule == nullptr || rule->kind != settings::SwitchKind::Text) {
      ApplySwitch(name, number, text, problems_);
      return;
    }
    // Every Text rule needs a target, which is read here without a test for null.
    if (rule->target->ignoreEmpty && text[0] == '\0') return;
    switch (rule->letter) {
      case '@': ResponseFile(text); return;
      case '?':
        settings_.sources.emplace_back(text);
        settings_.sourcePlaces.push_back(Where());
        return;
      case 'd': settings_.defines.emplace_back(text); return;
      // A single text is replaced when its switch comes again, so the last one counts; sources,
      // defines and include paths add up.
      case 'M': settings_.topFunction = text; return;
      case 'O': settings_.outputName = text; return;
      case 'U': settings_.userTitle = text; return;
      case 'I':
        if (rule->target->keyword != nullptr && std::strcmp(text, rule->target->keyword) == 0) {
          settings_.useIncludeVariable = true;
        } else if (text[0] != '\0') {
          settings_.includePaths.emplace_back(text);
        }
        return;
      default: ApplySwitch(name, number, text, problems_); return;
    }
  }

  // Reads a response file once, however often it is named; nested files are read in place.
  void ResponseFile(const char* path) {
    // The place that names the file is taken before file_ and line_ change, so a failure to open
    // is reported there and not inside the file.
    const std::string where = Where();
    std::FILE* file = settings::OpenRegularFile(path);
    struct stat info;
    // The device and inode are needed below, so a file that gives none is treated as one that did
    // not open.
    if (file != nullptr && fstat(fileno(file), &info) != 0) {
      std::fclose(file);
      file = nullptr;
    }
    if (file == nullptr) {
      problems_.At(where);
      char message[600];
      std::snprintf(message, sizeof message, "%s: %s", settings::kFileOpenFailed, path);
      problems_.Report(settings::ProblemKind::File, message);
      return;
    }
    // Device and inode identify the file, so two spellings of a path or two links to it count as
    // one.
    const std::string identity = std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
    if (std::find(read_.begin(), read_.end(), identity) != read_.end()) {
      std::fclose(file);
      return;
    }
    // Recorded before the reading starts: a file that names itself, directly or through another,
    // is then skipped and the recursion ends.
    read_.push_back(identity);
    settings_.responseFiles.emplace_back(path);
    const std::string outerFile = file_;
    const std::uint32_t outerLine = line_;
    file_ = path;
    line_ = 1;
    char piece[settings::kPieceChars + 1];
    std::uint16_t length = 0;
    while (settings::ReadControlPiece(file, piece, length)) {
      problems_.At(Where());
      Piece(std::string_view(piece, length));
      // Only a newline moves the line number on, so a long line read in three pieces keeps one
      // number. This needs a length of at least 1.
      if (piece[length - 1] == '\n') ++line_;
    }
    std::fclose(file);
    file_ = outerFile;
    line_ = outerLine;
    // The rest of the outer piece may still hold items, and their problems belong to the outer
    // place again.
    problems_.At(Where());
  }

  std::string Where() const {
    // An empty file_ means that no response file is being read.
    return file_.empty() ? std::string("command line") : file_ + ":" + std::to_string(line_);
  }

  StderrProblems problems_;
  RunSettings& settings_;
  std::vector<std::string> read_;
  std::string file_;
  std::uint32_t line_ = 0;
};

}  // namespace

RunSettings ReadCommandLine(const char* program, int argc, const char* const* argv) {
  RunSettings settings;
  settings::ResetOptions();
  CommandLineReader reader(program, settings);
  for (int i = 1; i < argc; ++i) reader.Argument(argv[i]);
  // Copied only after the last argument, because the numeric switches gather in the program-wide
  // option set, which was reset above.
  settings.options = settings::optionSet;
  settings.problems = reader.Problems();
  return settings;
}

}  // namespace talvo
