#include "dialogs/center_dialog.h"
#include "dialogs/dialog_help.h"
#include "dialogs/dialog_work.h"
#include "dialogs/field_check.h"
#include "dialogs/help_request.h"
#include "settings/option_set.h"
#include "shell/file_dialogs.h"
#include "shell/file_name_field.h"
#include "toolkit/core/kit.h"

namespace {

constexpr int kHelpButton = 108;
constexpr DWORD kHelpContext = 10000;

DialogWork work;

void Open(HWND dialog) {
  CenterDialog(dialog, 0);
  ResetDialogWork(work);
  SendDlgItemMessage(dialog, kNameField, EM_LIMITTEXT, kFileNameLimit, 0);
  if (!optionSet.saveName.Empty()) SetDlgItemText(dialog, kNameField, optionSet.saveName.c_str());
  FillDirectories(dialog, work.text, sizeof work.text);
}

}  // namespace

BOOL SAVEASMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Open(dialog);
      return TRUE;
    case WM_COMMAND: {
      const WORD notification = HIWORD(lParam);
      switch (wParam) {
        case IDOK:
          if (StoreRequiredName(dialog, optionSet.saveName)) EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case kDirectoryList:
          if (notification == LBN_DBLCLK) EnterSelectedDirectory(dialog, work.text);
          return TRUE;
        case kHelpButton:
          PostMessage(dialog, WM_HELPREQUEST, 0, 0);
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
    case WM_HELPREQUEST:
      ShowDialogHelp(dialog, kHelpContext);
      return TRUE;
    default:
      return FALSE;
  }
}
