// The kit's own open-file dialog: a name field, a file list, a directory list, OK and Cancel.
#include <algorithm>
#include <cstring>
#include <string>
#include <unistd.h>

#include "toolkit/core/build.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_internal.h"
#include "toolkit/core/kit_state.h"

// Runs a modal file chooser that moves through the file system by changing the process's working
// directory, and nothing here changes it back, even after Cancel. OpenFileDialog keeps the mask
// and the choice in a local OpenFileState, hangs it on the session, builds the controls by hand
// and runs the dialog. OpenProc turns button and list events into actions; Accept then takes the
// name field as a new mask, a directory to enter or the final choice. After a change of mask or
// directory, Refill brings both lists up to date.
int RunModalLoop(HWND dlg, bool callHook);

namespace {

constexpr int kName = 10, kFiles = 11, kDirs = 12, kDirText = 13;


std::string Cwd() {
  char b[4096];
  return getcwd(b, sizeof b) != nullptr ? b : "";
}

void Refill(HWND dlg) {
  char pathSpec[8] = ".";
  DlgDirList(dlg, pathSpec, kDirs, kDirText, DDL_DIRECTORY | DDL_EXCLUSIVE);
  // A copy is handed over because DlgDirList takes a writable path and may alter it; the session's
  // mask must stay as the user gave it.
  std::string mask = Kit().session.openFile->mask;
  DlgDirList(dlg, mask.data(), kFiles, 0, 0);
}

void Accept(HWND dlg) {
  char text[256];
  GetDlgItemText(dlg, kName, text, sizeof text);
  std::string name = text;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  if (name.empty()) {
    MessageBeep(0);
    return;
  }
  if (name.find_first_of("*?") != std::string::npos) {
    std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) {
      if (chdir(name.substr(0, slash == 0 ? 1 : slash).c_str()) != 0) {
        MessageBeep(0);
        return;
      }
      name = name.substr(slash + 1);
    }
    Kit().session.openFile->mask = name;
    SetDlgItemText(dlg, kName, name.c_str());
    SendDlgItemMessage(dlg, kName, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    Refill(dlg);
    return;
  }
  // chdir succeeds only on a directory, so it doubles as the directory test. Other names fall
  // through and become the choice, including names that do not exist, so a caller must be ready
  // for a path with no file behind it.
  if (access(name.c_str(), F_OK) == 0 && chdir(name.c_str()) == 0) {
    SetDlgItemText(dlg, kName, Kit().session.openFile->mask.c_str());
    SendDlgItemMessage(dlg, kName, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    Refill(dlg);
    return;
  }
  // A relative name gets the working directory in front: "a.txt" in /home becomes "/home/a.txt".
  // In the root the extra separator is left out, which gives "/a.txt" and not "//a.txt".
  Kit().session.openFile->chosen = name[0] == '/' ? name : Cwd() + (Cwd() == "/" ? "" : "/") + name;
  EndDialog(dlg, 1);
}

BOOL OpenProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SendDlgItemMessage(dlg, kName, EM_LIMITTEXT, 255, 0);
    SetDlgItemText(dlg, kName, Kit().session.openFile->mask.c_str());
    Refill(dlg);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  WORD code = HIWORD(lParam);
  switch (wParam) {
    case 1:
      // With the focus in the directory list, command 1 opens the selected directory and leaves
      // the name field alone.
      if (GetFocus() == GetDlgItem(dlg, kDirs)) {
        char dir[80];
        if (DlgDirSelect(dlg, dir, kDirs)) {
          DlgDirList(dlg, dir, kDirs, kDirText, DDL_DIRECTORY | DDL_EXCLUSIVE);
          Refill(dlg);
        }
        return TRUE;
      }
      Accept(dlg);
      return TRUE;
    case 2: EndDialog(dlg, 0); return TRUE;
    case kFiles:
      if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
        char item[256];
        int sel = static_cast<int>(SendDlgItemMessage(dlg, kFiles, LB_GETCURSEL, 0, 0));
        if (sel >= 0 && SendDlgItemMessage(dlg, kFiles, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(item)) >= 0)
          SetDlgItemText(dlg, kName, item);
        // Accept reads the name field, so the item has to be copied there first; a double click
        // then acts like typing the name and choosing OK.
        if (code == LBN_DBLCLK) Accept(dlg);
      }
      return TRUE;
    case kDirs:
      if (code == LBN_DBLCLK) {
        char dir[80];
        if (DlgDirSelect(dlg, dir, kDirs)) {
          DlgDirList(dlg, dir, kDirs, kDirText, DDL_DIRECTORY | DDL_EXCLUSIVE);
          Refill(dlg);
        }
      }
      return TRUE;
    default: return FALSE;
  }
}

