#include "shell/win_build.h"

#include "shell/win_run_window.h"
#include "toolkit/core/styles.h"

extern const ResourceSet VANTOwinResources;

namespace {

constexpr HelpMenuCommand kWinHelpMenu[] = {
    {8000, "WINHELP.HLP", HELP_INDEX, 0, nullptr},
    {8050, nullptr, HELP_HELPONHELP, 0, nullptr},  // our own "h.default" topic
    {8100, nullptr, HELP_INDEX, 0, nullptr},       // Extended help is the index
    {8150, nullptr, HELP_KEY, 0, "keys"},
    {8200, nullptr, HELP_INDEX, 0, nullptr},
};

}  // namespace

// The help engine is the desktop help window, which the desktop entry installs.
const ShellBuild WinShellBuild = {
    "VANTOwin",
    "VANTOwin  ( Windows based HELP for TALVO )",
    WS_OVERLAPPEDWINDOW,
    "VANTOwin.hlp",
    0x14,
    8,
    0x70,
    -1,
    true,
    kWinHelpMenu,
    sizeof kWinHelpMenu / sizeof kWinHelpMenu[0],
    &PixelKitBuild,
    &VANTOwinResources,
    LaunchIntoWindow,
    nullptr,
};
