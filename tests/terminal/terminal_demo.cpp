// Shows what the terminal driver decodes: keys, characters, mouse and size, in a framed box.
// With --bench it draws a main-window frame and, on 'd', a dialog of ten controls instead.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "toolkit/text/swap_and_run.h"
#include "toolkit/text/terminal_screen.h"

using namespace text;

namespace {

// Puts the low 6 bits in the last byte and the higher bits in the bytes before it: U+00E9 gives
// 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
std::string Utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

std::string ModPrefix(std::uint8_t mods) {
  std::string s;
  if (mods & kModCtrl) s += "Ctrl+";
  if (mods & kModAlt) s += "Alt+";
  if (mods & kModShift) s += "Shift+";
  return s;
}

// Turns an event into one line for the log. The fields change meaning with the kind: x and y are a
// cell for the mouse but the new size for a resize.
std::string Describe(const TermEvent& e) {
  char text[96];
  static const char* const kButtons[] = {"left", "middle", "right"};
  switch (e.kind) {
    case TermEventKind::Key:
      // Alt and Shift are masked out for an Alt+letter code, so only Ctrl can still appear before
      // the key's name.
      if (AltKeyLetter(e.code)) return std::string("Key ") + ModPrefix(e.mods & ~(kModAlt | kModShift)) + KeyName(e.code);
      return "Key " + ModPrefix(e.mods) + KeyName(e.code);
    case TermEventKind::Char:
      // Control characters 1 to 26 are shown by letter, since sending them through Utf8 would put
      // a raw control character into the line: code 3 prints as 'A' + 2, so "Ctrl+C".
      if ((e.mods & kModCtrl) && e.code >= 1 && e.code <= 26) {
        std::snprintf(text, sizeof text, "Char Ctrl+%c", static_cast<char>('A' + e.code - 1));
        return text;
      }
      std::snprintf(text, sizeof text, " U+%04X", static_cast<unsigned>(e.code));
      return "Char " + ModPrefix(e.mods) + Utf8(e.code) + text;
    case TermEventKind::Mouse: {
      const char* what = e.action == MouseAction::Press     ? (e.doubleClick ? "double-click" : "press")
                         : e.action == MouseAction::Release ? "release"
                         : e.action == MouseAction::Drag    ? "drag"
                         : e.action == MouseAction::WheelUp ? "wheel up"
                                                            : "wheel down";
      // The remainder keeps the index inside the three names whatever button number arrives.
      std::snprintf(text, sizeof text, "Mouse %s %s %d,%d", what, kButtons[e.button % 3], e.x, e.y);
      return text;
    }
    case TermEventKind::Resize:
      std::snprintf(text, sizeof text, "Resize %dx%d", e.x, e.y);
      return text;
  }
  return "?";
}

// Keeps the last lines of the event log and paints the whole echo screen from them.
class EchoScene {
 public:
  // Starts from a blank fill because the grid still holds the previous frame; without it a short
  // line would leave the tail of a longer one behind.
  void Draw(TermGrid& g, const TerminalScreen& s) {
    g.Fill(TermCell{U' ', 0x1F});
    g.FillRect(0, 0, g.Cols(), 1, TermCell{U' ', 0x70});
    g.Text(1, 0, "VANTO terminal demo: q or F10 quits, r runs a program", 0x70);
    char size[64];
    std::snprintf(size, sizeof size, "Size %dx%d  %s  %d colours", s.Cols(), s.Rows(), s.Utf8() ? "UTF-8" : "plain",
                  s.Caps().colours);
    g.Text(2, 2, size, 0x1E);
    g.Frame(2, 4, 44, 14, 0x1B);
    g.Text(4, 4, " Events ", 0x1B);
    int row = 5;
    for (const std::string& line : log_) g.Text(4, row++, line, 0x1F);
    // The sixteen inks are shown as solid blocks two columns wide on paper 1; ink 3, for example,
    // takes columns 56 and 57.
    for (int c = 0; c < 16; ++c) g.Text(50 + 2 * c, 5, "\u2588\u2588", static_cast<std::uint8_t>(0x10 | c));
  }
  // Drops the oldest lines beyond 12, the number that fits: the frame covers rows 4 to 17, which
  // leaves rows 5 to 16 inside it.
  void Add(const std::string& line) {
    log_.push_back(line);
    while (log_.size() > 12) log_.pop_front();
  }

