#include "toolkit/text/swap_and_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/spawn.h"
#include "toolkit/text/terminal_screen.h"
#include "toolkit/text/terminal_write.h"

namespace text {
namespace {

constexpr char kPrompt[] = "\nPress Enter to return";
constexpr int kResetInChild[] = {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGCHLD, SIGHUP, SIGTERM};

// Makes `group` the terminal's foreground process group without being stopped for it.
void GiveTerminal(int tty, pid_t group) {
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGTTOU, &ignore, &old);
  tcsetpgrp(tty, group);
  sigaction(SIGTTOU, &old, nullptr);
}

// In the child before the exec: a process group of its own, in the terminal's foreground.
void PrepareChild(int tty, bool foreground) {
  setpgid(0, 0);
  if (foreground) {
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(tty, getpid());
  }
  for (int sig : kResetInChild) signal(sig, SIG_DFL);
}

// Waits for the child; a stop (Ctrl+Z reaches the child) is answered by letting it go on.
int WaitForChild(pid_t pid, int tty, bool foreground) {
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WUNTRACED);
    if (r < 0) {
      if (errno == EINTR) continue;
      return 2;
    }
    if (WIFSTOPPED(status)) {
      if (foreground) GiveTerminal(tty, pid);
      kill(-pid, SIGCONT);
      continue;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  }
}

// Reads up to the end of a line (or the end of input) from the terminal. Ctrl+C answers like
// Enter: the run's result is known, so an interrupt here only means "go back". The terminal
// reads it as a character (no signal) for the time of the prompt; what is typed is echoed.
void WaitForEnter(int tty, bool haveModes, const termios& shellModes) {
  if (haveModes) {
    termios prompt = shellModes;
    prompt.c_lflag &= static_cast<tcflag_t>(~(ISIG | ICANON));
    prompt.c_cc[VMIN] = 1;
    prompt.c_cc[VTIME] = 0;
    tcsetattr(tty, TCSADRAIN, &prompt);
  }
  const char interrupt = haveModes ? static_cast<char>(shellModes.c_cc[VINTR]) : '\x03';
  char c = 0;
  for (;;) {
    const ssize_t n = read(tty, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || c == '\n' || c == '\r' || c == interrupt || c == '\x03') break;
  }
  if (haveModes) tcsetattr(tty, TCSADRAIN, &shellModes);
}

}  // namespace

int SwapAndRun(const char* const argv[], int swap) {
  (void)swap;
  SwapAndRunIo io;
  if (TerminalScreen* screen = TerminalScreen::Active()) {
    io.inFd = screen->InputFd();
    io.outFd = screen->OutputFd();
    io.screen = screen;
  }
  return SwapAndRun(argv, swap, io);
}

int SwapAndRun(const char* const argv[], int swap, const SwapAndRunIo& io) {
  (void)swap;
  if (argv == nullptr || argv[0] == nullptr || argv[0][0] == '\0') return 2;
  if (io.screen) {
    io.screen->Leave();
    io.screen->ClearShellScreen();  // the last run's output is not taken for this one's
  }

  const int tty = io.inFd;
  const bool isTty = isatty(tty) == 1;
  const bool foreground = isTty && tcgetpgrp(tty) == getpgrp();
  termios shellModes{};
  const bool haveModes = isTty && tcgetattr(tty, &shellModes) == 0;

  struct sigaction childDefault {}, oldChild {};
  childDefault.sa_handler = SIG_DFL;
  sigemptyset(&childDefault.sa_mask);
  sigaction(SIGCHLD, &childDefault, &oldChild);

  int result = base::kStartNoMemory;
  const base::Spawned child = base::Spawn(argv, [tty, foreground] { PrepareChild(tty, foreground); });
  if (child.pid > 0) {
    setpgid(child.pid, child.pid);
    if (foreground) GiveTerminal(tty, child.pid);
    const int status = WaitForChild(child.pid, tty, foreground);
    result = child.error != 0 ? base::StartFailure(child.error) : status;
    if (child.error != 0) {
      // Said on the terminal, so the user sees why nothing ran before being asked to return.
      std::string text = "\nCannot run ";
      text += argv[0];
      text += ": ";
      text += std::strerror(child.error);
      WriteAll(io.outFd, text.data(), text.size());
    }
  }
  sigaction(SIGCHLD, &oldChild, nullptr);

  if (foreground) GiveTerminal(tty, getpgrp());
  if (haveModes) tcsetattr(tty, TCSADRAIN, &shellModes);
  if (isTty) tcflush(tty, TCIFLUSH);  // keys typed while the program ran do not answer the prompt
  WriteAll(io.outFd, kPrompt, sizeof kPrompt - 1);
  if (isTty) WaitForEnter(tty, haveModes, shellModes);
  else WriteAll(io.outFd, "\n", 1);
  if (io.screen) io.screen->Return();
  return result;
}

}  // namespace text
