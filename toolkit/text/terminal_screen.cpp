#define NCURSES_WIDECHAR 1
#include "toolkit/text/terminal_screen.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "toolkit/text/terminal_signals.h"

namespace {

constexpr char kMouseOn[] = "\033[?1000h\033[?1002h\033[?1006h";
constexpr char kMouseOff[] = "\033[?1006l\033[?1002l\033[?1000l";
constexpr char32_t kUnknown = 0xFFFFFFFF;

TerminalScreen* g_active = nullptr;
bool g_atexitSet = false;

void StopActiveAtExit() {
  if (g_active) g_active->Stop();
}

// Appends a terminfo string capability to a fixed buffer.
void AppendCap(char* buf, std::size_t& len, std::size_t cap, const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return;
  const std::size_t n = std::strlen(s);
  if (len + n >= cap) return;
  std::memcpy(buf + len, s, n);
  len += n;
}

void AppendText(char* buf, std::size_t& len, std::size_t cap, const char* s) {
  const std::size_t n = std::strlen(s);
  if (len + n >= cap) return;
  std::memcpy(buf + len, s, n);
  len += n;
}

// Writes mode bytes straight to the terminal (curses has flushed what it buffered).
void WriteRaw(int fd, const char* text) {
  std::size_t n = std::strlen(text);
  while (n > 0) {
    const ssize_t w = write(fd, text, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    text += w;
    n -= static_cast<std::size_t>(w);
  }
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

bool TerminalScreen::Start(const TerminalOptions& options) {
  if (screen_ != nullptr || g_active != nullptr) return false;
  options_ = options;
  const char* ctype = std::setlocale(LC_CTYPE, nullptr);
  if (ctype == nullptr || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0)
    std::setlocale(LC_CTYPE, "");
  utf8_ = LocaleIsUtf8();

  inFd_ = options.inFd;
  outFd_ = options.outFd >= 0 ? options.outFd : options.inFd;
  ownFd_ = false;
  if (inFd_ < 0) {
    inFd_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (inFd_ < 0) return false;
    outFd_ = inFd_;
    ownFd_ = true;
  }
  auto fail = [this]() {
    if (ownFd_) close(inFd_);
    inFd_ = outFd_ = -1;
    return false;
  };
  if (!isatty(outFd_)) return fail();

  TerminalRestoreData restore;
  restore.fd = outFd_;
  if (tcgetattr(outFd_, &restore.shellModes) != 0) return fail();
  if (options.signals) signalsArmed_ = ArmTerminalRestore(restore);

  const int outCopy = fcntl(outFd_, F_DUPFD_CLOEXEC, 0);
  const int inCopy = fcntl(inFd_, F_DUPFD_CLOEXEC, 0);
  FILE* out = outCopy >= 0 ? fdopen(outCopy, "w") : nullptr;
  FILE* in = inCopy >= 0 ? fdopen(inCopy, "r") : nullptr;
  use_tioctl(TRUE);
  screen_ = out && in ? newterm(options.termName, out, in) : nullptr;
  if (screen_ == nullptr) {
    if (out) fclose(out); else if (outCopy >= 0) close(outCopy);
    if (in) fclose(in); else if (inCopy >= 0) close(inCopy);
    if (signalsArmed_) DisarmTerminalRestore();
    signalsArmed_ = false;
    return fail();
  }
  outFile_ = out;
  inFile_ = in;
  set_term(screen_);
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  idlok(stdscr, TRUE);
  leaveok(stdscr, TRUE);
  caretShown_ = -1;
  caretWanted_ = false;

  caps_.colours = 0;
  if (has_colors() && !NoColourWanted() && start_color() == OK) {
    caps_.colours = COLORS >= 16 ? 16 : 8;
    use_default_colors();  // every cell names its pair; this keeps the reset after an update short
  }
  std::memset(styleReady_, 0, sizeof styleReady_);
  std::memset(pairOf_, 0, sizeof pairOf_);
  nextPair_ = 1;

  refresh();
  if (options.mouse) WriteRaw(outFd_, kMouseOn);
  tcgetattr(outFd_, &restore.programModes);
  if (options.mouse) AppendText(restore.leave, restore.leaveLength, sizeof restore.leave, kMouseOff);
  AppendCap(restore.leave, restore.leaveLength, sizeof restore.leave, "sgr0");
  AppendCap(restore.leave, restore.leaveLength, sizeof restore.leave, "cnorm");
  AppendCap(restore.leave, restore.leaveLength, sizeof restore.leave, "rmcup");
  AppendCap(restore.enter, restore.enterLength, sizeof restore.enter, "smcup");
  AppendCap(restore.enter, restore.enterLength, sizeof restore.enter, "civis");
  if (options.mouse) AppendText(restore.enter, restore.enterLength, sizeof restore.enter, kMouseOn);
  if (signalsArmed_) {
    DisarmTerminalRestore();
    signalsArmed_ = ArmTerminalRestore(restore);
  }

  InputDecoderOptions decoderOptions;
  decoderOptions.utf8 = utf8_;
  decoderOptions.escapeDelayMs = options.escapeDelayMs;
  decoder_ = InputDecoder(decoderOptions);
  left_ = closed_ = resizePending_ = noticeShown_ = false;
  cols_ = COLS;
  rows_ = LINES;
  ApplySize();
  g_active = this;
  if (!g_atexitSet) {
    g_atexitSet = true;
    std::atexit(StopActiveAtExit);
  }
  return true;
}

void TerminalScreen::Stop() {
  if (screen_ == nullptr) return;
  set_term(screen_);
  if (left_) {
    left_ = false;
    refresh();
  }
  if (options_.mouse) WriteRaw(outFd_, kMouseOff);
  curs_set(1);
  endwin();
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

// Takes the terminal's current size into curses and forgets what it shows.
void TerminalScreen::ApplySize() {
  int cols = cols_, rows = rows_;
  if (ReadSize(cols, rows) && (cols != COLS || rows != LINES)) resize_term(rows, cols);
  cols_ = COLS;
  rows_ = LINES;
  front_.assign(static_cast<std::size_t>(cols_) * rows_, TermCell{kUnknown, 0});
  clearok(curscr, TRUE);
}

void TerminalScreen::Invalidate() {
  if (screen_ == nullptr) return;
  for (TermCell& c : front_) c.ch = kUnknown;
  set_term(screen_);
  clearok(curscr, TRUE);
}

void TerminalScreen::StyleFor(std::uint8_t attr, unsigned& attrs, short& pair) {
  if (!styleReady_[attr]) {
    const TermStyle s = StyleOfAttribute(attr, caps_);
    attr_t a = A_NORMAL;
    if (s.bold) a |= A_BOLD;
    if (s.reverse) a |= A_REVERSE;
    if (s.underline) a |= A_UNDERLINE;
    short p = 0;
    if (!caps_.monochrome()) {
      short& slot = pairOf_[s.fg & 15][s.bg & 15];
      if (slot == 0 && nextPair_ < COLOR_PAIRS && init_pair(nextPair_, static_cast<short>(s.fg), static_cast<short>(s.bg)) == OK)
        slot = nextPair_++;
      p = slot;
    }
    styleAttrs_[attr] = static_cast<unsigned>(a);
    stylePair_[attr] = p;
    styleReady_[attr] = true;
  }
  attrs = styleAttrs_[attr];
  pair = stylePair_[attr];
}

void TerminalScreen::PutCell(int col, int row, const TermCell& cell) {
  unsigned attrs = 0;
  short pair = 0;
  StyleFor(cell.attr, attrs, pair);
  wchar_t text[2] = {static_cast<wchar_t>(TerminalGlyph(cell.ch, utf8_)), 0};
  cchar_t cc;
  setcchar(&cc, text, static_cast<attr_t>(attrs), pair, nullptr);
  mvwadd_wchnstr(stdscr, row, col, &cc, 1);
}

void TerminalScreen::DrawNotice() {
  char text[160];
  std::snprintf(text, sizeof text, "Please make the terminal at least %dx%d (it is %dx%d now).",
                options_.minCols, options_.minRows, cols_, rows_);
  werase(stdscr);
  mvwaddnstr(stdscr, 0, 0, text, cols_);
  if (caretShown_ != 0) {
    curs_set(0);
    leaveok(stdscr, TRUE);
    caretShown_ = 0;
  }
  wnoutrefresh(stdscr);
  doupdate();
  for (TermCell& c : front_) c.ch = kUnknown;
  noticeShown_ = true;
}

void TerminalScreen::Present(const TermGrid& grid) {
  if (screen_ == nullptr || left_) return;
  set_term(screen_);
  changed_ = 0;
  if (TooSmall()) {
    DrawNotice();
    return;
  }
  if (noticeShown_) {
    noticeShown_ = false;
    clearok(curscr, TRUE);
  }
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < cols_; ++c) {
      const TermCell want = grid.Contains(c, r) ? grid.At(c, r) : TermCell{};
      TermCell& have = front_[static_cast<std::size_t>(r) * cols_ + c];
      if (have == want) continue;
      have = want;
      PutCell(c, r, want);
      ++changed_;
    }
  }
  ApplyCaret();
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalScreen::ApplyCaret() {
  const bool show = caretWanted_ && caretCol_ >= 0 && caretRow_ >= 0 && caretCol_ < cols_ && caretRow_ < rows_;
  if (show) {
    if (caretShown_ != 1) {
      curs_set(1);
      leaveok(stdscr, FALSE);
      caretShown_ = 1;
    }
    wmove(stdscr, caretRow_, caretCol_);
  } else if (caretShown_ != 0) {
    curs_set(0);
    leaveok(stdscr, TRUE);
    caretShown_ = 0;
  }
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
        if (continued) wrefresh(stdscr);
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
  set_term(screen_);
  if (options_.mouse) WriteRaw(outFd_, kMouseOff);
  curs_set(1);
  caretShown_ = -1;
  endwin();
  SetTerminalScreenShown(false);
  left_ = true;
}

void TerminalScreen::Return() {
  if (screen_ == nullptr || !left_) return;
  set_term(screen_);
  left_ = false;
  SetTerminalScreenShown(true);
  reset_prog_mode();
  if (options_.mouse) WriteRaw(outFd_, kMouseOn);
  int cols = cols_, rows = rows_;
  if (ReadSize(cols, rows) && (cols != cols_ || rows != rows_)) {
    ApplySize();
    resizePending_ = true;
  }
  curs_set(0);
  caretShown_ = 0;
  leaveok(stdscr, TRUE);
  clearok(curscr, TRUE);
  wrefresh(stdscr);
  ApplyCaret();
  if (caretShown_ == 1) wrefresh(stdscr);
}
