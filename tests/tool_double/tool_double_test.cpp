// The TALVO stand-in run as VANTO runs it: response files as "@" arguments.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The status stays -1 when the command could not be started or its shell did not exit normally.
struct Outcome {
  int status;
  std::string out;
};

// The env text stands before the program as shell assignments, so it holds for that one run. The
// args are not quoted here; callers quote names that the shell would change. Changing to dir first
// makes relative names, such as log.txt, belong to the test's directory.
Outcome RunIn(const fs::path& dir, const std::string& program, const std::string& args, const std::string& env = "") {
  std::string cmd = "cd '" + dir.string() + "' && " + env + " '" + std::string(VANTO_BINARY_DIR) + "/tests/tool_double/" +
                    program + "' " + args + " 2>&1";
  Outcome r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before the program starts. Binary mode keeps the line ends as given.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The process id in the directory name keeps test programs running at the same time apart.
class TalvoStandin : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("talvo_standin_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(TalvoStandin, ReportsSwitchesNestedFilesAndSources) {
  Write(dir / "a.c", "");
  Write(dir / "b.c", "");
  Write(dir / "$VANTO1$.tmp", "-A2 \r\n-C5 \r\n-U\"My - title\" \r\n; a comment -Z9\r\n");
  // The file names itself, so this run ends only if a response file is read once.
  Write(dir / "more.dat", "-~r1 @more.dat\n");
  Write(dir / "$VANTO2$.tmp", "*.c \r\nnone.c \r\n");
  // Single quotes keep the shell from expanding the "$" in the names.
  Outcome r = RunIn(dir, "TALVO",
                    "'@" + (dir / "$VANTO1$.tmp").string() + "' @more.dat '@" + (dir / "$VANTO2$.tmp").string() + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("TALVO stand-in: this is not the real TALVO"), std::string::npos) << r.out;
  // Three switches come from the first file and one from more.dat.
  EXPECT_NE(r.out.find("Settings (4):"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("action diagrams: 2 (on listings and multi-line comments)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("function reports: 5 (system list, function cross-reference)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("user page title: \"My - title\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("C++ parsing: 1 (on)"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("-Z9"), std::string::npos) << "comment was read: " << r.out;
  EXPECT_NE(r.out.find("*.c: a.c b.c"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("none.c: no match"), std::string::npos) << r.out;
}

TEST_F(TalvoStandin, ExitStatusAndArgumentLogForTests) {
  Outcome r = RunIn(dir, "REDEDavu", "@missing.tmp 'x y'", "TALVO_STANDIN_EXIT=3 TALVO_STANDIN_LOG=log.txt");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.out.find("REDEDavu stand-in"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Response file not found: missing.tmp"), std::string::npos) << r.out;
  std::ifstream log(dir / "log.txt");
  std::stringstream s;
  s << log.rdbuf();
  // The search starts at the newline after the program's own path, which differs between machines;
  // "--" closes the record.
  EXPECT_NE(s.str().find("\n@missing.tmp\nx y\n--\n"), std::string::npos) << s.str();
}

}  // namespace
