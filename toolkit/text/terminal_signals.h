// Puts the user's terminal back on fatal signals, and reports window-size changes.
#pragma once

#include <termios.h>

#include <cstddef>

namespace text {

// What the signal handlers need: the terminal, its modes before and while the screen is
// shown, and the bytes that leave and re-enter the screen (written with write() only).
struct TerminalRestoreData {
  int fd = -1;
  termios shellModes{};
  termios programModes{};
  char leave[256] = {};
  std::size_t leaveLength = 0;
  char enter[256] = {};
  std::size_t enterLength = 0;
};

// Installs the handlers (every signal that would end the process, the crash signals, SIGTSTP,
// SIGWINCH) and keeps their previous dispositions; returns false when already armed.
bool ArmTerminalRestore(const TerminalRestoreData& data);
// Puts the previous dispositions back.
void DisarmTerminalRestore();
// While off, signals restore only the terminal modes (the screen has been left).
void SetTerminalScreenShown(bool shown);
// The read end of the pipe that gets 'w' on SIGWINCH and 'c' after a stop and continue.
int TerminalSignalPipe();
// Leaves the screen and restores the shell modes now (async-signal-safe).
void RestoreTerminalNow();

}  // namespace text
