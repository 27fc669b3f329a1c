#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "settings/box_problem_sink.h"
#include "settings/run_tool.h"

namespace {

// Launch results below 32 are failures, as the desktop build's program start reports them.
constexpr int kStarted = 33;
constexpr int kNotFound = 2;
constexpr int kNoAccess = 5;
constexpr int kNoMemory = 8;
constexpr int kNotProgram = 11;

int LaunchError(int error) {
  switch (error) {
    case EACCES: case EPERM: return kNoAccess;
    case ENOEXEC: return kNotProgram;
    case ENOMEM: case E2BIG: case EAGAIN: return kNoMemory;
    default: return kNotFound;
  }
}

// The program runs in a session of its own with no terminal input; the intermediate process
// ends at once so the program is never our child and needs no reaping by us.
[[noreturn]] void StartGrandchild(const RunCommand& command, int errorPipe) {
  setsid();
  const pid_t pid = fork();
  if (pid != 0) _exit(pid < 0 ? 1 : 0);
  const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (null >= 0) dup2(null, 0);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execvp(command.argv[0], const_cast<char* const*>(command.argv));
  const int error = errno;
  const ssize_t written = write(errorPipe, &error, sizeof error);
  static_cast<void>(written);
  _exit(127);
}

// Starts the program on its own; the result follows the convention above.
int StartDetached(const RunCommand& command) {
  int errorPipe[2];
  if (pipe2(errorPipe, O_CLOEXEC) != 0) return kNoMemory;
  const pid_t pid = fork();
  if (pid == 0) StartGrandchild(command, errorPipe[1]);
  close(errorPipe[1]);
  if (pid < 0) {
    close(errorPipe[0]);
    return kNoMemory;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got;
  do got = read(errorPipe[0], &error, sizeof error);
  while (got < 0 && errno == EINTR);
  close(errorPipe[0]);
  if (got == static_cast<ssize_t>(sizeof error)) return LaunchError(error);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return kNoMemory;
  return kStarted;
}

}  // namespace

int LaunchDetached(HWND owner, const RunCommand& command, int) {
  const int result = StartDetached(command);
  if (result >= 1 && result <= 31) {
    ReportError(owner, "Error running TALVO, ", static_cast<std::int16_t>(result));
    return result;
  }
  return 0;
}
