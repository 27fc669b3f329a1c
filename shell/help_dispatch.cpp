/*
 * Turns F1 and the Help menu's commands into help calls. For F1 in a menu, CheckMenuIdle sees the
 * key, sets the request flag and posts a help request; AnswerMenuHelp then looks for the
 * remembered selection in the menu bar. A title gets its help at once, while an item is chosen by
 * a posted Enter, and AnswerHelpRequest gives help for the command that results. F1 in a dialog
 * takes another path, through the message hook. The flag and the selection live in the shell state
 * and link these separate messages.
 */
#include "shell/help_dispatch.h"

#include <iterator>

#include "base/resource_ids.h"
#include "dialogs/help_request.h"
#include "shell/help_entry.h"
#include "shell/shell_build.h"
#include "shell/shell_state.h"
#include "toolkit/core/kit.h"

namespace shell {
namespace {

// The help context of each pop-up title of the bar, by position.
constexpr DWORD kTitleContexts[] = {IDH_FILE_MENU,    IDH_PARSING_MENU, IDH_MESSAGES_MENU,
                                    IDH_INPUTS_MENU,  IDH_OUTPUT_MENU,  IDH_REPORTS_MENU,
                                    IDH_LAYOUT_MENU,  IDH_HELP_MENU};

// A pop-up inside a pop-up of the bar, by both positions, and its help context.
struct InnerPopupContext {
  int position;
  int inner;
  DWORD context;
};
// Positions count from 0, so {6, 1} is the second entry under the seventh title, the one with
// IDH_LAYOUT_MENU.
constexpr InnerPopupContext kInnerPopupContexts[] = {{6, 1, IDH_LIST_REFORMAT_MENU}};

// The commands of the Help menu that are help already: F1 on them runs them.
constexpr WPARAM kHelpCommands[] = {IDM_HELP_TITLE, IDM_HELP_FOR_HELP, IDM_HELP_KEYS, IDM_HELP_INDEX};


const char* ProgramHelpFile() { return Shell().helpFileName.c_str(); }

void ContextHelp(HWND owner, DWORD context) {
  HelpCall(owner, ProgramHelpFile(), HELP_CONTEXT, context);
}

// Chooses the item F1 was pressed on: the open menu takes the posted Enter as its choice.
void AskForItemHelp(HWND window) {
  // The flag must be set before the Enter takes effect, or the chosen command would run instead of
  // showing its help.
  Shell().helpRequested = true;
  PostMessage(window, WM_KEYDOWN, VK_RETURN, 0);
}

// Walks one pop-up of the bar at `position` for the remembered selection.
void WalkPopup(HWND window, HMENU popup, int position) {
  const int count = GetMenuItemCount(popup);
  for (int inner = 0; inner < count; ++inner) {
    const UINT id = GetMenuItemID(popup, inner);
    // GetMenuItemID gives -1 for an entry that opens a pop-up. Such an entry has no command
    // number, so it is compared by its menu handle below.
    if (id != static_cast<UINT>(-1)) {
      if (id == Shell().menuSelection) AskForItemHelp(window);
      continue;
    }
    const HMENU nested = GetSubMenu(popup, inner);
    if (nested == Shell().menuSelection) {
      Shell().helpRequested = false;  // answered here: the next command runs as chosen
      for (const InnerPopupContext& c : kInnerPopupContexts) {
        if (c.position == position && c.inner == inner) ContextHelp(window, c.context);
      }
      continue;
    }
    // The selection may also be an item of the nested pop-up; the search goes no deeper than this
    // level.
    const int nestedCount = GetMenuItemCount(nested);
    for (int i = 0; i < nestedCount; ++i) {
      if (GetMenuItemID(nested, i) == Shell().menuSelection) AskForItemHelp(window);
    }
  }
}

}  // namespace

LRESULT MAINHOOKPROC(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* message = reinterpret_cast<const MSG*>(lParam);
  // Code 0 is MSGF_DIALOGBOX, so F1 pressed in a menu is left to CheckMenuIdle. The message goes
  // to the control with the focus, whose parent is the dialog.
  if (code == 0 && message != nullptr && message->message == WM_KEYDOWN &&
      message->wParam == CurrentShellBuild().f1Key) {
    PostMessage(GetParent(message->hwnd), dialogs::WM_HELPREQUEST, 0, 0);
  }
  // The message is passed down the hook chain whether or not it was F1.
  DefHookProc(code, wParam, lParam, &Shell().previousHook);
  return 0;
}

void InstallMainHook() {
  // Without this guard a second call would overwrite the saved previous hook.
  if (Shell().hookInstalled) return;
  Shell().previousHook = SetWindowsHook(CurrentShellBuild().messageFilterHook, MAINHOOKPROC);
  Shell().hookInstalled = true;
}

void RemoveMainHook() {
  if (!Shell().hookInstalled) return;
  UnhookWindowsHook(CurrentShellBuild().messageFilterHook, MAINHOOKPROC);
  Shell().previousHook = nullptr;
  Shell().hookInstalled = false;
}

bool RunHelpMenuCommand(HWND window, WPARAM command) {
  const ShellBuild& build = CurrentShellBuild();
  for (int i = 0; i < build.helpMenuCount; ++i) {
    const HelpMenuCommand& entry = build.helpMenu[i];
    if (entry.command != command) continue;
    const char* file = entry.file != nullptr ? entry.file : ProgramHelpFile();
    // A key call passes the keyword's address, not a copy, so the string must outlive the call. An
    // entry without a key passes its context number.
    const LPARAM datum = entry.key != nullptr ? reinterpret_cast<LPARAM>(entry.key) : static_cast<LPARAM>(entry.context);
    HelpCall(window, file, entry.helpCommand, datum);
    return true;
  }
  return false;
}

bool AnswerHelpRequest(HWND window, WPARAM command) {
  if (!Shell().helpRequested) return false;
  // Cleared before anything is sent: SendMessage below re-enters the window procedure with the
  // same command, which must now run rather than be taken for another help request.
  Shell().helpRequested = false;
  for (WPARAM help : kHelpCommands) {
    if (command == help) {
      SendMessage(window, WM_COMMAND, command, 0);
      return true;
    }
  }
  // A menu command's number doubles as its help context.
  ContextHelp(window, static_cast<DWORD>(command));
  return true;
}

void RememberMenuSelection(WPARAM item, LPARAM flagsAndMenu) {
  // Flags of 0xFFFF with a null menu are how WM_MENUSELECT reports that the menu has closed; 0
  // then stands for no selection.
  if (LOWORD(flagsAndMenu) == 0xFFFF && HIWORD(flagsAndMenu) == 0) {
    Shell().menuSelection = 0;
  } else {
    Shell().menuSelection = item;
  }
}

void CheckMenuIdle(HWND window, WPARAM reason) {
  // GetKeyState is negative while the key is down. The reason is tested too, because WM_ENTERIDLE
  // also comes from idle dialogs.
  if (reason != MSGF_MENU || GetKeyState(CurrentShellBuild().f1Key) >= 0) return;
  Shell().helpRequested = true;
  PostMessage(window, dialogs::WM_HELPREQUEST, 0, 0);
}

void AnswerMenuHelp(HWND window) {
  // A help request with no menu selection has nothing to look up.
  if (Shell().menuSelection == 0) return;
  const HMENU bar = GetMenu(window);
  const int count = GetMenuItemCount(bar);
  for (int position = 0; position < count; ++position) {
    const UINT id = GetMenuItemID(bar, position);
    if (id != static_cast<UINT>(-1)) {
      if (id == Shell().menuSelection) {
        AskForItemHelp(window);
        return;
      }
      continue;
    }
    const HMENU popup = GetSubMenu(bar, position);
    // For a title the remembered selection is the pop-up's handle, not a command number.
    if (popup == Shell().menuSelection) {
      // The table covers positions 0 to 7; this keeps a longer bar from reading past its end.
      if (position >= static_cast<int>(std::size(kTitleContexts))) return;
      const DWORD context = kTitleContexts[position];
      if (context == IDH_HELP_MENU) {
        // The flag stays set here: AnswerHelpRequest, given this command, clears it and sends the
        // command again to run.
        SendMessage(window, WM_COMMAND, IDM_HELP_TITLE, 0);
      } else {
        Shell().helpRequested = false;  // answered here: the next command runs as chosen
        ContextHelp(window, context);
      }
      return;
    }
    WalkPopup(window, popup, position);
  }
}

bool HelpRequested() { return Shell().helpRequested; }

void ResetHelpDispatch() {
  Shell().helpRequested = false;
  Shell().menuSelection = 0;
}

}  // namespace shell
