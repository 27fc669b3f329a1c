// VANTOdos: the front end in a terminal.
#include <algorithm>
#include <cstdio>

#include "shell/command_line.h"
#include "shell/dos_build.h"
#include "shell/shell_main.h"
#include "tools/program_info/program_info.h"
#include "toolkit/core/messages.h"
#include "toolkit/core/surface.h"
#include "toolkit/text/terminal_driver.h"
#include "toolkit/text/terminal_screen.h"
#include "toolkit/text/text_surface.h"

namespace {

// The smallest screen the front end lays out; a smaller terminal shows a notice instead.
constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

constexpr const char kUsage[] = "usage: VANTOdos [FILE.dat]\n       VANTOdos --help | --version\n";
constexpr const char kDescription[] =
    "The front end of the TALVO source analyser in a terminal of at least 80x25: every TALVO\n"
    "switch in a dialog, control files opened and saved, TALVO run on the current settings.\n"
    "\n"
    "  FILE.dat   the control file to load at start (the first 30 characters of the name)\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "F1 gives help from VANTOdos.hlp, looked for as named, beside the program, along PATH and\n"
    "HELPFILES, then in ../share/vanto/ beside the program's directory. See VANTOdos(1).\n";

}  // namespace

int main(int argc, char** argv) {
  if (int status = AnswerInfoOption(argc, argv, "VANTOdos", kUsage, kDescription); status >= 0) return status;
  char commandLine[kCommandLineLimit + 1];
  JoinArguments(argc, argv, commandLine);

  TerminalScreen screen;
  if (!screen.Start()) {
    std::fprintf(stderr, "VANTOdos: no terminal to run in (it needs a controlling terminal).\n");
    return 1;
  }
  int status = 0;
  {
    TextSurface surface(std::max(screen.Cols(), kScreenColumns), std::max(screen.Rows(), kScreenRows));
    AttachSurface(&surface);
    TerminalDriver driver(screen, surface);
    SetShellBuild(DosShellBuild);
    status = ShellMain(0, 0, commandLine, SW_SHOWNORMAL);
    AttachSurface(nullptr);
  }
  screen.Stop();
  return status & 0xFF;
}
