/*
 * Starts a program by fork and exec, and maps a failed exec's errno to a launch code. Parent and
 * child share a close-on-exec pipe: a successful exec closes it without a word, a failed one sends
 * errno through it.
 */
#include "base/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "base/unique_fd.h"

namespace base {

Spawned Spawn(const char* const argv[], const std::function<void()>& prepare) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return {-1, errno};
  UniqueFd report(pipeEnds[0]), reportWriter(pipeEnds[1]);
  const pid_t pid = fork();
  if (pid == 0) {
    if (prepare) prepare();
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execvp(argv[0], const_cast<char* const*>(argv));
    const int error = errno;
    const ssize_t written = write(reportWriter.Get(), &error, sizeof error);  // fits a pipe at once
    static_cast<void>(written);
    _exit(127);
  }
  if (pid < 0) return {-1, errno};
  // The parent must drop its own writing end, or the read below would never meet end of file after
  // a successful exec.
  reportWriter.Reset();
  int error = 0;
  ssize_t got;
  do got = read(report.Get(), &error, sizeof error);
  while (got < 0 && errno == EINTR);
  return {pid, got == static_cast<ssize_t>(sizeof error) ? error : 0};
}

int StartFailure(int error) {
  switch (error) {
    case EACCES: case EPERM: return kStartNoAccess;
    case ENOEXEC: return kStartNotProgram;
    case ENOMEM: case E2BIG: case EAGAIN: return kStartNoMemory;
    default: return kStartNotFound;
  }
}

}  // namespace base
