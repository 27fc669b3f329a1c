// vantohelp: compiles help sources into help databases and shows topics of help files.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tools/vantohelp/help_compiler.h"
#include "tools/program_info/program_info.h"
#include "tools/vantohelp/show_topic.h"

namespace {

constexpr const char kUsage[] =
    "usage: vantohelp compile [--marked] [--no-huffman] [--no-keywords] SOURCE... -o OUT\n"
    "       vantohelp show [--detail] FILE NAME\n"
    "       vantohelp --help | --version\n";
constexpr const char kDescription[] =
    "compile  compiles help sources (help/README.md has the format) into one help database;\n"
    "         --marked writes a marked text file instead, --no-huffman and --no-keywords\n"
    "         leave out those codes\n"
    "show     prints topic NAME of help file FILE as the viewer shows it (--detail adds each\n"
    "         line's attributes and cross-references); FILE is looked for as the viewer does,\n"
    "         and a FILE without \".\" in its name gets \".hlp\"\n"
    "Exit status 0 on success, 1 when a file cannot be read or written or the topic is not\n"
    "found, 2 for a wrong command line. See vantohelp(1).\n";

// Status 2 stands for a wrong command line; callers return it directly as the exit status.
int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// Reads the options from argv[2] on and compiles in memory; the output is opened only after
// CompileFiles succeeded, so a source error leaves it untouched.
int Compile(int argc, char** argv) {
  vantohelp::CompileOptions options;
  std::vector<std::string> sources;
  std::string output;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--marked") {
      options.marked = true;
    } else if (a == "--no-huffman") {
      options.huffman = false;
    } else if (a == "--no-keywords") {
      options.keywords = false;
    } else if (a == "-o" && i + 1 < argc) {
      // A repeated -o overrides the earlier one. A -o that is the last argument has no value and
      // does not get here: the '-' branch below takes it and prints the usage.
      output = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else {
      sources.push_back(a);
    }
  }
  if (sources.empty() || output.empty()) return Usage();
  std::vector<std::uint8_t> bytes;
  vantohelp::SourceError error;
  if (!vantohelp::CompileFiles(sources, options, bytes, error)) {
    std::fprintf(stderr, "%s\n", error.Text().c_str());
    return 1;
  }
  // Writing to a second name and renaming it keeps an existing output intact when the write fails
  // partway.
  std::string temporary = output + ".tmp";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error shows in the stream state tested before the
  // rename.
  out.close();
  if (!out || std::rename(temporary.c_str(), output.c_str()) != 0) {
    std::remove(temporary.c_str());
    std::fprintf(stderr, "%s: cannot write the file\n", output.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // This runs before the argument count is checked; only a negative status lets the commands below
  // be tried.
  if (int status = program_info::AnswerInfoOption(argc, argv, "vantohelp", kUsage, kDescription); status >= 0)
    return status;
  if (argc < 2) return Usage();
  if (std::strcmp(argv[1], "compile") == 0) return Compile(argc, argv);
  if (std::strcmp(argv[1], "show") == 0) {
    // --detail counts only when argc is exactly 5. With "show --detail NAME" argc is 4, so
    // --detail is taken as the file and NAME as the topic.
    bool detail = argc == 5 && std::strcmp(argv[2], "--detail") == 0;
    if (argc != (detail ? 5 : 4)) return Usage();
    return vantohelp::ShowTopic(argv[detail ? 3 : 2], argv[detail ? 4 : 3], detail, stdout, stderr);
  }
  return Usage();
}
