// Once the sources are parsed, libclang's code goes back to the system: the pages of its files
// leave the process, nothing is loaded that was not, and a parse after it reads them in again
// and reads the same.
#include <clang-c/Index.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "talvo/parse/clang_libraries.h"
#include "talvo/parse/parse_unit.h"

namespace fs = std::filesystem;

namespace {

// The kilobytes resident of the mappings of files whose path holds `part` (-1: none mapped).
long ResidentOf(const std::string& part) {
  std::ifstream smaps("/proc/self/smaps");
  long total = -1;
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::istringstream words(line);
    std::string first, second;
    words >> first >> second;
    if (first.find('-') != std::string::npos && second.size() == 4) {
      std::string path;
      for (std::string w; words >> w;) path = w;
      inside = path.find(part) != std::string::npos;
      if (inside && total < 0) total = 0;
    } else if (inside && first == "Rss:") {
      total += std::stol(second);
    }
  }
  return total;
}

// What a parse read, as text.
std::string Described(const talvo::UnitModel& unit) {
  std::string text;
  for (const auto& f : unit.functions) text += f.name + "@" + std::to_string(f.place.line) + " ";
  return text + std::to_string(unit.calls.size()) + " calls " + std::to_string(unit.identifiers.size()) + " identifiers " +
         std::to_string(unit.references.size()) + " references";
}

TEST(ClangLibraries, SetAsideGivesBackTheirPagesAndParsingStillReadsTheSame) {
  // Before anything is loaded it loads nothing.
  talvo::SetLibclangAside();
  EXPECT_EQ(ResidentOf("libclang"), -1);

  const fs::path dir = fs::temp_directory_path() / ("clang_aside_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string source = (dir / "aside.c").string();
  std::ofstream(source) << "static int twice(int n) { return n + n; }\n"
                           "int total;\n"
                           "int main(void) { total = twice(2); return twice(total); }\n";
  talvo::ParseRules rules;
  rules.readStructure = rules.readDetails = rules.readIdentifiers = rules.readClasses = true;
  CXIndex index = clang_createIndex(0, 0);
  const talvo::ParsedUnit first = talvo::ParseUnit(index, source, rules);
  clang_disposeIndex(index);
  ASSERT_TRUE(first.parsed);
  ASSERT_NE(Described(first.model).find("main@3"), std::string::npos) << Described(first.model);

  const long before = ResidentOf("libclang") + ResidentOf("libLLVM");
  talvo::SetLibclangAside();
  const long after = ResidentOf("libclang") + ResidentOf("libLLVM");
  // The parse touched megabytes of their code; what stays is what was written (their data).
  EXPECT_GT(before, 4 * 1024);
  EXPECT_LT(after, before / 2) << before << " KB before, " << after << " KB after";

  index = clang_createIndex(0, 0);
  const talvo::ParsedUnit again = talvo::ParseUnit(index, source, rules);
  clang_disposeIndex(index);
  EXPECT_EQ(Described(again.model), Described(first.model));
  EXPECT_EQ(again.warnings, first.warnings);
  fs::remove_all(dir);
}

}  // namespace
