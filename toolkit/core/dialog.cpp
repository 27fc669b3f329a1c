// Dialogs: creation from templates or by position, the dialog window procedure, modal loops,
// and the dialog item operations.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "toolkit/core/build.h"
#include "toolkit/core/control_view.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/kit_resources.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_internal.h"

namespace {

// The focus a dialog starts with: the first tab stop, or the checked radio button of its group.
// Without tab stops, the first enabled control that takes the focus (not a static text or a frame).
HWND InitialFocus(HWND dlg) {
  HWND first = GetNextDlgTabItem(dlg, 0, FALSE);
  if (first != 0) return first;
  for (HWND c = GetWindow(dlg, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
    ControlKind kind = GetControlKind(c);
    // A group box has the button kind but is only a frame, so its style has to be tested too.
    bool frame = kind == ControlKind::Button && (GetWindowStyle(c) & BS_KINDMASK) == BS_GROUPBOX;
    if (kind != ControlKind::Static && !frame && IsWindowEnabled(c) && IsWindowVisible(c)) return c;
  }
  return 0;
}

// Builds the dialog hidden, then its controls in template order, and returns 0 if any of them
// cannot be made. Showing it and sending WM_INITDIALOG are left to Initialise.
HWND CreateFromTemplate(const DialogTemplate& t, HWND owner, DLGPROC proc) {
  Surface* s = CurrentSurface();
  RECT r = {t.x, t.y, t.x + t.cx, t.y + t.cy};
  if (s != nullptr) r = s->MapTemplateRect(t, r, true);
  // Without DS_ABSALIGN the position counts from the owner's client area: a mapped left of 5 over
  // a client area starting at 10 gives 15. All four edges move alike, so the size stays.
  if (Window* o = FindWindowRecord(owner); o != nullptr && (t.style & DS_ABSALIGN) == 0) {
    RECT oc = ScreenClientRect(*o);
    r.left += oc.left;
    r.right += oc.left;
    r.top += oc.top;
    r.bottom += oc.top;
  }
  const char* cls = t.className != nullptr && t.className[0] != '\0' ? t.className : "#32770";
  // WS_VISIBLE is taken out so that the dialog does not appear before WM_INITDIALOG has been
  // handled.
  DWORD style = (t.style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
  HWND dlg = CreateWindow(cls, t.caption, style, r.left, r.top, r.right - r.left, r.bottom - r.top, owner, 0, 0, nullptr);
  if (dlg == 0) return 0;
  Window* w = FindWindowRecord(dlg);
  // EndDialog refuses windows without this mark.
  w->isDialog = true;
  w->dialog.proc = proc;
  if (s != nullptr) s->TemplateDialogCreated(dlg, t);
  for (int i = 0; i < t.controlCount; ++i) {
    const ControlTemplate& c = t.controls[i];
    RECT cr = {c.x, c.y, c.x + c.cx, c.y + c.cy};
    if (s != nullptr) cr = s->MapTemplateRect(t, cr, false);
    // The control's id travels in the menu argument; GetDlgItem later finds the control by it.
    HWND h = CreateWindow(c.className, c.text, c.style | WS_CHILD, cr.left, cr.top, cr.right - cr.left,
                          cr.bottom - cr.top, dlg, static_cast<HMENU>(c.id), 0, nullptr);
    if (h == 0) {
      std::fprintf(stderr, "dialog %s: control %d of class \"%s\" cannot be made\n", t.name, c.id,
                   c.className != nullptr ? c.className : "");
      DestroyWindow(dlg);
      return 0;
    }
  }
  // Runs last because how far a control may widen depends on its neighbours, which must all exist
  // by then.
  FitControlsToTheirTexts(dlg);
  return dlg;
}

// Sends the init-dialog message and sets the first focus.
void Initialise(HWND dlg) {
  HWND first = InitialFocus(dlg);
  LRESULT r = SendMessage(dlg, WM_INITDIALOG, first, 0);
  // The procedure may have destroyed the dialog while handling the message.
  if (!IsWindow(dlg)) return;
  ShowWindow(dlg, SW_SHOW);
  first = InitialFocus(dlg);  // the procedure may have checked another radio button
  // A non-zero answer asks for the default focus. After zero, a focus the procedure has set inside
  // this dialog is kept.
  if (r != 0 && IsWindow(first) && !FindWindowRecord(dlg)->dialog.ended) {
    SetFocus(first);
  } else if (GetFocus() == 0 || TopLevelOf(GetFocus()) != dlg) {
    SetFocus(first != 0 ? first : dlg);
  }
}

}  // namespace

BOOL IsDefaultButton(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w != nullptr && w->kind == ControlKind::Button && (w->style & BS_KINDMASK) == BS_DEFPUSHBUTTON ? TRUE
                                                                                                          : FALSE;
}

// The modal loop shared by dialogs (hook on) and message boxes (hook off).
int RunModalLoop(HWND dlg, bool callHook) {
  Window* w = FindWindowRecord(dlg);
  if (w == nullptr) return -1;
  HWND owner = w->owner;
  HWND focusBefore = GetFocus();
  // Remembered so that an owner already disabled before the call is not enabled at the end.
  bool ownerWasEnabled = owner != 0 && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  w->dialog.modalRunning = true;
  bool dialogKeys = w->kind == ControlKind::Dialog;
  MSG m;
  // The record is looked up again on each turn, since a dispatched message may have destroyed the
  // dialog.
  while ((w = FindWindowRecord(dlg)) != nullptr && !w->dialog.ended) {
    if (!GetMessage(&m, 0, 0, 0)) {
      // The quit message is posted again so that the loop outside this one sees it and ends too.
      PostQuitMessage(static_cast<std::int16_t>(m.wParam));
      break;
    }
    if (callHook && CallMessageFilter(MSGF_DIALOGBOX, &m)) continue;
    // A dialog-type window of a program's own class handles its keys itself.
    if (!dialogKeys || !IsDialogMessage(dlg, &m)) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  int result = 0;
  if ((w = FindWindowRecord(dlg)) != nullptr) {
    result = w->dialog.result;
    w->dialog.modalRunning = false;
  }
  // Enabled before the focus goes back, so that it does not return to a window this loop still
  // holds disabled.
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  DestroyWindow(dlg);
  if (IsWindow(focusBefore)) SetFocus(focusBefore);
  else if (IsWindow(owner)) SetFocus(owner);
  return result;
}

int DialogBox(HINSTANCE, const char* templateName, HWND owner, DLGPROC proc) {
  const DialogTemplate* t = FindDialogTemplate(templateName);
  if (t == nullptr) {
    std::fprintf(stderr, "dialog template %s not found\n", templateName != nullptr ? templateName : "(null)");
    return -1;
  }
  RegisterSystemClasses();
  HWND dlg = CreateFromTemplate(*t, owner, proc);
  if (dlg == 0) return -1;
  Initialise(dlg);
  return RunModalLoop(dlg, true);
}

// No modal loop runs and the owner stays enabled, so the caller's own message loop has to serve
// the dialog.
HWND CreateDialog(HINSTANCE, const char* templateName, HWND owner, DLGPROC proc) {
  const DialogTemplate* t = FindDialogTemplate(templateName);
  if (t == nullptr) return 0;
  RegisterSystemClasses();
  HWND dlg = CreateFromTemplate(*t, owner, proc);
  if (dlg != 0) Initialise(dlg);
  return dlg;
}

// Only makes the window: it stays hidden and gets no WM_INITDIALOG here, so controls can be added
// before RunDialogWindow.
HWND CreateDialogWindowOfClass(const char* className, HWND parent, int top, int left, int bottom, int right,
                               const char* title, BYTE attribute, DWORD style, DLGPROC proc, int id) {
  RegisterSystemClasses();
  style = TranslateStyle(style);
  if (style == 0) style = WS_CAPTION | WS_SYSMENU;
  style = (style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
  // The far edges are inclusive, hence the + 1: left 10 and right 19 give a width of 10.
  HWND dlg = CreateWindow(className, title, style, left, top, right - left + 1, bottom - top + 1, parent,
                          0, 0, nullptr);
  if (dlg == 0) return 0;
  Window* w = FindWindowRecord(dlg);
  w->isDialog = true;
  w->dialog.proc = proc;
  w->id = static_cast<WORD>(id);
  w->attribute = attribute;
  return dlg;
}

HWND CreateDialogWindow(HWND parent, int top, int left, int bottom, int right, const char* title, BYTE attribute,
                        DWORD style, DLGPROC proc, int id) {
  return CreateDialogWindowOfClass("#32770", parent, top, left, bottom, right, title, attribute, style, proc, id);
}

int RunDialogWindow(HWND dlg) {
  Window* w = FindWindowRecord(dlg);
  if (w == nullptr) return -1;
  // Only windows of the dialog kind get WM_INITDIALOG; one of a program's own class is just shown
  // and given the focus.
  if (w->kind == ControlKind::Dialog) {
    Initialise(dlg);
  } else {
    ShowWindow(dlg, SW_SHOW);
    if (GetFocus() == 0 || TopLevelOf(GetFocus()) != dlg) SetFocus(dlg);
  }
  return RunModalLoop(dlg, true);
}

BOOL EndDialog(HWND dlg, int result) {
  Window* w = FindWindowRecord(dlg);
  if (w == nullptr || !w->isDialog) return FALSE;
  w->dialog.result = result;
  w->dialog.ended = true;
  // Under a modal loop the window lives on until the loop sees the ended flag, fetches the result
  // and destroys it. Without a loop nothing else would, so it goes at once.
  if (!w->dialog.modalRunning) DestroyWindow(dlg);
  return TRUE;
}

LRESULT DefDlgProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowRecord(dlg);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_CLOSE:
      // Closing is posted as a click on control 2, so the dialog's procedure handles both in one
      // place.
      PostMessage(dlg, WM_COMMAND, 2, MAKELPARAM(GetDlgItem(dlg, 2), BN_CLICKED));
      return 0;
    case WM_COMMAND:
      // Without a procedure, commands 1 and 2 end the dialog with that number as its result; with
      // one, the procedure has to call EndDialog itself.
      if (w->dialog.proc == nullptr && (wParam == 1 || wParam == 2)) EndDialog(dlg, wParam);
      return 0;
    case WM_SETFOCUS:
      // The focus returns to the control that last had it, provided that control still exists in
      // this dialog; otherwise the first tab stop gets it.
      if (IsWindow(w->dialog.lastFocus) && TopLevelOf(w->dialog.lastFocus) == dlg) SetFocus(w->dialog.lastFocus);
      else if (HWND first = GetNextDlgTabItem(dlg, 0, FALSE)) SetFocus(first);
      return 0;
    default: return DefWindowProc(dlg, message, wParam, lParam);
  }
}

// The dialog's procedure sees each message first. A non-zero answer is final, and zero passes the
// message to DefDlgProc.
LRESULT DialogWindowProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowRecord(dlg);
  if (w == nullptr) return 0;
  if (w->dialog.proc != nullptr) {
    BOOL handled = w->dialog.proc(dlg, message, wParam, lParam);
    if (handled != 0) return handled;
    // DefDlgProc would answer TRUE here, and Initialise would then override the focus the
    // procedure chose.
    if (message == WM_INITDIALOG) return FALSE;
  }
  return DefDlgProc(dlg, message, wParam, lParam);
}

// Dialog items.

HWND GetDlgItem(HWND dlg, int id) {
  Window* w = FindWindowRecord(dlg);
  if (w == nullptr) return 0;
  // Searches direct children only and returns the first match. Ids are compared as WORD, so -1
  // finds a control whose id is 65535.
  for (HWND c : w->children)
    if (Window* cw = FindWindowRecord(c); cw != nullptr && cw->id == static_cast<WORD>(id)) return c;
  return 0;
}

BOOL SetDlgItemText(HWND dlg, int id, const char* text) {
  HWND h = GetDlgItem(dlg, id);
  return h != 0 ? SetWindowText(h, text) : FALSE;
}

int GetDlgItemText(HWND dlg, int id, char* buffer, int size) {
  HWND h = GetDlgItem(dlg, id);
  if (h == 0) {
    // Emptied so that the caller does not read old contents when the control is missing.
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return 0;
  }
  return GetWindowText(h, buffer, size);
}

UINT GetDlgItemInt(HWND dlg, int id, BOOL* translated, BOOL isSigned) {
  // Set first, so that each early return below reports failure; a returned 0 is a real value only
  // when this ends up TRUE.
  if (translated != nullptr) *translated = FALSE;
  HWND h = GetDlgItem(dlg, id);
  if (h == 0) return 0;
  std::string text = GetWindowTextView(h);
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (isSigned && i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  long value = 0;
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    // Growth stops past 1000000, which prevents overflow on long digit strings while keeping the
    // value far enough out of range to be refused below.
    if (value <= 1000000) value = value * 10 + (text[i] - '0');
    ++i;
    ++digits;
  }
  if (digits == 0) return 0;
  if (negative) value = -value;
  // The limits are those of 16 bits: 40000 is accepted unsigned but refused signed.
  if (isSigned ? (value < -32768 || value > 32767) : value > 65535) return 0;
  if (translated != nullptr) *translated = TRUE;
  return static_cast<UINT>(static_cast<int>(value));
}

// Only the low 16 bits count: 65535 is written as "-1" when signed and as "65535" otherwise.
BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned) {
  char buffer[16];
  if (isSigned)
    std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(static_cast<std::int16_t>(value)));
  else
    std::snprintf(buffer, sizeof buffer, "%u", value & 0xFFFFu);
  return SetDlgItemText(dlg, id, buffer);
}

