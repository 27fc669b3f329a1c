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
#include "toolkit/core/messages.h"
#include "toolkit/pixel/pixel_surface.h"
#include "toolkit/pixel/x11_kit_driver.h"
#include "toolkit/pixel/x11_presenter.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

}  // namespace

int main(int argc, char** argv) {
  int info = AnswerFrontEndInfo(argc, argv, "VANTOwin", "on an X11 display (DISPLAY)",
                                "VANTO_FONT names the font\nfamily (DejaVu Sans by default). ");
  if (info >= 0) return info;
  char commandLine[kCommandLineLimit + 1];
  JoinArguments(argc, argv, commandLine);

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
  pixel::PixelSurface surface(kScreenWidth, kScreenHeight);
  if (!surface.Load()) {
    std::fprintf(stderr, "VANTOwin: no font found; install fonts-dejavu-core or name a family in VANTO_FONT.\n");
    return 1;
  }
  AppendProgramDirectoryToPath();
  int status = 0;
  {
    pixel::X11KitDriver driver(*x11, surface);
    SetShellBuild(WinShellBuild);
    SetHelpEngine(DesktopHelp);
    status = ShellMain(0, 0, commandLine, SW_SHOWNORMAL);
    DesktopHelp(0, nullptr, HELP_QUIT, 0);
  }
  return status & 0xFF;
}
