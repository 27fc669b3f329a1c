/*
 * Runs the Save As dialog: it offers the last saved name, lets the user change directory and ends
 * with 1 once a name is stored. There is no file list, so the typed name is the only source.
 */
#include "base/resource_ids.h"
#include "dialogs/center_dialog.h"
#include "dialogs/dialog_work.h"
#include "dialogs/field_check.h"
#include "settings/option_set.h"
#include "shell/file_dialogs.h"
#include "shell/file_name_field.h"
#include "toolkit/core/kit.h"

namespace shell {
namespace {

constexpr DWORD kHelpContext = IDH_SAVEAS;

dialogs::DialogWork work;

void Open(HWND dialog) {
  dialogs::CenterDialog(dialog, 0);
  dialogs::ResetDialogWork(work);
  SendDlgItemMessage(dialog, kNameField, EM_LIMITTEXT, kFileNameLimit, 0);
  // With no saved name the field is left as it is.
  if (!settings::optionSet.saveName.Empty()) SetDlgItemText(dialog, kNameField, settings::optionSet.saveName.c_str());
  FillDirectories(dialog, work.text, sizeof work.text);
}

}  // namespace

settings::NameText saveAsChosenName;

BOOL SAVEASMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    Open(dialog);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    switch (wParam) {
      case IDOK:
        // Entering a directory comes first and stops the test, so the name is neither stored nor
        // checked then and the dialog stays open.
        if (!EnterFocusedDirectory(dialog, work.text) && StoreRequiredName(dialog, saveAsChosenName)) EndDialog(dialog, 1);
        return TRUE;
      case kDirectoryList:
        // The result is not needed, as no file list depends on the directory.
        if (HIWORD(lParam) == LBN_DBLCLK) EnterSelectedDirectory(dialog, work.text);
        return TRUE;
      default:
        break;
    }
  }
  return FileDialogSharedMessage(dialog, message, wParam, lParam, kHelpContext);
}

}  // namespace shell
