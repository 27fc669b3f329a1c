/*
 * Checks Spawn against real programs: what it reports about the exec, how the child ends, and how
 * StartFailure sorts errno values into kinds of failure. The tests that start a child also reap it
 * through ExitStatus.
 */
#include <cstddef>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/spawn.h"

using namespace base;

namespace {

int ExitStatus(pid_t pid) {
  int status = 0;
  // A signal can interrupt waitpid before the child ends; only that case is tried again.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SpawnTest, ARunningProgramReportsNoError) {
  const char* argv[] = {"sh", "-c", "exit 7", nullptr};
  const Spawned child = Spawn(argv);
  ASSERT_GT(child.pid, 0);
  EXPECT_EQ(child.error, 0);
  EXPECT_EQ(ExitStatus(child.pid), 7);
}

TEST(SpawnTest, AFailedExecReportsItsErrno) {
  const char* argv[] = {"/nonexistent/vanto-no-such-program", nullptr};
  const Spawned child = Spawn(argv);
  // A failed exec still leaves a child: it exits with 127 and has to be waited for.
  ASSERT_GT(child.pid, 0);
  EXPECT_EQ(child.error, ENOENT);
  EXPECT_EQ(ExitStatus(child.pid), 127);
  EXPECT_EQ(StartFailure(child.error), kStartNotFound);
}

// What prepare does in the child reaches the program: here its standard output.
TEST(SpawnTest, PrepareRunsInTheChildBeforeTheExec) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  const int writer = ends[1];
  const char* argv[] = {"echo", "prepared", nullptr};
  // The descriptor made by dup2 is not close-on-exec, so it survives the exec while both original
  // pipe ends close.
  const Spawned child = Spawn(argv, [writer] { dup2(writer, 1); });
  // While the parent held a write end, the read loop below would never see end of file.
  close(ends[1]);
  ASSERT_GT(child.pid, 0);
  char buffer[32] = {};
  ssize_t got = 0, n;
  while ((n = read(ends[0], buffer + got, sizeof buffer - 1 - static_cast<std::size_t>(got))) > 0) got += n;
  close(ends[0]);
  EXPECT_EQ(std::string(buffer), "prepared\n");
  EXPECT_EQ(ExitStatus(child.pid), 0);
}

TEST(SpawnTest, StartFailureNamesEachKindOfFailure) {
  EXPECT_EQ(StartFailure(EACCES), kStartNoAccess);
  EXPECT_EQ(StartFailure(EPERM), kStartNoAccess);
  EXPECT_EQ(StartFailure(ENOEXEC), kStartNotProgram);
  EXPECT_EQ(StartFailure(ENOMEM), kStartNoMemory);
  EXPECT_EQ(StartFailure(E2BIG), kStartNoMemory);
  EXPECT_EQ(StartFailure(EAGAIN), kStartNoMemory);
  EXPECT_EQ(StartFailure(ENOENT), kStartNotFound);
  EXPECT_EQ(StartFailure(ENOTDIR), kStartNotFound);
}

}  // namespace
