/*
 * Runs the veltran program as a process and checks its exit status, its message and what is left
 * in the files. Each test works in a temporary directory of its own, which is also the program's
 * working directory, so the arguments can be plain relative names. Several tests pass two bad
 * arguments at once, or look at the output file after an error, and so fix the order of the
 * checks: input, then output, then tab size.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/veltran/veltran_run.h"

namespace {

using console_run::ReadFile;
using console_run::Result;
using console_run::TempDir;
using console_run::WriteFile;
using veltran_test::kDone;

const std::string kSyntax = "Syntax: VELTRAN   INPUT   OUTPUT   [TABSIZE (default=8)]\n";
// The six blanks run from column 2 to column 8, a stop at the default size, so a successful copy
// turns them into one tab.
const std::string kText = "ab      c\n";

Result Veltran(const TempDir& dir, const std::vector<std::string>& args) {
  return console_run::Run(console_run::Program("veltran"), args, "", dir.path());
}

TEST(CommandLineTest, WrongArgumentCountShowsSyntax) {
  TempDir dir;
  WriteFile(dir / "in", kText);
  // None, one and four arguments: both sides of the accepted two or three.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"in"}, {"in", "out", "8", "extra"}}) {
    const Result result = Veltran(dir, args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, kSyntax);
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
  }
}

TEST(CommandLineTest, DefaultAndExplicitTabSizeCopy) {
  TempDir dir;
  WriteFile(dir / "in", kText);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"in", "out"}, {"in", "out", "8"}}) {
    const Result result = Veltran(dir, args);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, kDone);
    EXPECT_EQ(ReadFile(dir / "out"), "ab\tc\n");
  }
}

TEST(CommandLineTest, MissingInputLeavesOutputUntouched) {
  TempDir dir;
  WriteFile(dir / "out", "keep me");
  // With "abc" the tab size is bad as well, yet the message is about the input, so the input must
  // be opened before the tab size is looked at and before the output is created.
  for (const char* tabSize : {"8", "abc"}) {
    const Result result = Veltran(dir, {"missing.c", "out", tabSize});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "cannot open input missing.c\n");
    EXPECT_EQ(ReadFile(dir / "out"), "keep me");
  }
}

TEST(CommandLineTest, OutputThatCannotBeOpenedIsReportedBeforeTabSize) {
  TempDir dir;
  WriteFile(dir / "in", kText);
  // 99 is out of range too, but the output that cannot be opened has to be reported first.
  for (const char* tabSize : {"8", "99"}) {
    const Result result = Veltran(dir, {"in", "nodir/out", tabSize});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "Cannot open output file nodir/out\n");
  }
}

// A bad tab size is found only after the output has been created, or emptied.
TEST(CommandLineTest, InvalidTabSizeReportedAfterOutputEmptied) {
  struct Case {
    const char* argument;
    const char* shown;
  };
  // 1 and 17 lie just outside the accepted 2 to 16. Reading stops at the first character that is
  // no digit, so "0x8" gives 0, and numbers too big for an int are shown as its largest or
  // smallest value. An empty argument counts as 0 and not as the default.
  const Case cases[] = {{"abc", "0"}, {"1", "1"}, {"17", "17"}, {"-3", "-3"}, {"0x8", "0"},
                        {"", "0"},    {"99999999999", "2147483647"}, {"-99999999999", "-2147483648"}};
  TempDir dir;
  WriteFile(dir / "in", kText);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    WriteFile(dir / "old", "old contents");
    for (const char* output : {"old", "new"}) {
      const Result result = Veltran(dir, {"in", output, c.argument});
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.out, std::string("Invalid tab spacing size of ") + c.shown + "\n");
      EXPECT_TRUE(std::filesystem::exists(dir / output));
      EXPECT_EQ(ReadFile(dir / output), "");
    }
    // The next case must again find no such file, to show that the program creates it.
    std::filesystem::remove(dir / "new");
  }
}

// Writing over the input would empty it before it is read.
TEST(CommandLineTest, OutputNamingTheInputIsRefused) {
  TempDir dir;
  WriteFile(dir / "in", kText);
  std::filesystem::create_symlink("in", dir / "link");
  // A hard link has a path of its own and is no symbolic link, so comparing resolved names would
  // not find it; the files themselves have to be compared.
  std::filesystem::create_hard_link(dir / "in", dir / "hard");
  const std::vector<std::string> sameFile = {"in", "./in", "link", "hard", (dir / "in").string()};
  for (const std::string& output : sameFile) {
    const Result result = Veltran(dir, {"in", output, "8"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "Output file is the input file " + output + "\n");
    EXPECT_EQ(ReadFile(dir / "in"), kText);
  }
  const Result throughLink = Veltran(dir, {"link", "in"});
  EXPECT_EQ(throughLink.out, "Output file is the input file in\n");
  EXPECT_EQ(ReadFile(dir / "in"), kText);
}

TEST(CommandLineTest, WriteFailureIsReported) {
  // On Linux this device opens normally and fails writes as if the disk were full, so the error
  // comes after all the argument checks have passed.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempDir dir;
  WriteFile(dir / "in", kText);
  const Result result = Veltran(dir, {"in", "/dev/full"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "Cannot write output file /dev/full\n");
}

// On Linux a directory can be opened for reading and fails only when read, so it has to be refused
// before the output is emptied.
TEST(CommandLineTest, DirectoryIsNoInput) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  WriteFile(dir / "out", "keep me");
  const Result result = Veltran(dir, {"folder", "out"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "cannot open input folder\n");
  EXPECT_EQ(ReadFile(dir / "out"), "keep me");
}

// Anything that can be read is an input, a pipe as well as a file.
TEST(CommandLineTest, PipeAsInput) {
  TempDir dir;
  // The shell takes the argument after the script as $0, which hands over the program's path
  // without quoting it into the script. The pipeline's status is that of its last command,
  // veltran.
  const Result result = console_run::Run("sh", {"-c", "printf 'ab      c' | \"$0\" /dev/stdin out",
                                                console_run::Program("veltran")},
                                         "", dir.path());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(ReadFile(dir / "out"), "ab\tc");
}

}  // namespace
