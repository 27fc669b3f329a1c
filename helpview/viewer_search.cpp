// The search dialog, made without a template: a topic name to look up.
#include "helpview/viewer.h"
#include "helpview/viewer_internal.h"
#include "helpview/viewer_state.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/message_box.h"
#include "toolkit/core/messages.h"
#include "toolkit/core/window_api.h"

namespace helpview {
namespace {

struct SearchControl {
  const char* className;
  const char* text;
  DWORD style;
  int column, row, width, id;
};

// Columns and rows are screen positions; RunSearchDialog turns them into positions inside the
// dialog.
constexpr SearchControl kControls[] = {
    {"Text", "Topic:", SS_LEFT, 12, 9, 6, 0},
    {"Edit", "", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 19, 9, 28, IDC_SEARCH_TOPIC},
    {"PushButton", "~OK", WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 19, 11, 8, IDOK},
    {"PushButton", "~CANCEL", WS_TABSTOP | BS_PUSHBUTTON, 32, 11, 8, IDCANCEL},
};

BOOL SearchProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  // The text is fetched while the dialog and its edit control still exist, into the buffer
  // LookupViewerName reads. Cancel leaves that buffer as it was.
  if (wParam == IDOK) {
    GetDlgItemText(dialog, IDC_SEARCH_TOPIC, Viewer().text, kTextBufferSize);
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  if (wParam == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

int RunSearchDialog(HWND viewer) {
  HWND dialog = CreateDialogWindow(viewer, 7, 10, 13, 50, "Search", 255, 0, SearchProc, 0);
  // A dialog that cannot be made gives 0, which the caller sees as not OK.
  if (dialog == 0) return 0;
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  // With the dialog's client area starting at column 11, row 8, the OK button's 19, 11 becomes 8,
  // 3.
  for (const SearchControl& c : kControls)
    CreateWindow(c.className, c.text, WS_CHILD | WS_VISIBLE | c.style, c.column - origin.x, c.row - origin.y, c.width,
                 1, dialog, static_cast<HMENU>(c.id), 0, nullptr);
  // One less than the buffer, so that the longest entry, 255 characters, fits with its ending 0.
  SendDlgItemMessage(dialog, IDC_SEARCH_TOPIC, EM_LIMITTEXT, kTextBufferSize - 1, 0);
  return RunDialogWindow(dialog);
}

}  // namespace helpview
