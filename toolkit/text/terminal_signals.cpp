/*
 * Keeps the terminal's modes and the leave and enter bytes where signal handlers can reach them,
 * so that a signal that ends or stops the process first gives the shell its terminal back.
 * ArmTerminalRestore fills the shared globals and then installs the handlers;
 * DisarmTerminalRestore puts the old handlers back and then clears the flags. A stop is handled
 * wholly inside its handler, while a resize only sends one byte down the pipe whose read end
 * TerminalSignalPipe returns.
 */
#include "toolkit/text/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "toolkit/text/terminal_write.h"

namespace text {
namespace {

TerminalRestoreData g_data;
volatile sig_atomic_t g_armed = 0;
volatile sig_atomic_t g_shown = 0;
int g_pipe[2] = {-1, -1};

// Every signal whose default action ends the process, crash signals aside: the terminal is
// put back first, then the signal ends the process as it would have.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE,
                                  SIGALRM, SIGXCPU, SIGXFSZ,   SIGVTALRM, SIGPROF, SIGSYS, SIGTRAP,
                                  SIGIO,   SIGPWR,
#ifdef SIGSTKFLT
                                  SIGSTKFLT,
#endif
};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

enum class Handling : unsigned char { None, Ending, Crash, Stop, Resize };

// What the handlers do with `sig`; the real-time signals end the process too.
Handling HandlingOf(int sig) {
  for (int e : kEndingSignals)
    if (e == sig) return Handling::Ending;
  for (int e : kCrashSignals)
    if (e == sig) return Handling::Crash;
  if (sig == SIGTSTP) return Handling::Stop;
  if (sig == SIGWINCH) return Handling::Resize;
  // SIGRTMIN and SIGRTMAX may be run-time values, so the range is tested here and not listed in
  // kEndingSignals.
  if (sig >= SIGRTMIN && sig <= SIGRTMAX) return Handling::Ending;
  return Handling::None;
}

struct sigaction g_previous[NSIG];

void Notify(char c) {
  // The pipe is non-blocking: when it is full the byte is dropped, and the handler does not hang.
  if (g_pipe[1] >= 0) {
    const ssize_t ignored = write(g_pipe[1], &c, 1);
    (void)ignored;
  }
}

void OnEnding(int sig) {
  RestoreTerminalNow();
  // SA_NODEFER leaves the signal unblocked, so raise ends the process right here and the parent
  // sees the real signal as the cause.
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
  // When the screen has been left there is nothing to re-enter, but 'c' is still sent.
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
  // The leave bytes go out first; TCSADRAIN then waits until they are sent before the modes
  // change.
  if (g_shown) WriteAll(g_data.fd, g_data.leave, g_data.leaveLength);
  tcsetattr(g_data.fd, TCSADRAIN, &g_data.shellModes);
}

bool ArmTerminalRestore(const TerminalRestoreData& data) {
  if (g_armed) return false;
  // The pipe outlives a disarm, so arming again reuses the same descriptors.
  if (g_pipe[0] < 0) {
    if (pipe(g_pipe) != 0) return false;
    for (int fd : g_pipe) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  // Data and flags are set before the handlers go in, so that one that fires at once finds them
  // complete.
  g_data = data;
  g_shown = 1;
  g_armed = 1;
  for (int sig = 1; sig < NSIG; ++sig) {
    switch (HandlingOf(sig)) {
      case Handling::None:
        break;
      case Handling::Ending: {
        // A signal the parent asked us to ignore stays ignored.
        struct sigaction old {};
        // Stored even when ignored, so that disarming puts the same disposition back.
        sigaction(sig, nullptr, &old);
        g_previous[sig] = old;
        if (old.sa_handler != SIG_IGN) Install(sig, OnEnding, SA_NODEFER | SA_RESETHAND, &g_previous[sig]);
        break;
      }
      case Handling::Crash:
        Install(sig, OnEnding, SA_NODEFER | SA_RESETHAND, &g_previous[sig]);
        break;
      case Handling::Stop:
        Install(sig, OnStop, SA_RESTART, &g_previous[sig]);
        break;
      case Handling::Resize:
        Install(sig, OnResize, SA_RESTART, &g_previous[sig]);
        break;
    }
  }
  return true;
}

void DisarmTerminalRestore() {
  if (!g_armed) return;
  for (int sig = 1; sig < NSIG; ++sig)
    if (HandlingOf(sig) != Handling::None) sigaction(sig, &g_previous[sig], nullptr);
  g_armed = 0;
  g_shown = 0;
}

void SetTerminalScreenShown(bool shown) { g_shown = shown ? 1 : 0; }

int TerminalSignalPipe() { return g_pipe[0]; }

}  // namespace text
