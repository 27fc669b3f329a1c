/*
 * Carries out the steps that the Open and Save As procedures have in common. Each procedure
 * handles its own messages first and hands the rest to FileDialogSharedMessage. The work buffer
 * belongs to the calling dialog and carries a path from one directory call to the next, so its old
 * content is lost on each use.
 */
#include "shell/file_name_field.h"

#include <unistd.h>

#include <cstring>

#include "dialogs/center_dialog.h"
#include "dialogs/dialog_help.h"
#include "dialogs/dialog_work.h"
#include "dialogs/field_check.h"
#include "dialogs/help_request.h"
#include "shell/shell_state.h"
#include "toolkit/core/kit.h"

namespace shell {
namespace {

constexpr UINT kDirectoriesOnly = DDL_DRIVES | DDL_DIRECTORY | DDL_EXCLUSIVE;
constexpr UINT kRequiredFieldString = 3;

}  // namespace

void FillDirectories(HWND dialog, char* workBuffer, int workSize) {
  // getcwd fails rather than cuts a path that does not fit, and the buffer's content is then
  // undefined, hence the explicit empty string.
  if (getcwd(workBuffer, static_cast<std::size_t>(workSize)) == nullptr) workBuffer[0] = '\0';
  DlgDirList(dialog, workBuffer, kDirectoryList, kDirectoryText, kDirectoriesOnly);
}

bool EnterSelectedDirectory(HWND dialog, char* workBuffer) {
  // DlgDirSelect leaves the directory's name in the buffer, and DlgDirList then takes that name as
  // the path to change to and list.
  if (!DlgDirSelect(dialog, workBuffer, kDirectoryList)) return false;
  DlgDirList(dialog, workBuffer, kDirectoryList, kDirectoryText, kDirectoriesOnly);
  return true;
}

bool EnterFocusedDirectory(HWND dialog, char* workBuffer) {
  HWND list = GetDlgItem(dialog, kDirectoryList);
  // LB_GETCURSEL answers with a negative number when no entry is selected.
  if (list == 0 || GetFocus() != list || SendMessage(list, LB_GETCURSEL, 0, 0) < 0) return false;
  return EnterSelectedDirectory(dialog, workBuffer);
}

bool StoreRequiredName(HWND dialog, settings::FixedText<32>& setting) {
  char name[settings::FixedText<32>::capacity + 1] = {};
  GetDlgItemText(dialog, kNameField, name, sizeof name);
  // The setting takes the field's text even when the check below refuses it.
  setting.Assign(name);
  if (dialogs::IsFieldComplete(setting.c_str(), "NULL")) return true;
  MessageBeep(0);
  char text[128] = {};
  LoadString(Shell().instance, kRequiredFieldString, text, sizeof text);
  MessageBox(dialog, text, nullptr, MB_OK | MB_ICONINFORMATION);
  SetFocus(GetDlgItem(dialog, kNameField));
  return false;
}

BOOL FileDialogSharedMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, DWORD helpContext) {
  switch (message) {
    case WM_COMMAND: {
      // The notification code travels in the high word of lParam; wParam is the control's number
      // alone.
      const WORD notification = HIWORD(lParam);
      switch (wParam) {
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case kFileHelpButton:
          // The same message that F1 in a dialog posts through MAINHOOKPROC, so button and key
          // share one path.
          PostMessage(dialog, dialogs::WM_HELPREQUEST, 0, 0);
          return TRUE;
        case kNameField:
          return notification == EN_SETFOCUS || notification == EN_KILLFOCUS;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case dialogs::WM_HELPREQUEST:
      dialogs::ShowDialogHelp(dialog, helpContext);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace shell
