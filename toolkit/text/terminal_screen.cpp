#define NCURSES_WIDECHAR 1
#include "toolkit/text/terminal_screen.h"

#include <cstdint>
#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "base/unique_fd.h"
#include "toolkit/text/terminal_signals.h"
#include "toolkit/text/terminal_write.h"

namespace text {
namespace {

// Button and drag reports in the SGR form.
constexpr char kMouseOn[] = "\033[?1000;1002;1006h";
constexpr char kMouseOff[] = "\033[?1006;1002;1000l";
// Alt+letter as Escape and the letter (metaSendsEscape, altSendsEscape): the terminal's own
// setting is saved on entering and put back on leaving. Terminals that know neither ignore them.
constexpr char kMetaEscapeOn[] = "\033[?1036;1039s\033[?1036;1039h";
// Asks whether metaSendsEscape took (the answer reaches the input decoder).
constexpr char kAskMetaEscape[] = "\033[?1036$p";
constexpr char kMetaEscapeOff[] = "\033[?1036;1039r";

TerminalScreen* g_active = nullptr;
bool g_atexitSet = false;

void StopActiveAtExit() {
  if (g_active) g_active->Stop();
}

// A terminfo string capability, or "" when the terminal has none.
std::string Cap(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

bool Flag(const char* name) { return tigetflag(name) > 0; }

void CopyInto(char* buf, std::size_t cap, std::size_t& len, const std::string& s) {
  len = s.size() < cap ? s.size() : cap - 1;
  std::memcpy(buf, s.data(), len);
}

// tmux and screen pass a program's bytes through their own terminal, whatever TERM says: their
// REP repeats only ASCII, and screen shows no line-drawing set in a UTF-8 locale.
bool InsideMultiplexer(const char* term) {
  return std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr ||
         (term != nullptr && (std::strncmp(term, "screen", 6) == 0 || std::strncmp(term, "tmux", 4) == 0));
}

// True when ESC ( 0 shows the vt100 line-drawing set and ESC ( B goes back, in a UTF-8 locale
// too (the checks curses makes before it draws lines that way).
bool LineSetAsVt100(const char* term) {
  if (Cap("smacs") != "\x1b(0" || Cap("rmacs") != "\x1b(B" || tigetnum("U8") > 0) return false;
  if (std::getenv("NCURSES_NO_UTF8_ACS") != nullptr || (term != nullptr && std::strncmp(term, "linux", 5) == 0))
    return false;
  const std::string pairs = Cap("acsc");
  for (const char* c = "lkmjqxtuvwn"; *c != '\0'; ++c)
    if (pairs.find(std::string(2, *c)) == std::string::npos) return false;
  return true;
}

// 8, 16 or 256 colours as terminfo says, or RGB values where the terminal takes them.
int ColoursOfTerminal(int colors) {
  const char* colorterm = std::getenv("COLORTERM");
  if ((colorterm != nullptr && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) ||
      Flag("RGB") || Flag("Tc"))
    return kDirectColour;
  return colors >= 256 ? 256 : colors >= 16 ? 16 : 8;
}

bool NoColourWanted() {
  const char* v = std::getenv("NO_COLOR");
  return v != nullptr && v[0] != '\0';
}

}  // namespace

TerminalScreen* TerminalScreen::Active() { return g_active; }

std::int64_t TerminalScreen::NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void TerminalScreen::Send(const std::string& bytes) { WriteAll(outFd_, bytes.data(), bytes.size()); }

bool TerminalScreen::Start(const TerminalOptions& options) {
  if (screen_ != nullptr || g_active != nullptr) return false;
  options_ = options;
  const char* ctype = std::setlocale(LC_CTYPE, nullptr);
  if (ctype == nullptr || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0)
    std::setlocale(LC_CTYPE, "");
  utf8_ = LocaleIsUtf8();

  if (!OpenTerminal(options)) return false;
  TerminalRestoreData restore;
  restore.fd = outFd_;
  if (!isatty(outFd_) || tcgetattr(outFd_, &restore.shellModes) != 0) return CloseTerminal();
  // Our handlers go in first, so that curses installs none of its own.
  if (options.signals) signalsArmed_ = ArmTerminalRestore(restore);
  if (!StartCurses(options.termName)) {
    if (signalsArmed_) DisarmTerminalRestore();
    signalsArmed_ = false;
    return CloseTerminal();
  }
  SetInputModes();
  const char* term = options.termName != nullptr ? options.termName : std::getenv("TERM");
  const EncoderCaps encoderCaps = EncoderCapsOf(term);
  encoder_ = TermEncoder(encoderCaps);
  EnterModes(restore, encoderCaps.lineGraphics);
  StartDecoder(term);

  left_ = closed_ = resizePending_ = false;
  shown_ = TermGrid();
  cols_ = COLS;
  rows_ = LINES;
  ApplySize();
  encoder_.TerminalWasReset();  // curses has just reset the attributes and the character set
  g_active = this;
  if (!g_atexitSet) {
    g_atexitSet = true;
    std::atexit(StopActiveAtExit);
  }
  return true;
}

// The descriptors the screen works on: the ones given, or the controlling terminal opened here.
bool TerminalScreen::OpenTerminal(const TerminalOptions& options) {
  inFd_ = options.inFd;
  outFd_ = options.outFd >= 0 ? options.outFd : options.inFd;
  ownFd_ = false;
  if (inFd_ < 0) {
    inFd_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (inFd_ < 0) return false;
    outFd_ = inFd_;
    ownFd_ = true;
  }
  return true;
}

bool TerminalScreen::CloseTerminal() {
  if (ownFd_) close(inFd_);
  inFd_ = outFd_ = -1;
  return false;
}

// Starts curses on copies of the descriptors (its FILEs close them, ours stay open); a terminal
// without cursor addressing is no screen.
bool TerminalScreen::StartCurses(const char* termName) {
  base::UniqueFd outCopy(fcntl(outFd_, F_DUPFD_CLOEXEC, 0));
  base::UniqueFd inCopy(fcntl(inFd_, F_DUPFD_CLOEXEC, 0));
  base::UniqueFile out(outCopy ? fdopen(outCopy.Get(), "w") : nullptr);
  if (out) outCopy.Release();
  base::UniqueFile in(inCopy ? fdopen(inCopy.Get(), "r") : nullptr);
  if (in) inCopy.Release();
  use_tioctl(TRUE);
  screen_ = out && in ? newterm(termName, out.Get(), in.Get()) : nullptr;
  if (screen_ != nullptr && Cap("cup").empty()) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
  }
  if (screen_ == nullptr) return false;
  outFile_ = out.Release();
  inFile_ = in.Release();
  set_term(screen_);
  return true;
}

// Raw input of all eight bits, no echo, no curses key handling.
void TerminalScreen::SetInputModes() {
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  intrflush(stdscr, FALSE);
  leaveok(stdscr, TRUE);
  termios eightBit{};
  if (tcgetattr(outFd_, &eightBit) == 0) {  // UTF-8 input needs all eight bits
    eightBit.c_iflag &= static_cast<tcflag_t>(~ISTRIP);
    eightBit.c_cflag = (eightBit.c_cflag & static_cast<tcflag_t>(~CSIZE)) | CS8;
    tcsetattr(outFd_, TCSADRAIN, &eightBit);
  }
}

// What the terminal can do, as terminfo, the locale and the environment tell; sets caps_ too.
EncoderCaps TerminalScreen::EncoderCapsOf(const char* term) {
  caps_.colours = 0;
  if (has_colors() && !NoColourWanted()) caps_.colours = ColoursOfTerminal(tigetnum("colors"));
  EncoderCaps encoderCaps;
  encoderCaps.colours = caps_.colours;
  encoderCaps.utf8 = utf8_;
  encoderCaps.repeat = !Cap("rep").empty();
  encoderCaps.repeatWide = !InsideMultiplexer(term);
  encoderCaps.lineGraphics = utf8_ && LineSetAsVt100(term) && !InsideMultiplexer(term);
  encoderCaps.erase = Flag("bce") && !Cap("ech").empty() && !Cap("el").empty();
  encoderCaps.scroll = Cap("csr") == "\x1b[%i%p1%d;%p2%dr" && Cap("ind") == "\n" && Cap("ri") == "\x1bM";
  const bool canStopAutowrap = !Cap("rmam").empty();
  encoderCaps.skipLastCell = !canStopAutowrap && Flag("am") && !Flag("xenl");
  encoderCaps.marginKept = canStopAutowrap || !Flag("am");
  termios output{};
  encoderCaps.lineFeed =
      tcgetattr(outFd_, &output) == 0 && ((output.c_oflag & OPOST) == 0 || (output.c_oflag & ONLCR) == 0);
  return encoderCaps;
}

// Entering: alternate screen, no insert mode, the whole screen as scroll region (curses has
// sent these already on starting), then no cursor, no autowrap, mouse reports. Leaving undoes
// exactly that; the signal handlers send the same bytes.
void TerminalScreen::EnterModes(TerminalRestoreData& restore, bool lineGraphics) {
  const std::string autowrapOff = Cap("rmam"), autowrapOn = Cap("smam");
  const std::string hide = Cap("civis");
  const std::string show = hide == "\x1b[?25l" ? "\x1b[?25h" : Cap("cnorm");
  std::string region;
  if (const std::string csr = Cap("csr"); !csr.empty())
    if (const char* r = tiparm(csr.c_str(), 0, LINES - 1)) region = r;
  std::string modes = hide + autowrapOff + kMetaEscapeOn;
  leaveModes_ = kMetaEscapeOff + ("\x1b[m" + autowrapOn + show + Cap("rmcup"));
  clear_ = Cap("clear");
  if (options_.mouse) {
    modes += kMouseOn;
    leaveModes_ = kMouseOff + leaveModes_;
  }
  enterModes_ = Cap("smcup") + Cap("rmir") + region + modes;
  Send(modes);
  tcgetattr(outFd_, &restore.programModes);
  programModes_ = restore.programModes;
  shellModes_ = restore.shellModes;
  // A signal may come while the line-drawing set is selected.
  CopyInto(restore.leave, sizeof restore.leave, restore.leaveLength,
           lineGraphics ? "\x1b(B" + leaveModes_ : leaveModes_);
  CopyInto(restore.enter, sizeof restore.enter, restore.enterLength, enterModes_);
  if (signalsArmed_) {
    DisarmTerminalRestore();
    signalsArmed_ = ArmTerminalRestore(restore);
  }
}

void TerminalScreen::StartDecoder(const char* term) {
  InputDecoderOptions decoderOptions;
  decoderOptions.utf8 = utf8_;
  decoderOptions.escapeDelayMs = options_.escapeDelayMs;
  // xterm itself (it names its version to its children) may still send the meta bit.
  decoderOptions.utf8MetaBit = std::getenv("XTERM_VERSION") != nullptr && !InsideMultiplexer(term);
  if (decoderOptions.utf8MetaBit) Send(kAskMetaEscape);
  decoder_ = InputDecoder(decoderOptions);
}

void TerminalScreen::Stop() {
  if (screen_ == nullptr) return;
  if (!left_) Leave();
  left_ = false;
  delscreen(screen_);
  screen_ = nullptr;
  fclose(static_cast<FILE*>(outFile_));
  fclose(static_cast<FILE*>(inFile_));
  outFile_ = inFile_ = nullptr;
  if (signalsArmed_) {
    RestoreTerminalNow();
    DisarmTerminalRestore();
    signalsArmed_ = false;
  }
  if (ownFd_) close(inFd_);
  inFd_ = outFd_ = -1;
  if (g_active == this) g_active = nullptr;
}

bool TerminalScreen::ReadSize(int& cols, int& rows) const {
  winsize ws{};
  if (ioctl(outFd_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
  cols = ws.ws_col;
  rows = ws.ws_row;
  return true;
}

// Takes the terminal's current size and forgets what it shows. A new height also gets a scroll
// region of the whole screen again: the one sent on entering was made for the old height.
void TerminalScreen::ApplySize() {
  int cols = cols_, rows = rows_;
  const int oldRows = rows_;
  if (ReadSize(cols, rows) && (cols != COLS || rows != LINES)) resize_term(rows, cols);
  cols_ = COLS;
  rows_ = LINES;
  if (rows_ != oldRows && !left_)
    if (const std::string csr = Cap("csr"); !csr.empty())
      if (const char* region = tiparm(csr.c_str(), 0, rows_ - 1)) Send(region);
  encoder_.Reset(cols_, rows_);
}

void TerminalScreen::Invalidate() {
  if (screen_ != nullptr) encoder_.Reset(cols_, rows_);
}

void TerminalScreen::Draw(const TermGrid& grid) {
  out_.clear();
  if (TooSmall()) {
    char text[160];
    std::snprintf(text, sizeof text, "Please make the terminal at least %dx%d (it is %dx%d now).",
                  options_.minCols, options_.minRows, cols_, rows_);
    TermGrid notice(cols_, rows_);
    notice.Text(0, 0, text, 0x07);
    encoder_.Encode(notice, false, 0, 0, out_);
    changed_ = 0;
  } else {
    changed_ = encoder_.Encode(grid, caretWanted_, caretCol_, caretRow_, out_);
  }
  Send(out_);
}

void TerminalScreen::Present(const TermGrid& grid) {
  if (screen_ == nullptr) return;
  shown_ = grid;
  if (!left_) Draw(shown_);
}

void TerminalScreen::Repaint() {
  encoder_.Reset(cols_, rows_);
  Draw(shown_);
}

void TerminalScreen::SetCaret(bool visible, int col, int row) {
  caretWanted_ = visible;
  caretCol_ = col;
  caretRow_ = row;
}

void TerminalScreen::Beep() {
  if (screen_ == nullptr) return;
  set_term(screen_);
  beep();
}

bool TerminalScreen::WaitEvent(TermEvent& event, int timeoutMs) {
  const std::int64_t start = NowMs();
  for (;;) {
    if (resizePending_) {
      resizePending_ = false;
      event = TermEvent{};
      event.kind = TermEventKind::Resize;
      event.x = cols_;
      event.y = rows_;
      return true;
    }
    if (decoder_.Next(event)) return true;
    if (screen_ == nullptr || closed_) return false;
    const std::int64_t now = NowMs();
    std::int64_t wait = timeoutMs < 0 ? -1 : start + timeoutMs - now;
    if (timeoutMs >= 0 && wait < 0) wait = 0;
    const std::int64_t deadline = decoder_.Deadline();
    if (deadline >= 0) {
      const std::int64_t untilDeadline = deadline > now ? deadline - now : 0;
      if (wait < 0 || untilDeadline < wait) wait = untilDeadline;
    }
    pollfd fds[2] = {{inFd_, POLLIN, 0}, {TerminalSignalPipe(), POLLIN, 0}};
    const nfds_t count = fds[1].fd >= 0 && signalsArmed_ ? 2 : 1;
    const int n = poll(fds, count, static_cast<int>(wait));
    if (n < 0 && errno != EINTR) {
      closed_ = true;
      return false;
    }
    if (n > 0 && count == 2 && (fds[1].revents & POLLIN)) {
      char signalled[16];
      bool resized = false, continued = false;
      ssize_t got;
      while ((got = read(fds[1].fd, signalled, sizeof signalled)) > 0)
        for (ssize_t i = 0; i < got; ++i) {
          resized = resized || signalled[i] == 'w';
          continued = continued || signalled[i] == 'c';
        }
      if (!left_ && (resized || continued)) {
        set_term(screen_);
        const int oldCols = cols_, oldRows = rows_;
        ApplySize();
        if (continued) Repaint();
        if (resized || cols_ != oldCols || rows_ != oldRows) resizePending_ = true;
      }
    }
    if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      std::uint8_t bytes[512];
      const ssize_t got = read(inFd_, bytes, sizeof bytes);
      if (got > 0) {
        decoder_.Feed(bytes, static_cast<std::size_t>(got), NowMs());
      } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        closed_ = true;
      }
    }
    const std::int64_t after = NowMs();
    if (decoder_.Deadline() >= 0 && after >= decoder_.Deadline()) decoder_.Timeout(after);
    if (!decoder_.HasEvents() && !resizePending_ && timeoutMs >= 0 && after - start >= timeoutMs) return false;
  }
}

void TerminalScreen::Leave() {
  if (screen_ == nullptr || left_) return;
  if (encoder_.Caps().lineGraphics && !encoder_.InAsciiSet()) Send("\x1b(B");
  Send(leaveModes_);
  tcsetattr(outFd_, TCSADRAIN, &shellModes_);
  SetTerminalScreenShown(false);
  left_ = true;
}

void TerminalScreen::ClearShellScreen() {
  if (screen_ != nullptr && left_) Send(clear_.empty() ? "\x1b[H\x1b[2J" : clear_);
}

void TerminalScreen::Suspend() {
  if (screen_ == nullptr || left_) return;
  if (signalsArmed_) {
    raise(SIGTSTP);  // the handler gives the terminal back, stops, and re-enters on SIGCONT
    return;
  }
  Leave();
  raise(SIGTSTP);
  Return();
}

void TerminalScreen::Return() {
  if (screen_ == nullptr || !left_) return;
  left_ = false;
  tcsetattr(outFd_, TCSADRAIN, &programModes_);
  Send(enterModes_);
  SetTerminalScreenShown(true);
  int cols = cols_, rows = rows_;
  if (ReadSize(cols, rows) && (cols != cols_ || rows != rows_)) resizePending_ = true;
  ApplySize();
  Draw(shown_);
}

}  // namespace text
