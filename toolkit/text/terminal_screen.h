// The screen driver: ncurses sets the terminal up (modes, alternate screen, terminfo) and puts
// it back; frames go out through the encoder, which sends only the cells that changed.
#pragma once

#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/text/terminal_cells.h"
#include "toolkit/text/terminal_colour.h"
#include "toolkit/text/terminal_encoder.h"
#include "toolkit/text/terminal_input.h"

struct screen;  // ncurses' SCREEN

namespace text {

struct TerminalRestoreData;

struct TerminalOptions {
  int inFd = -1;                   // -1: the controlling terminal (/dev/tty)
  int outFd = -1;                  // -1: the same as inFd
  const char* termName = nullptr;  // nullptr: $TERM
  bool mouse = true;
  bool signals = true;             // restore the terminal on fatal signals, report resizes
  int minCols = 80;
  int minRows = 25;
  int escapeDelayMs = 30;
};

class TerminalScreen {
 public:
  TerminalScreen() = default;
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;
  ~TerminalScreen() { Stop(); }

  // Enters the screen (alternate screen, raw input, no cursor); false when the terminal
  // cannot be used.
  bool Start(const TerminalOptions& options = {});
  // Leaves the screen and gives the terminal back as it was.
  void Stop();
  bool Started() const { return screen_ != nullptr; }
  // The screen that is started, if any.
  static TerminalScreen* Active();

  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  // True while the terminal is smaller than the minimum: only a notice is shown then.
  bool TooSmall() const { return cols_ < options_.minCols || rows_ < options_.minRows; }
  bool Utf8() const { return utf8_; }
  const TermCaps& Caps() const { return caps_; }

  // Shows the grid, sending only cells that differ from what the terminal shows. The grid is
  // placed at the top left; cells outside it are blank.
  void Present(const TermGrid& grid);
  // Shows the caret of an edit field at (col, row) from the next Present on, or hides it.
  void SetCaret(bool visible, int col = 0, int row = 0);
  // Makes the next Present repaint every cell.
  void Invalidate();
  // The terminal bell.
  void Beep();
  // The number of cells the last Present changed.
  std::size_t CellsChanged() const { return changed_; }

  // Waits up to timeoutMs (-1: without limit) for the next event; false on timeout or when
  // the terminal is gone (Closed()).
  bool WaitEvent(TermEvent& event, int timeoutMs);
  bool Closed() const { return closed_; }

  // Leaves the screen so that a program can run on the terminal, and takes it back with the
  // same frame shown again.
  void Leave();
  void Return();
  // While left: clears the terminal, so that a program's output starts on an empty screen.
  void ClearShellScreen();
  // Ctrl+Z: gives the terminal back and stops like SIGTSTP; on SIGCONT the screen is redrawn.
  void Suspend();
  bool Left() const { return left_; }

  int InputFd() const { return inFd_; }
  int OutputFd() const { return outFd_; }

 private:
  // The steps of Start, in order.
  bool OpenTerminal(const TerminalOptions& options);
  bool StartCurses(const char* termName);
  void SetInputModes();
  EncoderCaps EncoderCapsOf(const char* term);
  void EnterModes(TerminalRestoreData& restore, bool lineGraphics);
  void StartDecoder(const char* term);
  bool CloseTerminal();  // undoes OpenTerminal; false, for a failed Start
  void Send(const std::string& bytes);
  void Draw(const TermGrid& grid);
  void ApplySize();
  bool ReadSize(int& cols, int& rows) const;
  void Repaint();
  static std::int64_t NowMs();

  TerminalOptions options_;
  screen* screen_ = nullptr;
  void* outFile_ = nullptr;
  void* inFile_ = nullptr;
  int inFd_ = -1;
  int outFd_ = -1;
  bool ownFd_ = false;
  bool utf8_ = false;
  bool left_ = false;
  bool closed_ = false;
  bool signalsArmed_ = false;
  bool resizePending_ = false;
  TermCaps caps_;
  int cols_ = 0;
  int rows_ = 0;
  std::size_t changed_ = 0;
  bool caretWanted_ = false;
  int caretCol_ = 0, caretRow_ = 0;
  TermGrid shown_;  // the last grid presented, shown again after a return or a stop
  TermEncoder encoder_;
  std::string out_;
  termios shellModes_{};
  termios programModes_{};
  std::string leaveModes_;  // sent before the screen is left: mouse off, autowrap on, ...
  std::string clear_;       // the terminal's clear-screen string
  std::string enterModes_;  // sent after it is entered: mouse on, autowrap off
  InputDecoder decoder_;
};

}  // namespace text
