#include "base/resource_ids.h"
#include "dialogs/center_dialog.h"
#include "dialogs/dialog_work.h"
#include "dialogs/dialogs_state.h"
#include "dialogs/field_check.h"
#include "settings/option_set.h"
#include "shell/file_dialogs.h"
#include "shell/file_name_field.h"
#include "shell/shell_state.h"
#include "toolkit/core/kit.h"

namespace shell {
namespace {

constexpr DWORD kHelpContext = IDH_SAVEAS;

// The work record of the dialog open now.
dialogs::DialogWork& Work() { return dialogs::Dialogs().work; }

void Open(HWND dialog) {
  dialogs::CenterDialog(dialog, 0);
  dialogs::ResetDialogWork(Work());
  SendDlgItemMessage(dialog, kNameField, EM_LIMITTEXT, kFileNameLimit, 0);
  if (!settings::optionSet.saveName.Empty()) SetDlgItemText(dialog, kNameField, settings::optionSet.saveName.c_str());
  FillDirectories(dialog, Work().text, sizeof Work().text);
}

}  // namespace

BOOL SAVEASMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    Open(dialog);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    switch (wParam) {
      case IDOK:
        if (!EnterFocusedDirectory(dialog, Work().text) && StoreRequiredName(dialog, Shell().session.saveAsChosenName)) EndDialog(dialog, 1);
        return TRUE;
      case kDirectoryList:
        if (HIWORD(lParam) == LBN_DBLCLK) EnterSelectedDirectory(dialog, Work().text);
        return TRUE;
      default:
        break;
    }
  }
  return FileDialogSharedMessage(dialog, message, wParam, lParam, kHelpContext);
}

}  // namespace shell
