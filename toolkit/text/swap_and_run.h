// Runs a program on the terminal in place of the screen, waits for it and comes back.
#pragma once

namespace text {

class TerminalScreen;

// Where the program runs: the terminal to hand over (input is also where "Press Enter to
// return" is read), where that line is written, and the screen to leave and restore.
struct SwapAndRunIo {
  int inFd = 0;
  int outFd = 1;
  TerminalScreen* screen = nullptr;
};

// Runs argv[0] (searched along PATH) with the argument vector as given, no shell. The screen
// is left, the program gets the terminal as its foreground process group (Ctrl+C reaches it,
// not us), and after it ends "Press Enter to return" waits for Enter before the screen comes
// back as it was. `swap` is accepted for the DOS interface; nothing is swapped out here.
// Returns 0 when the program ended with status 0, otherwise a failure number:
//   1..255   the program's exit status
//   128 + n  the program was ended by signal n
//   2        the program was not found (also any other failure to start it)
//   5        the program may not be run (no permission)
//   8        no process could be made
//   11       the file is not a program that can be run
int SwapAndRun(const char* const argv[], int swap, const SwapAndRunIo& io);
// The same on the active screen's terminal (standard input and output without one).
int SwapAndRun(const char* const argv[], int swap);

}  // namespace text
