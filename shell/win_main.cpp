// VANTOwin: the front end on an X11 desktop.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "helpview/desktop_help.h"
#include "shell/command_line.h"
#include "shell/front_end_info.h"
#include "shell/help_entry.h"
#include "shell/program_path.h"
#include "shell/shell_main.h"
#include "shell/win_build.h"
#include "shell/win_icon.h"
#include "toolkit/core/messages.h"
#include "toolkit/pixel/pixel_surface.h"
#include "toolkit/pixel/x11_kit_driver.h"
#include "toolkit/pixel/x11_presenter.h"

// The display and the font are tried before the shell starts, so a failure of either is told on
// standard error and ends with status 1.
int main(int argc, char** argv) {
  // A negative result lets the run go on; anything else is the exit status.
  int info = shell::AnswerFrontEndInfo(argc, argv, "VANTOwin", "on an X11 display (DISPLAY)",
                                "VANTO_FONT names the font\nfamily (DejaVu Sans by default). ");
  if (info >= 0) return info;
  char commandLine[shell::kCommandLineLimit + 1];
  shell::JoinArguments(argc, argv, commandLine);

  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == '\0') {
    std::fprintf(stderr, "VANTOwin: DISPLAY is not set; VANTOwin needs an X11 display (VANTOdos runs in a terminal).\n");
    return 1;
  }
  std::unique_ptr<pixel::X11Presenter> x11 = pixel::X11Presenter::Open(display);
  if (!x11) {
    std::fprintf(stderr, "VANTOwin: cannot open the X display \"%s\".\n", display);
    return 1;
  }
  // The kit's screen is the X screen, so every window is where the window manager shows it.
  int screenWidth = 800, screenHeight = 600;
  x11->ScreenSize(screenWidth, screenHeight);
  pixel::PixelSurface surface(screenWidth, screenHeight);
  surface.SetDesktop(true);
  x11->SetIcon(shell::ProgramIcon());
  if (!surface.Load()) {
    std::fprintf(stderr, "VANTOwin: no font found; install fonts-dejavu-core or name a family in VANTO_FONT.\n");
    return 1;
  }
  shell::AppendProgramDirectoryToPath();
  int status = 0;
  {
    // The driver is built on the presenter and the surface, so both are declared outside this
    // block and outlive it.
    pixel::X11KitDriver driver(*x11, surface);
    // The build must be set before ShellMain, which reads the current build as its first step.
    shell::SetShellBuild(shell::WinShellBuild);
    shell::SetHelpEngine(helpview::DesktopHelp);
    status = shell::ShellMain(0, 0, commandLine, SW_SHOWNORMAL);
    // The help engine is told to quit while the driver still exists; the end of the block destroys
    // it.
    helpview::DesktopHelp(0, nullptr, HELP_QUIT, 0);
  }
  // An exit status holds 8 bits: ShellMain's -1 becomes 255, while 2 stays 2.
  return status & 0xFF;
}
