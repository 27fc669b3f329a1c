/*
 * Runs a TerminalScreen on a pseudo-terminal and checks both the bytes it writes and the terminal
 * settings it leaves. A test starts the screen on the slave side, draws a TermGrid with Present,
 * and collects the output with Take; an extra Take beforehand discards the start-up sequences.
 * Keys go the other way, typed into the pty and read back with WaitEvent. Stopping and fatal
 * signals are tried in a forked child, while the parent watches the pty and the child's status.
 */
#include <cstdint>
#include <gtest/gtest.h>

#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <termios.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>

#include "tests/terminal/pty_terminal.h"
#include "toolkit/text/terminal_screen.h"

using namespace text;

namespace {

bool Has(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

class ScreenTest : public ::testing::Test {
 protected:
  // Environment and locale belong to the whole process, so each test starts by undoing what the
  // shell or an earlier test set. LC_ALL is not cleared here; a test that sets it must unset it.
  void SetUp() override {
    unsetenv("LINES");
    unsetenv("COLUMNS");
    unsetenv("NO_COLOR");
    unsetenv("TMUX");  // the look on a terminal of its own, wherever the tests run
    unsetenv("STY");
    unsetenv("XTERM_VERSION");
    unsetenv("COLORTERM");
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }

  // The terminal type is passed in, so the TERM of the test run plays no part. Callers declare the
  // pty before the screen, so the screen is destroyed first, while its descriptor is still open.
  bool StartOn(PtyTerminal& pty, TerminalScreen& screen, const char* term = "xterm-256color") {
    TerminalOptions options;
    options.inFd = pty.Slave();
    options.termName = term;
    return screen.Start(options);
  }

  // In the colour byte the high digit is the background and the low digit the ink, so 0x1F is
  // white on blue. Frame takes column, row, width and height.
  static TermGrid SampleGrid(int cols, int rows) {
    TermGrid g(cols, rows, TermCell{U' ', 0x17});
    g.Text(0, 0, " File  Parsing  Messages", 0x70);
    g.Frame(10, 5, 30, 10, 0x1F);
    g.Text(12, 7, "[X] Caller lists", 0x1E);
    g.Text(12, 8, "h\u00e9llo", 0x1F);
    return g;
  }
};

TEST_F(ScreenTest, SendsOnlyWhatChanged) {
  PtyTerminal pty(80, 25);
  ASSERT_TRUE(pty.Ok());
  TerminalScreen screen;
  ASSERT_TRUE(StartOn(pty, screen));
  EXPECT_EQ(screen.Cols(), 80);
  EXPECT_EQ(screen.Rows(), 25);
  // Drops what Start wrote, so that the next Take holds the frame alone.
  pty.Take();

  TermGrid grid = SampleGrid(80, 25);
  screen.Present(grid);
  const std::string first = pty.Take();
  EXPECT_GT(screen.CellsChanged(), 0u);
  EXPECT_TRUE(Has(first, "\x1b[H\x1b[2J"));  // cleared in the commonest colour first
  EXPECT_TRUE(Has(first, "aller lists"));  // "[X] C" may go out in the line-drawing set
  // Frames in the line-drawing set, one byte a cell.
  EXPECT_TRUE(Has(first, "\x1b(0")) << ::testing::PrintToString(first);
  // The top edge, 30 cells wide: l is the left corner, q one line, the repeat sequence adds 27
  // more lines, and k is the right corner, so 1 + 1 + 27 + 1 = 30.
  EXPECT_TRUE(Has(first, "lq\x1b[27bk"));
  EXPECT_FALSE(Has(first, "\u250C"));
  EXPECT_TRUE(Has(first, "h\u00e9llo"));

  // The same grid again must send nothing at all, not even a cursor move.
  screen.Present(grid);
  EXPECT_EQ(screen.CellsChanged(), 0u);
  EXPECT_EQ(pty.Take(), "");

  // One changed cell may cost a cursor move, a colour and the character, for which 40 bytes is a
  // generous limit. Resending a whole row would break it.
  grid.At(40, 12) = TermCell{U'Z', 0x1F};
  screen.Present(grid);
  EXPECT_EQ(screen.CellsChanged(), 1u);
  const std::string one = pty.Take();
  EXPECT_TRUE(Has(one, "Z"));
  EXPECT_LT(one.size(), 40u) << ::testing::PrintToString(one);
  EXPECT_FALSE(Has(one, "aller"));
}

TEST_F(ScreenTest, InsideTmuxFramesGoOutAsUtf8WithoutWideRepeats) {
  setenv("TMUX", "/tmp/tmux-test,1,0", 1);
  PtyTerminal pty(80, 25);
  ASSERT_TRUE(pty.Ok());
  TerminalScreen screen;
  ASSERT_TRUE(StartOn(pty, screen));
  pty.Take();
  screen.Present(SampleGrid(80, 25));
  const std::string first = pty.Take();
  screen.Stop();
  unsetenv("TMUX");
  EXPECT_FALSE(Has(first, "\x1b(0"));
  EXPECT_TRUE(Has(first, "\u250C\u2500\u2500"));
  // No REP after a line character: tmux repeats only ASCII.
  for (std::size_t at = first.find("\u2500\x1b["); at != std::string::npos; at = first.find("\u2500\x1b[", at + 1)) {
    // Skips the line character and the start of the control sequence, three bytes plus two, and
    // then its digits. The byte after them is the final one: b would be a repeat, while anything
    // else, such as the m of a colour, is allowed.
    std::size_t end = at + std::string("\u2500\x1b[").size();
    while (end < first.size() && std::isdigit(static_cast<unsigned char>(first[end]))) ++end;
    EXPECT_FALSE(end < first.size() && first[end] == 'b') << ::testing::PrintToString(first);
  }
}

TEST_F(ScreenTest, StartAndStopLeaveTheTerminalAsItWas) {
  PtyTerminal pty(80, 25);
  ASSERT_TRUE(pty.Ok());
  termios before{};
  ASSERT_EQ(tcgetattr(pty.Slave(), &before), 0);
  {
    // The inner block destroys the screen before the settings are read for the last time, so the
    // comparison covers Stop and the destructor together.
    TerminalScreen screen;
    ASSERT_TRUE(StartOn(pty, screen));
    EXPECT_EQ(TerminalScreen::Active(), &screen);
    const std::string start = pty.Take();
    EXPECT_TRUE(Has(start, "\x1b[?1049h"));  // alternate screen
    EXPECT_TRUE(Has(start, "\x1b[?1000;1002;1006h"));  // mouse reports
    EXPECT_TRUE(Has(start, "\x1b[?1036;1039s\x1b[?1036;1039h")) << "Alt+letter as Escape and letter";
    termios raw{};
    tcgetattr(pty.Slave(), &raw);
    // With these flags off, keys arrive at once, are not echoed, and Ctrl+C or Ctrl+Z come in as
    // bytes instead of raising signals.
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);
    // A frame makes the screen select the line-drawing set, which gives Stop a reason to select
    // ASCII again. Without it, the last check on the stop output would have nothing to prove.
    TermGrid lines(80, 25, TermCell{U' ', 0x17});
    lines.Frame(10, 5, 30, 10, 0x1F);
    screen.Present(lines);
    EXPECT_TRUE(Has(pty.Take(), "\x1b(0"));
    screen.Stop();
    EXPECT_EQ(TerminalScreen::Active(), nullptr);
    const std::string stop = pty.Take();
    EXPECT_TRUE(Has(stop, "\x1b[?1049l"));
    EXPECT_TRUE(Has(stop, "\x1b[?1006;1002;1000l"));
    EXPECT_TRUE(Has(stop, "\x1b[?1036;1039r"));
    EXPECT_TRUE(Has(stop, "\x1b(B")) << "the ASCII set is selected again";
  }
  termios after{};
  ASSERT_EQ(tcgetattr(pty.Slave(), &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
}

// The same colour byte 0x1F is expected in three forms. With 8 colours bright white becomes bold,
// and blue is background 44; with 256 they are entries 231 and 19; with direct colour they are
// written as red, green and blue values.
TEST_F(ScreenTest, ColoursAndMonochrome) {
  // White on blue as each kind of terminal takes it.
  const struct {
    const char* term;
    const char* colorterm;
    int colours;
    const char* sgr;
  } kinds[] = {
      {"xterm", nullptr, 8, "\x1b[1;44mBlue"},  // white is the ink already
      {"xterm-256color", nullptr, 256, "\x1b[38;5;231;48;5;19mBlue"},
      {"xterm-256color", "truecolor", kDirectColour, "\x1b[38;2;255;255;255;48;2;0;0;170mBlue"},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.term);
    // Each row sets or clears the variable, since a value from the row before would change the
    // number of colours found.
    if (k.colorterm) setenv("COLORTERM", k.colorterm, 1);
    else unsetenv("COLORTERM");
    PtyTerminal pty(80, 25);
    TerminalScreen screen;
    ASSERT_TRUE(StartOn(pty, screen, k.term));
    EXPECT_EQ(screen.Caps().colours, k.colours);
    pty.Take();
    TermGrid grid(80, 25);
    grid.Text(0, 0, "Blue", 0x1F);
    screen.Present(grid);
    const std::string out = pty.Take();
    EXPECT_TRUE(Has(out, k.sgr)) << ::testing::PrintToString(out);
  }
  unsetenv("COLORTERM");
  {
    setenv("NO_COLOR", "1", 1);
    PtyTerminal pty(80, 25);
    TerminalScreen screen;
    ASSERT_TRUE(StartOn(pty, screen));
    EXPECT_TRUE(screen.Caps().monochrome());
    pty.Take();
    TermGrid grid(80, 25);
    // 0x70 is black on light grey, which without colour can only be shown as reverse video.
    grid.Text(0, 0, "Reverse", 0x70);
    screen.Present(grid);
    const std::string out = pty.Take();
    EXPECT_TRUE(Has(out, "\x1b[7mReverse")) << ::testing::PrintToString(out);
    // Foreground codes begin with 3 and background codes with 4, so no sequence may open with
    // either digit.
    EXPECT_FALSE(Has(out, "\x1b[4")) << ::testing::PrintToString(out);
    EXPECT_FALSE(Has(out, "\x1b[3")) << ::testing::PrintToString(out);
    unsetenv("NO_COLOR");
  }
}

TEST_F(ScreenTest, PlainFramesWithoutUtf8) {
  setenv("LC_ALL", "C", 1);
  std::setlocale(LC_CTYPE, "C");
  PtyTerminal pty(80, 25);
  TerminalScreen screen;
  ASSERT_TRUE(StartOn(pty, screen, "xterm"));
  EXPECT_FALSE(screen.Utf8());
  pty.Take();
  TermGrid grid(80, 25);
  // Four cells wide gives two corners and two dashes, the "+--+" looked for below.
  grid.Frame(0, 0, 4, 3, 0x07);
  screen.Present(grid);
  const std::string out = pty.Take();
  EXPECT_TRUE(Has(out, "+--+")) << ::testing::PrintToString(out);
  EXPECT_TRUE(Has(out, "|"));
  // The loop variable is unsigned on purpose: with a signed char, bytes from 0x80 up would be
  // negative and pass the check.
  for (unsigned char c : out) EXPECT_LT(c, 0x80);
  unsetenv("LC_ALL");
}

TEST_F(ScreenTest, CaretOnlyWhenAsked) {
  PtyTerminal pty(80, 25);
  TerminalScreen screen;
  ASSERT_TRUE(StartOn(pty, screen));
  TermGrid grid(80, 25);
  screen.Present(grid);
  const std::string hidden = pty.Take();
  EXPECT_TRUE(Has(hidden, "\x1b[?25l"));
  // SetCaret counts column and row from 0, while the terminal wants row first and counts from 1:
  // (10, 5) becomes "6;11H". The grid does not change in this test, so Present must send the caret
  // even when no cell differs.
  screen.SetCaret(true, 10, 5);
  screen.Present(grid);
  const std::string shown = pty.Take();
  EXPECT_TRUE(Has(shown, "\x1b[?25h"));
  EXPECT_TRUE(Has(shown, "\x1b[6;11H")) << ::testing::PrintToString(shown);
  screen.SetCaret(false);
  screen.Present(grid);
  EXPECT_TRUE(Has(pty.Take(), "\x1b[?25l"));
}

TEST_F(ScreenTest, SmallTerminalShowsOnlyANoticeUntilResized) {
  // Below the 80x25 named in the notice in both directions, so the grid must not be drawn, not
  // even in part.
  PtyTerminal pty(70, 20);
  TerminalScreen screen;
  ASSERT_TRUE(StartOn(pty, screen));
  EXPECT_TRUE(screen.TooSmall());
  pty.Take();
  TermGrid grid = SampleGrid(80, 25);
  screen.Present(grid);
  const std::string notice = pty.Take();
  EXPECT_TRUE(Has(notice, "at least 80x25")) << ::testing::PrintToString(notice);
  EXPECT_FALSE(Has(notice, "aller"));

  pty.Resize(100, 30);
  // The kernel sends this signal only to the foreground group of the terminal's own session.
  // Raising it here makes the test independent of whether the pty is the controlling terminal.
  raise(SIGWINCH);
  TermEvent e;
  ASSERT_TRUE(screen.WaitEvent(e, 2000));
  EXPECT_EQ(e.kind, TermEventKind::Resize);
  // A resize event carries the new width in x and the new height in y.
  EXPECT_EQ(e.x, 100);
  EXPECT_EQ(e.y, 30);
  EXPECT_FALSE(screen.TooSmall());
  // The grid itself is unchanged, but the notice has been on the display, so the frame has to be
  // sent again.
  screen.Present(grid);
  const std::string frame = pty.Take();
  EXPECT_TRUE(Has(frame, "aller lists"));
  EXPECT_FALSE(Has(frame, "at least"));
}

TEST_F(ScreenTest, ReadsKeysFromTheTerminal) {
  PtyTerminal pty(80, 25);
  TerminalScreen screen;
  ASSERT_TRUE(StartOn(pty, screen));
  // Three keys in one write: WaitEvent hands out one per call, so the other two must be kept for
  // the calls that follow.
  pty.Type("\x1bOP\x1b[A\xc3\xa9");
  const std::uint32_t expected[] = {kitkey::F1, kitkey::Up, 0xE9};
  for (std::uint32_t code : expected) {
    TermEvent e;
    ASSERT_TRUE(screen.WaitEvent(e, 2000));
    EXPECT_EQ(e.code, code);
  }
  // Nothing follows the escape, so WaitEvent has to wake up when the decoder's delay is over, well
  // before its own limit of 2000.
  pty.Type("\x1b");
  TermEvent e;
  ASSERT_TRUE(screen.WaitEvent(e, 2000));
  EXPECT_EQ(e.code, kitkey::Escape);
  // No key is left, so the wait must run out and return false.
  EXPECT_FALSE(screen.WaitEvent(e, 50));
}

TEST_F(ScreenTest, LeaveAndReturnRepaintTheFrame) {
  PtyTerminal pty(80, 25);
  TerminalScreen screen;
  ASSERT_TRUE(StartOn(pty, screen));
  TermGrid grid = SampleGrid(80, 25);
  screen.Present(grid);
  pty.Take();
  screen.Leave();
  const std::string left = pty.Take();
  EXPECT_TRUE(Has(left, "\x1b[?1049l"));
  EXPECT_TRUE(Has(left, "\x1b[?1036;1039r")) << "the program run gets the terminal's own Alt setting";
  termios modes{};
  tcgetattr(pty.Slave(), &modes);
  // Line-wise input is on again while the screen is away, as a program run in the meantime
  // expects.
  EXPECT_NE(modes.c_lflag & ICANON, 0u);
  screen.Return();
  const std::string back = pty.Take();
  EXPECT_TRUE(Has(back, "\x1b[?1049h"));
  EXPECT_TRUE(Has(back, "\x1b[?1036;1039s\x1b[?1036;1039h"));
  // Return repaints from the frame the screen kept, as no Present has been called yet. The Present
  // after it finds nothing to change, which shows that the kept frame and the display agree.
  EXPECT_TRUE(Has(back, "aller lists"));
  screen.Present(grid);
  EXPECT_EQ(screen.CellsChanged(), 0u);
}

TEST_F(ScreenTest, BeepRingsTheBell) {
  PtyTerminal pty(80, 25);
  TerminalScreen screen;
  ASSERT_TRUE(StartOn(pty, screen));
  pty.Take();
  screen.Beep();
  // Compared for equality, so the bell must come alone, without cursor moves or colours.
  EXPECT_EQ(pty.Take(), "\a");
}

// How the stop comes: SIGTSTP from outside, or Ctrl+Z typed on the raw terminal.
class StopAndContinue : public ScreenTest, public ::testing::WithParamInterface<bool> {};

// The screen runs in a child because stopping this process would stop the test run. The parent
// follows the child through one cycle: painted, stopped, continued, ended by q.
TEST_P(StopAndContinue, HandTheTerminalBackAndRepaint) {
  const bool typed = GetParam();
  PtyTerminal pty(80, 25);
  termios before{};
  ASSERT_EQ(tcgetattr(pty.Slave(), &before), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    alarm(20);  // a child that hangs must not hold the test run
    // A process group of its own, with the parent in another group of the same session. The group
    // is then not orphaned; in an orphaned one the default action of SIGTSTP does not stop a
    // process.
    setpgid(0, 0);
    TerminalScreen screen;
    TerminalOptions options;
    options.inFd = pty.Slave();
    options.termName = "xterm-256color";
    // The child leaves with _exit throughout, so it never runs the parent's exit handlers or
    // returns into the test framework. 99 means that Start failed, 97 that no event came in time.
    if (!screen.Start(options)) _exit(99);
    TermGrid grid(80, 25);
    grid.Text(0, 0, "shown", 0x07);
    screen.Present(grid);
    for (;;) {
      TermEvent e;
      if (!screen.WaitEvent(e, 10000)) _exit(97);
      if (e.kind == TermEventKind::Char && e.code == 'q') break;
      // On the raw terminal Ctrl+Z is just character 26, so the child must suspend itself. When
      // SIGTSTP is sent from outside, this line is not reached.
      if (e.kind == TermEventKind::Char && e.code == 26) screen.Suspend();  // as the driver does
    }
    screen.Stop();
    _exit(0);
  }
  std::string out;
  // The child needs time to paint, so the output is gathered in a bounded number of tries.
  // Stopping it earlier could hit it before Start has finished.
  for (int i = 0; i < 100 && !Has(out, "shown"); ++i) out += pty.Take();
  ASSERT_TRUE(Has(out, "shown"));
  if (typed) pty.Type("\x1a");
  else kill(pid, SIGTSTP);
  int status = 0;
  // WUNTRACED makes waitpid return when the child stops; without it the call would wait until the
  // child ends.
  ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
  ASSERT_TRUE(WIFSTOPPED(status)) << status;
  // While the child is stopped, the terminal must already be back on the normal screen with its
  // first settings, as a shell would need it.
  EXPECT_TRUE(Has(pty.Take(), "\x1b[?1049l"));
  termios stopped{};
  tcgetattr(pty.Slave(), &stopped);
  EXPECT_EQ(stopped.c_lflag, before.c_lflag);

  kill(pid, SIGCONT);
  // Emptied so that "shown" can only be found again if the child repaints after it continues.
  out.clear();
  for (int i = 0; i < 100 && !Has(out, "shown"); ++i) out += pty.Take();
  EXPECT_TRUE(Has(out, "\x1b[?1049h"));
  EXPECT_TRUE(Has(out, "shown"));
  termios running{};
  tcgetattr(pty.Slave(), &running);
  EXPECT_EQ(running.c_lflag & (ICANON | ECHO), 0u);
  // A clean exit through q also proves that the child's event loop still reads keys after the
  // stop.
  pty.Type("q");
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

INSTANTIATE_TEST_SUITE_P(Ways, StopAndContinue, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "TypedCtrlZ" : "SentSigtstp");
                         });

class SignalRestore : public ScreenTest, public ::testing::WithParamInterface<int> {};

// The child raises the signal on itself with the screen active. It must put the terminal back and
// still die by that same signal, so that whoever waits for it sees the true cause.
TEST_P(SignalRestore, RestoresTheTerminalAndEndsByTheSignal) {
  const int sig = GetParam();
  PtyTerminal pty(80, 25);
  termios before{};
  ASSERT_EQ(tcgetattr(pty.Slave(), &before), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    alarm(20);
    signal(sig, SIG_DFL);  // whatever the test run was given
    TerminalScreen screen;
    TerminalOptions options;
    options.inFd = pty.Slave();
    options.termName = "xterm-256color";
    if (!screen.Start(options)) _exit(99);
    TermGrid grid(80, 25);
    grid.Text(0, 0, "shown", 0x07);
    screen.Present(grid);
    raise(sig);
    // Reached only if the child survives the signal; the parent then sees a normal exit with 98
    // and fails.
    _exit(98);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), sig);
  const std::string out = pty.Take();
  ASSERT_TRUE(Has(out, "shown"));
  // Cut at the last "shown", so that only sequences written after the frame count and nothing sent
  // by Start can satisfy the checks.
  const std::string tail = out.substr(out.rfind("shown"));
  EXPECT_TRUE(Has(tail, "\x1b[?1049l")) << ::testing::PrintToString(tail);
  EXPECT_TRUE(Has(tail, "\x1b[?1006;1002;1000l"));
  EXPECT_TRUE(Has(tail, "\x1b[?25h")) << "the cursor is shown again";
  EXPECT_TRUE(Has(tail, "\x1b[?1036;1039r")) << "the terminal's Alt setting is given back";
  termios after{};
  ASSERT_EQ(tcgetattr(pty.Slave(), &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

// SIGKILL and SIGSTOP are absent because no process can catch them, so nothing could be restored.
INSTANTIATE_TEST_SUITE_P(Signals, SignalRestore,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
                                           SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
                                           SIGSYS, SIGTRAP, SIGIO, SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMAX),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // The real-time signals have no abbreviation of their own.
                           const char* name = sigabbrev_np(info.param);
                           // The abbreviation lacks its prefix: SIGTERM gives "TERM" and becomes
                           // "SIGTERM" again. A null result falls back to the number, so signal 64
                           // becomes "SIGRT64".
                           return name ? std::string("SIG") + name : "SIGRT" + std::to_string(info.param);
                         });

}  // namespace
