/*
 * Runs the built command-line tool through the shell and checks its exit status, output and error
 * text. Status 0 goes with a file that was read, even when boxes were reported, 1 with a file that
 * could not be opened and 2 with a wrong argument count. Output is caught in two files in the
 * test's temporary directory, which are read and removed after each run.
 */
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "settings/control_reader.h"
#include "settings/control_writer.h"
#include "tests/settings/settings_fixture.h"

namespace {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

class VantofileTest : public SettingsTest {
 protected:
  // Runs the tool, behind `runner` (a command and its options) when one is given.
  ToolRun Vantofile(const std::string& arguments, const std::string& runner = "") {
    const std::string command =
        runner + "'" + VANTOFILE_PATH + "' " + arguments + " >stdout.txt 2>stderr.txt";
    // std::system returns a wait status, not an exit code. A run ended by a signal becomes -1,
    // which matches no expected status.
    const int raw = std::system(command.c_str());
    ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile("stdout.txt"), ReadFile("stderr.txt")};
    std::remove("stdout.txt");
    std::remove("stderr.txt");
    return run;
  }
};

TEST_F(VantofileTest, PrintsBoxesAndWritesWhatSaveWrites) {
  const std::string input =
      "-b250 -Q3 -J a.c\r\n@more.dat -U\"My - title\" -~h4,1,2\nb c d e f\n-Oname";
  WriteFile("in.dat", input);
  const ToolRun run = Vantofile("in.dat");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "Error: -B illegal value during open 250\n"
            "Error: Invalid -Q during open 3\n"
            "Error: -J switch is not used\n"
            "Error: Too many input files\n");
  // The refused -B250 and -Q3 leave -B40 and -Q1 in the output. -~h4,1,2 replaces the off codes
  // while the on codes stay 027,071. Five source names fit, a.c and b to e, so f is dropped.
  const std::string expected =
      "-A2 \r\n-B40 \r\n-C4 \r\n-D2 \r\n-E80 \r\n-F1 \r\n-G0 \r\n-H1 \r\n-K1 \r\n-L2 \r\n"
      "-N3 \r\n-Oname \r\n-P65 \r\n-Q1 \r\n-R4 \r\n-S4 \r\n-T1 \r\n-U\"My - title\" \r\n"
      "-V3 \r\n-W80 \r\n-X1 \r\n-Y0 \r\n-Z1 \r\n-~a4 \r\n-~b2 \r\n-~c1 \r\n-~e0 \r\n"
      "-~h3,027,071-~h4,1,2 \r\n-~k1 \r\n-~l0 \r\n-~n1 \r\n-~p0 \r\n-~r0 \r\n-~s8 \r\n"
      "-~t0 \r\n-~u0 \r\n-~z1 \r\n@more.dat \r\na.c \r\nb \r\nc \r\nd \r\ne \r\n";
  EXPECT_EQ(run.out, expected);

  // The same input goes through open and save in this process, and the file must match the tool's
  // output byte for byte.
  settings::optionSet.openName = "in.dat";
  settings::LoadControlFile(0);
  settings::optionSet.saveName = "saved.dat";
  settings::SaveControlFile(0);
  EXPECT_EQ(ReadFile("saved.dat"), run.out);
}

TEST_F(VantofileTest, ReadsPathsLongerThanTheNameField) {
  const std::string path = directory_ + "/" + std::string(50, 'p') + ".dat";
  WriteFile(path, "-A0 x.c\n");
  const ToolRun run = Vantofile("'" + path + "'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.compare(0, 6, "-A0 \r\n"), 0);
  EXPECT_NE(run.out.find("\r\nx.c \r\n"), std::string::npos);
}

TEST_F(VantofileTest, MissingFileExitsWithOne) {
  const ToolRun run = Vantofile("missing.dat");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "EXCLAIM: File could not be opened: missing.dat\n");
}

// Nothing but a regular file is read: a FIFO is not waited on, a device not read for ever.
TEST_F(VantofileTest, OnlyARegularFileIsOpened) {
  ASSERT_EQ(mkfifo("p.dat", 0644), 0);
  ASSERT_EQ(mkdir("dir.dat", 0755), 0);
  for (const char* path : {"p.dat", "dir.dat", "/dev/zero", "/dev/urandom", "/dev/null"}) {
    // The time limit turns a hang into a failure: timeout then exits with 124, not the expected 1.
    const ToolRun run = Vantofile(path, "timeout --kill-after=1 10 ");
    EXPECT_EQ(run.status, 1) << path;
    EXPECT_EQ(run.out, "") << path;
    EXPECT_EQ(run.err.substr(0, 200), std::string("EXCLAIM: File could not be opened: ") + path + "\n") << path;
  }
}

TEST_F(VantofileTest, WrongCommandLineExitsWithTwo) {
  for (const char* arguments : {"", "a.dat b.dat"}) {
    const ToolRun run = Vantofile(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "usage: vantofile FILE.dat\n       vantofile --help | --version\n");
  }
}

}  // namespace
