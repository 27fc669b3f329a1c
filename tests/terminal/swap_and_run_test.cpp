#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/terminal/pty_terminal.h"
#include "toolkit/text/swap_and_run.h"

using namespace text;

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string TempPath(const char* name) {
  return ::testing::TempDir() + "/" + name + "." + std::to_string(getpid());
}

// Runs argv with input from /dev/null and the prompt written to a pipe; returns the result.
int RunQuietly(const char* const argv[], std::string* printed = nullptr) {
  int out[2];
  EXPECT_EQ(pipe(out), 0);
  SwapAndRunIo io;
  io.inFd = open("/dev/null", O_RDONLY);
  io.outFd = out[1];
  const int result = SwapAndRun(argv, 1, io);
  close(io.inFd);
  close(out[1]);
  char buf[256];
  std::string text;
  ssize_t n;
  while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  if (printed) *printed = text;
  return result;
}

TEST(SwapAndRun, ResultsOfTheProgram) {
  const char* const ok[] = {"true", nullptr};
  const char* const three[] = {"sh", "-c", "exit 3", nullptr};
  const char* const missing[] = {"vanto-no-such-program-here", nullptr};
  const char* const killed[] = {"sh", "-c", "kill -TERM $$", nullptr};
  const char* const notProgram[] = {"/dev/null", nullptr};
  const char* const empty[] = {nullptr};
  std::string printed;
  EXPECT_EQ(RunQuietly(ok, &printed), 0);
  EXPECT_NE(printed.find("Press Enter to return"), std::string::npos);
  EXPECT_EQ(RunQuietly(three), 3);
  EXPECT_EQ(RunQuietly(missing, &printed), 2);
  EXPECT_NE(printed.find("Cannot run vanto-no-such-program-here: No such file or directory\nPress Enter to return"),
            std::string::npos)
      << printed;
  EXPECT_EQ(RunQuietly(killed), 128 + SIGTERM);
  EXPECT_EQ(RunQuietly(notProgram), 5);
  EXPECT_EQ(RunQuietly(empty), 2);
}

TEST(SwapAndRun, ArgumentsArePassedVerbatim) {
  const std::string record = TempPath("argv");
  const char* const argv[] = {ARGV_PROBE, record.c_str(), "two words", "a;b", "$HOME", "'q'", "", "*", nullptr};
  EXPECT_EQ(RunQuietly(argv), 0);
  EXPECT_EQ(ReadFile(record), "two words\na;b\n$HOME\n'q'\n\n*\nforeground=0\n");
  std::remove(record.c_str());
}

TEST(SwapAndRun, ReapsEvenWhenChildrenAreIgnored) {
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGCHLD, &ignore, &old);
  const char* const four[] = {"sh", "-c", "exit 4", nullptr};
  EXPECT_EQ(RunQuietly(four), 4);
  sigaction(SIGCHLD, &old, nullptr);
}

// The front end runs in its own session on a pseudo-terminal, as it does on a real one.
class OnTerminal : public ::testing::Test {
 protected:
  // Runs SwapAndRun in a child that has the pty as its controlling terminal; `during` acts on
  // the terminal while the program runs. Returns the child's result and what the pty showed.
  int Run(const char* const argv[], const std::function<void(PtyTerminal&)>& during, std::string& shown,
          const char* answer = "\r") {
    PtyTerminal pty(80, 25);
    const pid_t pid = fork();
    if (pid == 0) {
      alarm(20);  // a child that hangs must not hold the test run
      setsid();
      const int tty = open(ptsname(pty.Master()), O_RDWR);
      if (tty < 0) _exit(90);
      dup2(tty, 0);
      dup2(tty, 1);
      dup2(tty, 2);
      SwapAndRunIo io;
      io.inFd = io.outFd = tty;
      _exit(SwapAndRun(argv, 1, io));
    }
    during(pty);
    std::string all;
    for (int i = 0; i < 300 && all.find("Press Enter to return") == std::string::npos; ++i) all += pty.Take();
    pty.Type(answer);
    int status = 0;
    waitpid(pid, &status, 0);
    shown = all + pty.Take();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(OnTerminal, ProgramHasTheForegroundAndEnterReturns) {
  const std::string record = TempPath("fg");
  const char* const argv[] = {ARGV_PROBE, record.c_str(), "x", nullptr};
  std::string shown;
  EXPECT_EQ(Run(argv, [](PtyTerminal&) {}, shown), 0);
  EXPECT_EQ(ReadFile(record), "x\nforeground=1\n");
  EXPECT_NE(shown.find("Press Enter to return"), std::string::npos);
  std::remove(record.c_str());
}

// The run's result is known by the prompt: Ctrl+C there goes back like Enter, and the terminal
// reads signals again afterwards.
TEST_F(OnTerminal, InterruptAtThePromptReturnsLikeEnter) {
  const char* const argv[] = {"sh", "-c", "exit 7", nullptr};
  std::string shown;
  EXPECT_EQ(Run(argv, [](PtyTerminal&) {}, shown, "\x03"), 7) << shown;
}

TEST_F(OnTerminal, InterruptReachesTheProgramOnly) {
  const char* const argv[] = {"sh", "-c", "echo started; sleep 5; exit 0", nullptr};
  std::string shown;
  const int result = Run(
      argv,
      [](PtyTerminal& pty) {
        std::string seen;
        for (int i = 0; i < 300 && seen.find("started") == std::string::npos; ++i) seen += pty.Take();
        pty.Type("\x03");
      },
      shown);
  EXPECT_EQ(result, 128 + SIGINT);
}

}  // namespace
