#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace console_run {

// What a finished program left behind.
struct Result {
  std::string out;  // standard output
  std::string err;  // standard error
  int status = -1;  // exit status, -1 when it did not exit normally
};

// Path of an executable of this build (build/bin/NAME).
std::string Program(const std::string& name);

// Runs a program (a path, or a name looked up along PATH) with the given arguments, `input` as
// its standard input (a regular file) and `dir` as its working directory; kills it when it runs
// longer than a generous limit.
Result Run(const std::string& program, const std::vector<std::string>& args,
           const std::string& input = "", const std::filesystem::path& dir = {});

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace console_run
