/*
 * Runs the Open dialog around its name field: selecting a file copies the name there, and OK reads
 * the name from there. OK and a double-click on a directory can both change the current directory,
 * after which the file list is filled again because its pattern is relative. The dialog ends with
 * 1 once a name is stored, and with 0 through the shared Cancel handling.
 */
#include <unistd.h>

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

constexpr int kFileList = IDC_FILEOPEN_FILES;
constexpr DWORD kHelpContext = IDH_FILEOPEN;

dialogs::DialogWork work;

void FillFiles(HWND dialog) {
  // An array rather than a pointer to a literal, because DlgDirList takes a buffer it may write
  // to.
  char pattern[] = "*.dat";
  // The 0 means no text control shows the path here; FillDirectories fills that one.
  DlgDirList(dialog, pattern, kFileList, 0, DDL_READWRITE);
}

void Open(HWND dialog) {
  dialogs::CenterDialog(dialog, 0);
  dialogs::ResetDialogWork(work);
  SendDlgItemMessage(dialog, kNameField, EM_LIMITTEXT, kFileNameLimit, 0);
  FillFiles(dialog);
  FillDirectories(dialog, work.text, sizeof work.text);
  if (!settings::optionSet.openName.Empty()) SetDlgItemText(dialog, kNameField, settings::optionSet.openName.c_str());
}

void FileListCommand(HWND dialog, WORD notification) {
  if (notification == LBN_SELCHANGE) {
    const LRESULT index = SendDlgItemMessage(dialog, kFileList, LB_GETCURSEL, 0, 0);
    // Negative when nothing is selected; the name field then keeps its text.
    if (index < 0) return;
    char name[64] = {};
    SendDlgItemMessage(dialog, kFileList, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(name));
    SetDlgItemText(dialog, kNameField, name);
  } else if (notification == LBN_DBLCLK) {
    // Relies on the selection change having already put the file's name in the field, since IDOK
    // reads only the field.
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  }
}

}  // namespace

BOOL FILEOPENMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    Open(dialog);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    const WORD notification = HIWORD(lParam);
    switch (wParam) {
      case IDOK:
        // The directory test comes first: OK on a focused directory entry enters it and keeps the
        // dialog open. Otherwise the name is stored, and an empty one also keeps the dialog open.
        if (EnterFocusedDirectory(dialog, work.text)) FillFiles(dialog);
        else if (StoreRequiredName(dialog, settings::optionSet.openName)) EndDialog(dialog, 1);
        return TRUE;
      case kFileList:
        FileListCommand(dialog, notification);
        return TRUE;
      case kDirectoryList:
        if (notification == LBN_DBLCLK && EnterSelectedDirectory(dialog, work.text)) FillFiles(dialog);
        return TRUE;
      default:
        break;
    }
  }
  return FileDialogSharedMessage(dialog, message, wParam, lParam, kHelpContext);
}

}  // namespace shell
