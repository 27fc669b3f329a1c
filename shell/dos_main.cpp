// VANTOdos: the front end in a terminal.
#include <algorithm>
#include <cstdio>

#include "shell/command_line.h"
#include "shell/dos_build.h"
#include "shell/front_end_info.h"
#include "shell/program_path.h"
#include "shell/shell_main.h"
#include "toolkit/core/messages.h"
#include "toolkit/core/surface.h"
#include "toolkit/text/terminal_driver.h"
#include "toolkit/text/terminal_screen.h"
#include "toolkit/text/text_surface.h"

namespace {

// The smallest screen the front end lays out; a smaller terminal shows a notice instead.
constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

}  // namespace

int main(int argc, char** argv) {
  // Answered before the terminal is touched, so both options work without a controlling terminal;
  // -1 means go on.
  int info = shell::AnswerFrontEndInfo(argc, argv, "VANTOdos", "in a terminal of at least 80x25", "");
  if (info >= 0) return info;
  char commandLine[shell::kCommandLineLimit + 1];
  shell::JoinArguments(argc, argv, commandLine);

  text::TerminalScreen screen;
  if (!screen.Start()) {
    std::fprintf(stderr, "VANTOdos: no terminal to run in (it needs a controlling terminal).\n");
    return 1;
  }
  shell::AppendProgramDirectoryToPath();
  int status = 0;
  {
    // The surface never goes below 80 by 25: a 100x20 terminal gets a 100x25 surface. The inner
    // scope destroys the driver and then the surface before the screen stops.
    text::TextSurface surface(std::max(screen.Cols(), kScreenColumns), std::max(screen.Rows(), kScreenRows));
    AttachSurface(&surface);
    text::TerminalDriver driver(screen, surface);
    // ShellMain needs a build in place, because CurrentShellBuild dereferences the pointer set
    // here.
    shell::SetShellBuild(shell::DosShellBuild);
    status = shell::ShellMain(0, 0, commandLine, SW_SHOWNORMAL);
    // Detached while the surface still exists, so the kit does not keep the address of a dead
    // local.
    AttachSurface(nullptr);
  }
  screen.Stop();
  // An exit status carries eight bits; -1 becomes 255.
  return status & 0xFF;
}
