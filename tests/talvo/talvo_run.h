// Running the analyser on a copy of the fixtures, as a user would from a shell.
#pragma once

#include <filesystem>
#include <map>
#include <string>

struct TalvoRun {
  int status = -1;
  std::string out;
  std::string err;
  std::map<std::string, std::string> files;  // every file the run wrote, by name
};

class TalvoScratch {
 public:
  // A scratch folder holding a copy of tests/talvo/fixtures.
  TalvoScratch();
  ~TalvoScratch();
  TalvoScratch(const TalvoScratch&) = delete;
  TalvoScratch& operator=(const TalvoScratch&) = delete;

  // Runs build/bin/PROGRAM (or PROGRAM, a path from /) ARGUMENTS in the folder with a fixed date, without colour, with
  // the environment given ("NAME=value ..."). Reports of an earlier run are removed first.
  TalvoRun Run(const std::string& arguments, const std::string& environment = "TALVO_JOBS=1",
               const std::string& program = "TALVO");
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string ReadText(const std::filesystem::path& path);

// The reports "<output>.<extension>" in the scratch folder, by extension (not the database
// or the log).
std::map<std::string, std::string> Reports(const TalvoScratch& scratch, const std::string& output);
