// A stand-in for the TALVO analysis tool: it reads the switches and response files it is given
// and reports them, so that running TALVO from VANTO can be tried without the real tool.
#include <glob.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/tool_double/response_files.h"
#include "tests/tool_double/switch_meanings.h"

namespace {

std::string BaseName(const char* path) {
  std::string p = path;
  std::size_t slash = p.find_last_of('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

// Appends the command line to the file named by TALVO_STANDIN_LOG, one argument per line.
void LogArguments(int argc, char** argv) {
  const char* log = std::getenv("TALVO_STANDIN_LOG");
  if (log == nullptr || *log == '\0') return;
  std::ofstream out(log, std::ios::app | std::ios::binary);
  for (int i = 0; i < argc; ++i) out << argv[i] << '\n';
  out << "--\n";
}

void PrintSources(const ResponseItems& items) {
  std::printf("Source files:\n");
  if (items.sources.empty()) std::printf("  (none)\n");
  for (const std::string& pattern : items.sources) {
    glob_t found{};
    int rc = glob(pattern.c_str(), 0, nullptr, &found);
    std::printf("  %s:", pattern.c_str());
    if (rc != 0 || found.gl_pathc == 0) std::printf(" no match");
    for (std::size_t i = 0; rc == 0 && i < found.gl_pathc; ++i) std::printf(" %s", found.gl_pathv[i]);
    std::printf("\n");
    globfree(&found);
  }
}

}  // namespace

int main(int argc, char** argv) {
  LogArguments(argc, argv);
  std::string name = BaseName(argv[0]);
  std::printf("%s stand-in: this is not the real %s; nothing is analysed.\n", name.c_str(), name.c_str());

  ResponseItems items;
  for (int i = 1; i < argc; ++i) AddArgument(argv[i], items);
  for (const std::string& file : items.filesRead) std::printf("Response file: %s\n", file.c_str());
  for (const std::string& file : items.filesMissing) std::printf("Response file not found: %s\n", file.c_str());

  std::printf("Settings (%zu):\n", items.switches.size());
  for (const std::string& s : items.switches) std::printf("  %-24s %s\n", s.c_str(), DescribeSwitch(s).c_str());
  PrintSources(items);

  int status = 0;
  if (const char* e = std::getenv("TALVO_STANDIN_EXIT")) status = std::atoi(e);
  std::printf("%s stand-in: finished with exit status %d.\n", name.c_str(), status);
  return status;
}