LRESULT SendDlgItemMessage(HWND dlg, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND h = GetDlgItem(dlg, id);
  // A missing control gives 0, which cannot be told from a control that answers 0.
  return h != 0 ? SendMessage(h, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dlg, int id, UINT check) {
  HWND h = GetDlgItem(dlg, id);
  if (h == 0) return FALSE;
  SendMessage(h, BM_SETCHECK, static_cast<WPARAM>(check), 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dlg, int id) {
  HWND h = GetDlgItem(dlg, id);
  return h != 0 ? static_cast<UINT>(SendMessage(h, BM_GETCHECK, 0, 0)) : 0;
}

// Sets the chosen button and clears the others in the inclusive id range. Ids without a control
// are skipped, and a checkId outside the range clears them all.
BOOL CheckRadioButton(HWND dlg, int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id)
    if (HWND h = GetDlgItem(dlg, id)) SendMessage(h, BM_SETCHECK, id == checkId ? 1 : 0, 0);
  return TRUE;
}

void CenterOnScreen(HWND hwnd) {
  Surface* s = CurrentSurface();
  RECT r;
  if (s == nullptr || !GetWindowRect(hwnd, &r)) return;
  int width = r.right - r.left;
  int height = r.bottom - r.top;
  // Over the window it belongs to, where that window is now; kept on the screen.
  RECT over{0, 0, s->Width(), s->Height()};
  HWND owner = GetWindow(hwnd, GW_OWNER);
  if (owner != 0 && owner != hwnd && IsWindowVisible(owner)) GetWindowRect(owner, &over);
  // On a screen 80 wide without a visible owner, a width of 40 gives x = (0 + 80 - 40) / 2 = 20.
  int x = (over.left + over.right - width) / 2;
  int y = (over.top + over.bottom - height) / 2;
  // The outer max wins when the window is wider than the screen, so its left edge stays visible at
  // 0; the same holds for the top.
  x = std::max(0, std::min(x, s->Width() - width));
  y = std::max(0, std::min(y, s->Height() - height));
  MoveWindow(hwnd, x, y, width, height, FALSE);
}
