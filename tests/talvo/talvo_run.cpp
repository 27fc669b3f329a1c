/*
 * Gives each test a folder of its own with a copy of the fixtures, runs the analyser there through
 * the shell, and hands back its exit status, both output streams and the new files. New files are
 * found by comparing the names in the folder before and after the command. The folder lives as
 * long as the scratch object, so runs on one object see what earlier ones left.
 */
#include "tests/talvo/talvo_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TalvoScratch::TalvoScratch() {
  char scratch[] = "/tmp/talvo_test_XXXXXX";
  // mkdtemp writes the chosen name over the X's, hence a writable array.
  if (mkdtemp(scratch) != nullptr) path_ = scratch;
  fs::copy(fs::path(VANTO_SOURCE_DIR) / "tests/talvo/fixtures", path_, fs::copy_options::recursive);
}

TalvoScratch::~TalvoScratch() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

TalvoRun TalvoScratch::Run(const std::string& arguments, const std::string& environment, const std::string& program) {
  std::set<std::string> before;
  for (const auto& entry : fs::directory_iterator(path_)) {
    const std::string name = entry.path().filename().string();
    // Other names, such as mine.fsl, stay and go into `before`, so run.files leaves them out even
    // when rewritten.
    if (name.rfind("TALVO.", 0) == 0 || name.rfind("out.", 0) == 0) {
      fs::remove(entry.path());
    } else {
      before.insert(name);
    }
  }
  // Arguments and environment stay unquoted so that the shell expands wildcards and splits several
  // NAME=value pairs.
  const std::string command = "cd '" + path_.string() + "' && env -u NO_COLOR SOURCE_DATE_EPOCH=1766534400 " +
                              environment + " '" + (program[0] == '/' ? "" : VANTO_BINARY_DIR "/bin/") + program +
                              "' " + arguments +
                              " >stdout.txt 2>stderr.txt";
  TalvoRun run;
  const int status = std::system(command.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadText(path_ / "stdout.txt");
  run.err = ReadText(path_ / "stderr.txt");
  // Removed before the second listing, or they would count as files of the run.
  fs::remove(path_ / "stdout.txt");
  fs::remove(path_ / "stderr.txt");
  for (const auto& entry : fs::directory_iterator(path_)) {
    const std::string name = entry.path().filename().string();
    if (before.count(name) == 0 && entry.is_regular_file()) run.files[name] = ReadText(entry.path());
  }
  return run;
}

std::map<std::string, std::string> Reports(const TalvoScratch& scratch, const std::string& output) {
  std::map<std::string, std::string> reports;
  for (const auto& entry : fs::directory_iterator(scratch.Path())) {
    const std::string name = entry.path().filename().string();
    // The dot keeps output "mine" from taking mine2.fsl.
    if (name.rfind(output + ".", 0) != 0) continue;
    const std::string extension = name.substr(output.size() + 1);
    if (extension.rfind("db", 0) == 0 || extension == "log") continue;
    reports[extension] = ReadText(entry.path());
  }
  return reports;
}
