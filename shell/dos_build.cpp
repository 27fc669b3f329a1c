#include "shell/dos_build.h"

#include "base/resource_ids.h"
#include "shell/dos_help_engine.h"
#include "toolkit/core/message_box.h"
#include "toolkit/core/styles.h"

// The resources compiled from the build's script (global, as the resource compiler writes them).
extern const ResourceSet VANTOdosResources;

namespace shell {

namespace {

// The DOS values of what the shell hands the kit.
constexpr UINT kDosYesNo = 0x02;  // the Yes/No button set
constexpr UINT kDosYesNoStopBox = kDosYesNo | MB_ICONSTOP;
constexpr UINT kDosCheckFlag = 0x100;
constexpr WPARAM kDosF1Key = 0x3B00;  // F1's scan code in the high byte, no character
constexpr int kDosMessageFilterHook = 8;

// The help engine's own help file does not exist here: help on help is our file's "h.default",
// and F1 on the Help title shows the Help menu's topic, as every other title does. Help index
// names the start of the help, since the number IDM_HELP_EXTENDED is also Extended help's own
// topic.
constexpr HelpMenuCommand kDosHelpMenu[] = {
    {IDM_HELP_TITLE, nullptr, HELP_CONTEXT, IDH_HELP_MENU, nullptr},
    {IDM_HELP_FOR_HELP, nullptr, HELP_HELPONHELP, 0, nullptr},
    {IDM_HELP_EXTENDED, nullptr, HELP_INDEX, 0, nullptr},
    {IDM_HELP_KEYS, nullptr, HELP_KEY, 0, "keys"},
    {IDM_HELP_INDEX, nullptr, HELP_KEY, 0, "main_index"},
};

}  // namespace

const ShellBuild DosShellBuild = {
    .className = "VANTOdos",
    .title = "VANTOdos  ( DOS based HELP for TALVO )",
    .windowStyle = WS_OVERLAPPEDWINDOW,  // the kit takes the Windows style values in both builds
    .helpFileName = "VANTOdos.hlp",
    .exitBoxStyle = kDosYesNoStopBox,
    .checkFlag = kDosCheckFlag,
    .f1Key = kDosF1Key,
    .messageFilterHook = kDosMessageFilterHook,
    .aboutAtStart = false,
    .helpMenu = kDosHelpMenu,
    .helpMenuCount = sizeof kDosHelpMenu / sizeof kDosHelpMenu[0],
    .kit = &TextKitBuild,
    .resources = &VANTOdosResources,
    .launch = LaunchSwapAndRun,
    .helpEngine = DosHelpEngine,
};

}  // namespace shell