 private:
  std::deque<std::string> log_;
};

// A main window with a menu bar and a modal dialog of ten controls, as the front end shows.
class BenchScene {
 public:
  // Paints the main window first and the dialog over it, so closing the dialog needs no more than
  // another draw.
  void Draw(TermGrid& g) {
    g.Fill(TermCell{U' ', 0x17});
    g.FillRect(0, 0, g.Cols(), 1, TermCell{U' ', 0x70});
    g.Text(1, 0, " File  Parsing  Messages  Inputs  Reports  Layout  Help", 0x70);
    g.Frame(0, 1, g.Cols(), g.Rows() - 2, 0x17);
    g.Text(2, 1, " VANTO ", 0x17);
    g.FillRect(0, g.Rows() - 1, g.Cols(), 1, TermCell{U' ', 0x30});
    g.Text(1, g.Rows() - 1, "F1 Help   Alt+letter menu   F10 quit", 0x30);
    if (!open_) return;
    // Centres the dialog; on an 80 by 25 screen it starts at column 17, row 5.
    const int w = 46, h = 15, x = (g.Cols() - w) / 2, y = (g.Rows() - h) / 2;
    g.FillRect(x, y, w, h, TermCell{U' ', 0x70});
    g.Frame(x, y, w, h, 0x70);
    g.Text(x + (w - 9) / 2, y, " Reports ", 0x70);
    static const char* const kItems[] = {"Caller/called lists", "Call trees", "Cross-references",
                                         "Identifier references", "Listings", "Action diagrams",
                                         "Quality metrics", "Reformatted source"};
    // The focused check box shows its mark highlighted, as the check list of whiptail does.
    for (int i = 0; i < 8; ++i) {
      g.Text(x + 3, y + 2 + i, checked_[i] ? "[X]" : "[ ]", focus_ == i ? 0x1F : 0x70);
      g.Text(x + 7, y + 2 + i, kItems[i], 0x70);
    }
    g.Text(x + 10, y + h - 3, focus_ == 8 ? "\u25BA  OK  \u25C4" : "   OK   ", focus_ == 8 ? 0x1F : 0x20);
    g.Text(x + 26, y + h - 3, focus_ == 9 ? "\u25BA Cancel \u25C4" : "  Cancel  ", focus_ == 9 ? 0x1F : 0x20);
  }
  // Returns true to quit.
  bool Handle(const TermEvent& e) {
    // F10 quits even while the dialog is open, 'q' only while it is closed.
    if (e.kind == TermEventKind::Key && e.code == kitkey::F10) return true;
    if (e.kind == TermEventKind::Char && e.code == 'q' && !open_) return true;
    if (!open_) {
      // The return that follows keeps the key that opens the dialog from also being handled as
      // input to it.
      if (e.kind == TermEventKind::Char && e.code == 'd') open_ = true, focus_ = 0;
      return false;
    }
    // Enter closes the dialog whichever control has the focus. The check marks stay as they are
    // for the next opening, while the focus starts again at the first box.
    if (e.kind == TermEventKind::Key && (e.code == kitkey::Escape || e.code == kitkey::Enter)) open_ = false;
    if (e.kind == TermEventKind::Key && e.code == kitkey::Tab) focus_ = (focus_ + 1) % 10;
    // Adding 9 modulo 10 steps back by one without going negative: from 0 it goes to 9.
    if (e.kind == TermEventKind::Key && e.code == kitkey::ShiftTab) focus_ = (focus_ + 9) % 10;
    if (e.kind == TermEventKind::Char && e.code == ' ' && focus_ < 8) checked_[focus_] = !checked_[focus_];
    return false;
  }

 private:
  bool open_ = false;
  // Controls 0 to 7 are the check boxes, 8 is OK and 9 is Cancel.
  int focus_ = 0;
  bool checked_[8] = {true, false, true, false, false, true, false, false};
};

}  // namespace

// Draws once, then waits for an event, lets the chosen scene handle it and draws again until a
// quit key comes or the terminal closes.
int main(int argc, char** argv) {
  const bool bench = argc > 1 && std::strcmp(argv[1], "--bench") == 0;
  TerminalScreen screen;
  if (!screen.Start()) {
    std::fprintf(stderr, "terminal_demo: the terminal cannot be used\n");
    return 1;
  }
  TermGrid grid(screen.Cols(), screen.Rows());
  EchoScene echo;
  BenchScene frame;
  // The grid has to match the screen's size before a scene draws, since the scenes lay themselves
  // out from the grid's columns and rows.
  auto draw = [&]() {
    if (grid.Cols() != screen.Cols() || grid.Rows() != screen.Rows()) grid.Resize(screen.Cols(), screen.Rows());
    if (bench) frame.Draw(grid);
    else echo.Draw(grid, screen);
    screen.Present(grid);
  };
  draw();
  for (;;) {
    TermEvent e;
    // A false return alone does not end the program: unless the screen reports itself closed, the
    // loop waits again without drawing.
    if (!screen.WaitEvent(e, -1)) {
      if (screen.Closed()) break;
      continue;
    }
    if (bench) {
      if (frame.Handle(e)) break;
    } else {
      // The modifiers must be 0, so Alt+q is logged like other input and does not quit.
      if ((e.kind == TermEventKind::Char && e.code == 'q' && e.mods == 0) ||
          (e.kind == TermEventKind::Key && e.code == kitkey::F10))
        break;
      echo.Add(Describe(e));
      if (e.kind == TermEventKind::Char && e.code == 'r' && e.mods == 0) {
        // The null pointer ends the argument list. The program's result goes into the log, and the
        // draw at the end of the loop repaints the screen.
        const char* const program[] = {"echo", "the program ran", nullptr};
        echo.Add("Program ended: " + std::to_string(SwapAndRun(program, 1)));
      }
      if (e.kind == TermEventKind::Char && e.code == 'b' && e.mods == 0) screen.Beep();
    }
    draw();
  }
  // The screen is given up before the closing message is printed, so the text does not land in the
  // middle of the drawn frame.
  screen.Stop();
  if (!bench) std::printf("terminal_demo ended\n");
  return 0;
}
