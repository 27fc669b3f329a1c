#include "shell/win_launch.h"

#include <cstdint>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "base/spawn.h"
#include "settings/box_problem_sink.h"

namespace shell {
namespace {

constexpr int kStarted = 33;

// The program's standard input is /dev/null.
void InputFromNothing() {
  const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (null >= 0) dup2(null, 0);
}

// The program runs in a session of its own with no terminal input; the intermediate process
// ends at once so the program is never our child and needs no reaping by us.
void DetachChild() {
  setsid();
  const pid_t pid = fork();
  if (pid != 0) _exit(pid < 0 ? 1 : 0);
  InputFromNothing();
}

// Starts the program on its own; the result follows the convention of StartFailure.
int StartDetached(const settings::RunCommand& command) {
  const base::Spawned child = base::Spawn(command.argv, DetachChild);
  if (child.pid < 0) return base::kStartNoMemory;
  int status = 0;
  while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (child.error != 0) return base::StartFailure(child.error);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return base::kStartNoMemory;
  return kStarted;
}

}  // namespace

int StartWithOutput(const settings::RunCommand& command, int* output, int* pid) {
  int outputPipe[2];
  if (pipe2(outputPipe, O_CLOEXEC) != 0) return base::kStartNoMemory;
  const int writer = outputPipe[1];
  const base::Spawned child = base::Spawn(command.argv, [writer] {
    InputFromNothing();
    dup2(writer, 1);
    dup2(writer, 2);
    signal(SIGPIPE, SIG_DFL);
  });
  close(outputPipe[1]);
  if (child.pid < 0) {
    close(outputPipe[0]);
    return base::kStartNoMemory;
  }
  if (child.error != 0) {
    close(outputPipe[0]);
    while (waitpid(child.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return base::StartFailure(child.error);
  }
  *output = outputPipe[0];
  *pid = child.pid;
  return 0;
}

int LaunchDetached(HWND owner, const settings::RunCommand& command, int) {
  const int result = StartDetached(command);
  if (result >= 1 && result <= 31) {
    settings::ReportError(owner, "Error running TALVO, ", static_cast<std::int16_t>(result));
    return result;
  }
  return 0;
}

}  // namespace shell
