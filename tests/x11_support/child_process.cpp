/*
 * Starts a program with its output on a pipe, hands that output out line by line and collects the
 * exit status, with a time limit on each wait. Start sets pid_ and out_, which the other methods
 * need. Bytes read beyond a line end wait in buffer_ for the next call, and pid_ goes back to 0
 * once the child has been reaped.
 */
#include "tests/x11_support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace x11_support {

bool Child::Start(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, Errors errors,
                  const std::string& directory) {
  int out[2];
  if (pipe(out) != 0) return false;
  std::vector<std::string> env = extraEnv;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
  // These point into the strings of argv and env, which must not change before the exec. Both
  // lists need the closing null pointer.
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // The signal is sent only for a parent that dies after this call; the comparison with the
    // parent's id catches one that died before it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
    dup2(out[1], 1);
    if (errors == Errors::Quiet) {
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, 2);
    } else if (errors == Errors::Merged) {
      dup2(out[1], 2);
    }
    close(out[0]);
    close(out[1]);
    execvpe(args[0], args.data(), envp.data());
    _exit(127);
  }
  // While this process held a write end, reading would never come to the end of the output.
  close(out[1]);
  out_ = out[0];
  if (pid_ < 0) pid_ = 0;
  // True means that the fork worked. A directory that cannot be entered or a program that cannot
  // be run shows up later, as exit status 126 or 127.
  return pid_ > 0;
}

Child::~Child() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
}

std::string Child::ReadLine() {
  const auto deadline = Clock::now() + std::chrono::milliseconds(kWaitMs);
  for (;;) {
    const std::size_t nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    pollfd p{out_, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, left) <= 0) return "";
    char chunk[512];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) return "";
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

std::string Child::ReadLineStartingWith(const std::string& prefix) {
  for (std::string line = ReadLine(); !line.empty(); line = ReadLine())
    if (line.rfind(prefix, 0) == 0) return line;
  return "";
}

int Child::Wait() {
  const auto deadline = Clock::now() + std::chrono::milliseconds(kWaitMs);
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The system may now give the number to another process, which the destructor must not kill.
      pid_ = 0;
      // A child ended by a signal gives 128 plus its number, so SIGKILL, 9, gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    usleep(10000);
  }
  return -1;
}

}  // namespace x11_support