HWND Control(HWND dlg, const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id) {
  RECT r = {x, y, x + w, y + h};
  // Positions are given in character cells and scaled by the surface. Both corners are mapped and
  // the size is taken from their difference; with no surface the cell numbers are used as they
  // are.
  if (Surface* s = CurrentSurface()) r = s->MapDialogRect(r);
  return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left, r.bottom - r.top, dlg,
                      static_cast<HMENU>(id), 0, nullptr);
}

}  // namespace

// Returns 1 with the path filled in, or 0 on Cancel, on a failure to create the dialog or on an
// unusable buffer; path is written only when the result is 1.
int OpenFileDialog(HWND owner, const char* mask, char* path, int size) {
  if (path == nullptr || size <= 0) return 0;
  OpenFileState st;
  st.mask = mask != nullptr && mask[0] != '\0' ? mask : "*";
  OpenFileState* saved = Kit().session.openFile;
  // The session now points at a local of this call, so each return below must put the saved
  // pointer back first. Saving it also lets one such dialog run inside another.
  Kit().session.openFile = &st;
  RECT box = {0, 0, 50, 19};
  if (Surface* s = CurrentSurface()) box = s->MapDialogRect(box);
  HWND dlg = CreateDialogWindow(owner, 0, 0, box.bottom - 1, box.right - 1, "Open", 255,
                                WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, OpenProc, 0);
  if (dlg == 0) {
    Kit().session.openFile = saved;
    return 0;
  }
  CenterOnScreen(dlg);
  std::string ok = std::string(1, CurrentBuild().hotKeyMark) + "OK";
  std::string cancel = std::string(1, CurrentBuild().hotKeyMark) + "Cancel";
  Control(dlg, "Static", "File name:", 0, 2, 1, 11, 1, 0xFFFF);
  Control(dlg, "Edit", "", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 13, 1, 33, 1, kName);
  Control(dlg, "Static", "Directory:", 0, 2, 3, 11, 1, 0xFFFF);
  Control(dlg, "Static", "", SS_NOPREFIX, 13, 3, 33, 1, kDirText);
  Control(dlg, "Static", "Files", 0, 2, 5, 20, 1, 0xFFFF);
  Control(dlg, "ListBox", "", WS_TABSTOP | WS_GROUP | WS_VSCROLL | LBS_NOTIFY, 2, 6, 20, 8, kFiles);
  Control(dlg, "Static", "Directories", 0, 25, 5, 20, 1, 0xFFFF);
  Control(dlg, "ListBox", "", WS_TABSTOP | WS_GROUP | WS_VSCROLL | LBS_NOTIFY, 25, 6, 21, 8, kDirs);
  Control(dlg, "Button", ok.c_str(), WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 8, 15, 12, 1, 1);
  Control(dlg, "Button", cancel.c_str(), WS_TABSTOP | BS_PUSHBUTTON, 28, 15, 12, 1, 2);
  int result = RunDialogWindow(dlg);
  if (result == 1) {
    // A path that does not fit is cut and still reported as chosen: a buffer of 80 takes at most
    // 79 bytes and the terminator.
    std::size_t n = std::min(st.chosen.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(path, st.chosen.data(), n);
    path[n] = '\0';
  }
  Kit().session.openFile = saved;
  return result == 1 ? 1 : 0;
}
