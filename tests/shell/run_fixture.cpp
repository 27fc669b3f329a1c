/*
 * Gives each test that starts programs its own surroundings and puts the old ones back afterwards.
 * SetUp moves into a new scratch directory, places the tool doubles first in PATH, empties
 * standard input and collects message boxes instead of showing them. The runs are logged to a file
 * in that directory, which LoggedRuns reads back and WaitForRuns polls. Directory, environment and
 * standard input belong to the whole process, so tests using this cannot share one process at the
 * same time.
 */
#include "tests/shell/run_fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "settings/option_set.h"
#include "toolkit/core/message_box.h"

// Static so that the sink, which captures nothing, can reach it. It outlives each test, hence the
// clear in SetUp.
std::vector<RecordedBox> RunFixture::boxes_;

void RunFixture::SetUp() {
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  oldDirectory_ = here;
  // mkdtemp writes the final name over the X's, so this has to be an array that can be changed.
  char scratch[] = "/tmp/vanto_run_XXXXXX";
  ASSERT_NE(mkdtemp(scratch), nullptr);
  directory_ = scratch;
  ASSERT_EQ(chdir(scratch), 0);
  log_ = directory_ + "/argv.log";
  setenv("TALVO_STANDIN_LOG", log_.c_str(), 1);
  unsetenv("TALVO_STANDIN_EXIT");
  const char* path = std::getenv("PATH");
  oldPath_ = path != nullptr ? path : "";
  setenv("PATH", (std::string(VANTO_BINARY_DIR) + "/tests/tool_double:" + oldPath_).c_str(), 1);
  // Keeps the real standard input for TearDown. A program that reads its input then meets the end
  // of file at once and does not wait for a terminal.
  savedStdin_ = dup(0);
  const int null = open("/dev/null", O_RDONLY);
  dup2(null, 0);
  close(null);
  boxes_.clear();
  SetMessageBoxSink([](HWND, const char* text, const char* caption, UINT style) {
    boxes_.push_back({text, caption != nullptr ? caption : "(null)", style});
    return IDOK;
  });
  settings::ResetOptions();
}

void RunFixture::TearDown() {
  SetMessageBoxSink(nullptr);
  setenv("PATH", oldPath_.c_str(), 1);
  unsetenv("TALVO_STANDIN_LOG");
  unsetenv("TALVO_STANDIN_EXIT");
  if (savedStdin_ >= 0) {
    dup2(savedStdin_, 0);
    close(savedStdin_);
  }
  // Leaves the scratch directory before it is removed.
  if (chdir(oldDirectory_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << oldDirectory_;
  std::string command = "rm -rf '" + directory_ + "'";
  if (std::system(command.c_str()) != 0) ADD_FAILURE() << "cannot remove " << directory_;
}

std::vector<std::vector<std::string>> RunFixture::LoggedRuns() const {
  std::vector<std::vector<std::string>> runs;
  std::ifstream in(log_);
  std::vector<std::string> current;
  for (std::string line; std::getline(in, line);) {
    // A run is logged as one argument per line and closed by "--": the lines "a", "b", "--" give
    // one run of two entries. Lines after the last "--" are not returned, so a run still being
    // written does not count yet.
    if (line == "--") {
      runs.push_back(current);
      current.clear();
    } else {
      current.push_back(line);
    }
  }
  return runs;
}

bool RunFixture::WaitForRuns(std::size_t count) const {
  // At most 1000 waits of 10 ms, about ten seconds, before giving up.
  for (int i = 0; i < 1000; ++i) {
    if (LoggedRuns().size() >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool RunFixture::Exists(const std::string& name) { return access(name.c_str(), F_OK) == 0; }

void RunFixture::Touch(const std::string& name) { std::ofstream(name) << "x\n"; }

std::string RunFixture::ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
