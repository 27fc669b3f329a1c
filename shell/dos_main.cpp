// VANTOdos: the front end in a terminal.
#include <cstdio>

#include "shell/command_line.h"
#include "shell/dos_build.h"
#include "shell/shell_main.h"
#include "toolkit/core/messages.h"
#include "toolkit/text/terminal_kit_driver.h"
#include "toolkit/text/terminal_screen.h"
#include "toolkit/text/text_surface.h"

int main(int argc, char** argv) {
  char commandLine[kCommandLineLimit + 1];
  JoinArguments(argc, argv, commandLine);

  TerminalScreen screen;
  if (!screen.Start()) {
    std::fprintf(stderr, "VANTOdos: cannot use this terminal; it needs a terminal of at least 80x25.\n");
    return 1;
  }
  int status = 0;
  {
    TextSurface surface(screen.Cols(), screen.Rows());
    TerminalKitDriver driver(screen, surface);
    SetShellBuild(DosShellBuild);
    status = ShellMain(0, 0, commandLine, SW_SHOWNORMAL);
  }
  screen.Stop();
  return status & 0xFF;
}
