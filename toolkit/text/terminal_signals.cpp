#include "toolkit/text/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "toolkit/text/terminal_write.h"

namespace {

TerminalRestoreData g_data;
volatile sig_atomic_t g_armed = 0;
volatile sig_atomic_t g_shown = 0;
int g_pipe[2] = {-1, -1};

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kAll[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS,
                        SIGFPE,  SIGILL, SIGABRT, SIGTSTP, SIGWINCH};
struct sigaction g_previous[sizeof kAll / sizeof kAll[0]];

void Notify(char c) {
  if (g_pipe[1] >= 0) {
    const ssize_t ignored = write(g_pipe[1], &c, 1);
    (void)ignored;
  }
}

void OnEnding(int sig) {
  RestoreTerminalNow();
  signal(sig, SIG_DFL);
  raise(sig);
}

void OnStop(int) {
  const int saved = errno;
  RestoreTerminalNow();
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // so that the stop happens here, not on return
  raise(SIGTSTP);
  // Running again after SIGCONT.
  struct sigaction sa {};
  sa.sa_handler = OnStop;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &sa, nullptr);
  if (g_armed && g_shown) {
    tcsetattr(g_data.fd, TCSADRAIN, &g_data.programModes);
    WriteAll(g_data.fd, g_data.enter, g_data.enterLength);
  }
  Notify('c');
  errno = saved;
}

void OnResize(int) {
  const int saved = errno;
  Notify('w');
  errno = saved;
}

void Install(int sig, void (*handler)(int), int flags, struct sigaction* previous) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, previous);
}

}  // namespace

void RestoreTerminalNow() {
  if (!g_armed) return;
  if (g_shown) WriteAll(g_data.fd, g_data.leave, g_data.leaveLength);
  tcsetattr(g_data.fd, TCSADRAIN, &g_data.shellModes);
}

bool ArmTerminalRestore(const TerminalRestoreData& data) {
  if (g_armed) return false;
  if (g_pipe[0] < 0) {
    if (pipe(g_pipe) != 0) return false;
    for (int fd : g_pipe) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  g_data = data;
  g_shown = 1;
  g_armed = 1;
  std::size_t i = 0;
  for (int sig : kAll) {
    bool ending = false;
    for (int e : kEndingSignals) ending = ending || e == sig;
    for (int e : kCrashSignals) ending = ending || e == sig;
    if (ending) {
      struct sigaction old {};
      sigaction(sig, nullptr, &old);
      // A signal the parent asked us to ignore stays ignored.
      if (old.sa_handler == SIG_IGN && (sig == SIGHUP || sig == SIGINT || sig == SIGQUIT || sig == SIGTERM)) {
        g_previous[i++] = old;
        continue;
      }
      Install(sig, OnEnding, SA_NODEFER | SA_RESETHAND, &g_previous[i++]);
    } else if (sig == SIGTSTP) {
      Install(sig, OnStop, SA_RESTART, &g_previous[i++]);
    } else {
      Install(sig, OnResize, SA_RESTART, &g_previous[i++]);
    }
  }
  return true;
}

void DisarmTerminalRestore() {
  if (!g_armed) return;
  std::size_t i = 0;
  for (int sig : kAll) sigaction(sig, &g_previous[i++], nullptr);
  g_armed = 0;
  g_shown = 0;
}

void SetTerminalScreenShown(bool shown) { g_shown = shown ? 1 : 0; }

int TerminalSignalPipe() { return g_pipe[0]; }
