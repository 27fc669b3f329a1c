#include "shell/dos_build.h"

#include "shell/dos_help_engine.h"
#include "toolkit/core/styles.h"

extern const ResourceSet VANTOdosResources;

namespace {

// The help engine's own help file does not exist here: help on help is our file's "h.default",
// and F1 on the Help title shows the Help menu's topic, as every other title does. Help index
// names the start of the help, since the number 8100 is also Extended help's own topic.
constexpr HelpMenuCommand kDosHelpMenu[] = {
    {8000, nullptr, HELP_CONTEXT, 8000, nullptr},
    {8050, nullptr, HELP_HELPONHELP, 0, nullptr},
    {8100, nullptr, HELP_INDEX, 0, nullptr},
    {8150, nullptr, HELP_KEY, 0, "keys"},
    {8200, nullptr, HELP_KEY, 0, "main_index"},
};

}  // namespace

const ShellBuild DosShellBuild = {
    "VANTOdos",
    "VANTOdos  ( DOS based HELP for TALVO )",
    WS_OVERLAPPEDWINDOW,  // the kit takes the Windows style values in both builds
    "VANTOdos.hlp",
    0x12,
    0x100,
    0x3B00,
    8,
    false,
    kDosHelpMenu,
    sizeof kDosHelpMenu / sizeof kDosHelpMenu[0],
    &TextKitBuild,
    &VANTOdosResources,
    LaunchSwapAndRun,
    DosHelpEngine,
};
