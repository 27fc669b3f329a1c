// vantorc: compiles a resource script into a C++ ResourceSet, or prints what it compiled.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>

#include "base/text_file.h"
#include "tools/program_info/program_info.h"
#include "tools/vantorc/dump.h"
#include "tools/vantorc/emit_cpp.h"
#include "tools/vantorc/parser.h"

namespace {

constexpr const char kUsage[] =
    "usage: vantorc --dump FILE.rc\n"
    "       vantorc FILE.rc -o OUT.cpp [--name SYMBOL] [--dump]\n"
    "       vantorc --help | --version\n";
constexpr const char kDescription[] =
    "Compiles a resource script (dialog templates, menus, string tables) into a C++ source\n"
    "that defines one ResourceSet, named SYMBOL (default: the script's base name followed by\n"
    "\"Resources\"); --dump prints what was compiled. The output is written through a\n"
    "temporary file, so a failed run leaves no partial file. Exit status 0 on success, 1 on\n"
    "any error.\n";

int Usage() {
  std::cerr << kUsage;
  return 1;
}

// Reads a quoted include file found in the script's folder or a folder above it (so that a
// path from the project's top works, as in the C++ sources); each file is read once. A file
// found nowhere is not read.
vantorc::IncludeReader IncludeFromAbove(const std::string& script, std::set<std::string>& seen) {
  // Made absolute so that the climb below starts from a full path even when the script is given as
  // a bare file name, whose own parent would be empty.
  const std::filesystem::path folder = std::filesystem::absolute(script).parent_path();
  // seen is held by reference and must outlive the returned reader; folder is copied.
  return [folder, &seen](const std::string& path) -> std::optional<std::string> {
    // For a script in /p/a/b and the path a/ids.h this tries /p/a/b/a/ids.h, /p/a/a/ids.h and then
    // /p/a/ids.h; the nearest match wins.
    for (std::filesystem::path at = folder;; at = at.parent_path()) {
      std::error_code error;
      const std::filesystem::path candidate = at / path;
      if (std::filesystem::is_regular_file(candidate, error)) {
        std::string text;
        // The canonical path makes two spellings of one file count as the same. A repeat gives
        // empty text, which adds no tokens, and so files that include each other come to an end.
        if (!seen.insert(std::filesystem::canonical(candidate, error).string()).second) return "";
        if (!base::ReadTextFile(candidate.string(), text)) return std::nullopt;
        return text;
      }
      // The root is its own parent, which ends the climb.
      if (at == at.parent_path()) return std::nullopt;
    }
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (int status = program_info::AnswerInfoOption(argc, argv, "vantorc", kUsage, kDescription); status >= 0)
    return status;
  bool dump = false;
  std::string input, output, symbol;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--dump") {
      dump = true;
    } else if ((arg == "-o" || arg == "--name") && i + 1 < argc) {
      (arg == "-o" ? output : symbol) = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && input.empty()) {
      input = arg;
    } else {
      // Reached by an unknown option, a second input file, or -o or --name as the last argument
      // with no value after it.
      return Usage();
    }
  }
  if (input.empty() || (!dump && output.empty())) return Usage();

  // For dialogs/main.rc the set is named main and the default symbol is mainResources.
  std::string setName = std::filesystem::path(input).stem().string();
  if (symbol.empty()) symbol = setName + "Resources";
  if (!vantorc::IsCppIdentifier(symbol)) {
    std::cerr << "vantorc: " << symbol << " cannot name a C++ object\n";
    return 1;
  }

  std::string source;
  if (!base::ReadTextFile(input, source)) {
    std::cerr << "vantorc: cannot read " << input << "\n";
    return 1;
  }
  std::set<std::string> included;
  vantorc::ParseResult parsed = vantorc::ParseScript(source, IncludeFromAbove(input, included));
  if (!parsed.ok) {
    std::cerr << input << ":" << parsed.errorLine << ": " << parsed.error << "\n";
    return 1;
  }
  if (dump) std::cout << vantorc::DumpScript(parsed.script);
  if (!output.empty() &&
      !base::WriteTextFile(output, vantorc::EmitCpp(parsed.script, setName, symbol))) {
    std::cerr << "vantorc: cannot write " << output << "\n";
    return 1;
  }
  // Flushing first brings a failed write of the dump to light in the stream's state, and so in the
  // exit status.
  std::cout.flush();
  return std::cout ? 0 : 1;
}
