#include "shell/win_build.h"

#include "base/resource_ids.h"
#include "shell/win_run_window.h"
#include "toolkit/core/message_box.h"
#include "toolkit/core/styles.h"

// The resources compiled from the build's script (global, as the resource compiler writes them).
extern const ResourceSet VANTOwinResources;

namespace shell {

namespace {

// The Windows values of what the shell hands the kit.
constexpr UINT kWinYesNo = 0x04;  // MB_YESNO
constexpr UINT kWinYesNoStopBox = kWinYesNo | MB_ICONSTOP;
constexpr UINT kWinCheckFlag = 0x08;  // MF_CHECKED
constexpr WPARAM kWinF1Key = VK_F1;
constexpr int kWinMessageFilterHook = -1;  // WH_MSGFILTER

constexpr HelpMenuCommand kWinHelpMenu[] = {
    {IDM_HELP_TITLE, "WINHELP.HLP", HELP_INDEX, 0, nullptr},
    {IDM_HELP_FOR_HELP, nullptr, HELP_HELPONHELP, 0, nullptr},  // our own "h.default" topic
    {IDM_HELP_EXTENDED, nullptr, HELP_INDEX, 0, nullptr},       // Extended help is the index
    {IDM_HELP_KEYS, nullptr, HELP_KEY, 0, "keys"},
    {IDM_HELP_INDEX, nullptr, HELP_INDEX, 0, nullptr},
};

}  // namespace

// The help engine is the desktop help window, which the desktop entry installs.
const ShellBuild WinShellBuild = {
    .className = "VANTOwin",
    .title = "VANTOwin  ( Windows based HELP for TALVO )",
    .windowStyle = WS_OVERLAPPEDWINDOW,
    .helpFileName = "VANTOwin.hlp",
    .exitBoxStyle = kWinYesNoStopBox,
    .checkFlag = kWinCheckFlag,
    .f1Key = kWinF1Key,
    .messageFilterHook = kWinMessageFilterHook,
    .aboutAtStart = true,
    .helpMenu = kWinHelpMenu,
    .helpMenuCount = sizeof kWinHelpMenu / sizeof kWinHelpMenu[0],
    .kit = &PixelKitBuild,
    .resources = &VANTOwinResources,
    .launch = LaunchIntoWindow,
    .helpEngine = nullptr,
};

}  // namespace shell
