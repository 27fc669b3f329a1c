// Dialog keyboard: Tab and Shift+Tab over tab stops, arrows within a group, Enter, Escape, hot keys.
#include <cstddef>

#include "toolkit/core/build.h"
#include "base/ascii.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/window_internal.h"

namespace {

// Turns key messages into focus moves and button commands for a dialog. IsDialogMessage asks the
// focused control which keys it keeps for itself, then hands the rest to Tab movement, arrow
// movement, Enter, Escape or a hot key search. Movement goes by the order of the dialog's
// children, with WS_TABSTOP marking tab stops and WS_GROUP the start of each group. No state is
// kept here: the focus, styles and check marks are read afresh from the windows for each message.
bool Selectable(const Window& w) {
  if ((w.style & WS_VISIBLE) == 0 || (w.style & WS_DISABLED) != 0) return false;
  LRESULT code = SendMessage(w.handle, WM_GETDLGCODE, 0, 0);
  return (code & DLGC_STATIC) == 0;
}

bool IsRadio(HWND h) { return (SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0; }
bool IsPushButton(HWND h) {
  return (SendMessage(h, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The control of the dialog that holds (or is) the given window.
HWND ControlOf(HWND dlg, HWND h) {
  // The focus may rest on a window nested inside a control, so the walk climbs until the parent is
  // the dialog. The dialog itself, or a window outside it, gives 0.
  for (Window* w = FindWindowRecord(h); w != nullptr; w = FindWindowRecord(w->parent))
    if (w->parent == dlg) return w->handle;
  return 0;
}

int IndexOf(const Window& dlg, HWND c) {
  for (std::size_t i = 0; i < dlg.children.size(); ++i)
    if (dlg.children[i] == c) return static_cast<int>(i);
  return -1;
}

// The checked radio button of the group of `h`, or `h`.
HWND CheckedInGroup(HWND dlg, HWND h) {
  if (!IsRadio(h)) return h;
  HWND c = h;
  // The walk ends only by coming back to `h`, so `h` must itself be selectable; GetNextDlgTabItem
  // checks that before calling. A checked button that is hidden or disabled is passed over.
  do {
    if (IsRadio(c) && SendMessage(c, BM_GETCHECK, 0, 0) != 0) return c;
    c = GetNextDlgGroupItem(dlg, c, FALSE);
  } while (c != 0 && c != h);
  return h;
}

// Where a control stands in the tab order: a radio button stands where the tab stop of its
// group's radio buttons is, whichever of them is checked, so that Tab goes on to the tab stops
// that follow that place (check boxes inside the group among them) in template order.
int TabPlaceOf(const Window& dlg, HWND control) {
  const int at = IndexOf(dlg, control);
  if (at < 0 || !IsRadio(control)) return at;
  int first = at;
  while (first > 0 && (FindWindowRecord(dlg.children[first])->style & WS_GROUP) == 0) --first;
  const int n = static_cast<int>(dlg.children.size());
  // The first member usually carries WS_GROUP itself, so it is exempt from the test that ends the
  // group. With radios at 0 (tab stop) and 1 and a check box at 2, a control at 1 gets place 0.
  for (int i = first; i < n && (i == first || (FindWindowRecord(dlg.children[i])->style & WS_GROUP) == 0); ++i) {
    const Window* c = FindWindowRecord(dlg.children[i]);
    if ((c->style & WS_TABSTOP) != 0 && IsRadio(c->handle)) return i;
  }
  return at;
}

void FocusControl(HWND, HWND c) {
  if (c != 0) SetFocus(c);
}

// The id Enter stands for: the focused push button, otherwise the default push button or IDOK.
HWND DefaultButton(HWND dlg) {
  Window* d = FindWindowRecord(dlg);
  for (HWND c : d->children)
    if (IsDefaultButton(c)) return c;
  return 0;
}

void PressCommand(HWND dlg, HWND button, WORD id) {
  if (button != 0) {
    Window* b = FindWindowRecord(button);
    // A disabled button beeps and sends nothing, but a null button skips this test and its command
    // still goes out.
    if (b == nullptr || !IsReallyEnabled(*b)) {
      MessageBeep(0);
      return;
    }
  }
  SendMessage(dlg, WM_COMMAND, id, MAKELPARAM(button, BN_CLICKED));
}

void Enter(HWND dlg) {
  HWND f = ControlOf(dlg, GetFocus());
  if (f != 0 && IsPushButton(f)) {
    PressCommand(dlg, f, static_cast<WORD>(GetDlgCtrlID(f)));
    return;
  }
  HWND def = DefaultButton(dlg);
  // Without a default button the dialog still gets a command, with id 1 and a null control handle.
  PressCommand(dlg, def, def != 0 ? static_cast<WORD>(GetDlgCtrlID(def)) : static_cast<WORD>(1));
}

void Escape(HWND dlg) {
  HWND cancel = GetDlgItem(dlg, 2);
  PressCommand(dlg, cancel, 2);
}

// Acts on the control whose text carries hot key `letter`; false when none does.
bool HotKey(HWND dlg, int letter) {
  Window* d = FindWindowRecord(dlg);
  char want = static_cast<char>(base::AsciiLower(letter));
  for (std::size_t i = 0; i < d->children.size(); ++i) {
    Window* c = FindWindowRecord(d->children[i]);
    if (c == nullptr || (c->style & WS_VISIBLE) == 0 || HotKeyOf(c->text) != want) continue;
    // Tested before the enabled state, so a disabled label still passes its hot key on. If no
    // later control can take the focus, the search goes on for another control with the same
    // letter.
    if ((SendMessage(c->handle, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) != 0) {
      // A label's hot key moves to the next control that can take the focus.
      for (std::size_t j = i + 1; j < d->children.size(); ++j) {
        Window* n = FindWindowRecord(d->children[j]);
        if (n != nullptr && Selectable(*n)) {
          FocusControl(dlg, n->handle);
          return true;
        }
      }
      continue;
    }
    // A disabled match is skipped rather than ending the search, so a later control sharing the
    // letter can answer.
    if (!IsReallyEnabled(*c)) continue;
    // A push button is pressed where it stands, without taking the focus; other buttons are
    // focused first and then clicked.
    if (IsPushButton(c->handle)) {
      PressCommand(dlg, c->handle, c->id);
    } else {
      FocusControl(dlg, c->handle);
      if (c->kind == ControlKind::Button) SendMessage(c->handle, BM_KITCLICK, 0, 0);
    }
    return true;
  }
  return false;
}

void Arrow(HWND dlg, HWND focus, bool previous) {
  HWND next = GetNextDlgGroupItem(dlg, focus, previous);
  if (next == 0 || next == focus) return;
  FocusControl(dlg, next);
  Window* n = FindWindowRecord(next);
  // Only automatic radio buttons are checked by the move; among other controls an arrow just
  // shifts the focus.
  if (n != nullptr && n->kind == ControlKind::Button && (n->style & BS_KINDMASK) == BS_AUTORADIOBUTTON)
    SendMessage(next, BM_KITCLICK, 0, 0);
}

}  // namespace

HWND GetNextDlgTabItem(HWND dlg, HWND control, BOOL previous) {
  Window* d = FindWindowRecord(dlg);
  if (d == nullptr || d->children.empty()) return 0;
  int n = static_cast<int>(d->children.size());
  // Without a starting control, the first step lands on the last child going back (0 - 1 wraps to
  // n - 1) and on child 0 going forward (-1 + 1).
  int at = control != 0 ? TabPlaceOf(*d, control) : (previous ? 0 : -1);
  if (at < 0 && control != 0) at = -1;
  for (int step = 1; step <= n; ++step) {
    int i = ((at + (previous ? -step : step)) % n + n) % n;
    Window* c = FindWindowRecord(d->children[i]);
    if (c == nullptr || (c->style & WS_TABSTOP) == 0 || !Selectable(*c)) continue;
    // A tab stop on a radio button stands for its whole group, so the checked button gets the
    // focus. If that is the starting control, the search moves on instead of stopping there.
    HWND target = CheckedInGroup(dlg, c->handle);
    if (target != control) return target;
  }
  return 0;
}

HWND GetNextDlgGroupItem(HWND dlg, HWND control, BOOL previous) {
  Window* d = FindWindowRecord(dlg);
  if (d == nullptr) return 0;
  int at = IndexOf(*d, control);
  if (at < 0) return 0;
  int n = static_cast<int>(d->children.size());
  int first = at;
  while (first > 0 && (FindWindowRecord(d->children[first])->style & WS_GROUP) == 0) --first;
  int last = at;
  while (last + 1 < n && (FindWindowRecord(d->children[last + 1])->style & WS_GROUP) == 0) ++last;
  int size = last - first + 1;
  for (int step = 1; step < size; ++step) {
    // Wraps inside the group; adding `size` before the second remainder keeps a step back from
    // going negative. For a group at 2 to 4, forward from 4 gives 2 + 3 % 3 = 2, and back from 2
    // gives 2 + (-1 + 3) % 3 = 4.
    int i = first + (((at - first) + (previous ? -step : step)) % size + size) % size;
    Window* c = FindWindowRecord(d->children[i]);
    if (c != nullptr && Selectable(*c)) return c->handle;
  }
  // With no other selectable member the control itself comes back, not 0; Arrow and CheckedInGroup
  // both test for this.
  return control;
}

BOOL IsDialogMessage(HWND dlg, MSG* m) {
  Window* d = FindWindowRecord(dlg);
  if (d == nullptr || m == nullptr) return FALSE;
  if (m->hwnd != dlg && TopLevelOf(m->hwnd) != dlg) return FALSE;
  HWND focus = ControlOf(dlg, GetFocus());
  // The message goes along in lParam, so a control can answer for this particular key. With no
  // focused control the code is 0 and nothing is held back from the dialog.
  LRESULT code = focus != 0 ? SendMessage(focus, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(m)) : 0;
  const BuildKeys& k = CurrentBuild().keys;
  switch (m->message) {
    case WM_KEYDOWN: {
      WPARAM key = m->wParam;
      if ((code & DLGC_WANTALLKEYS) != 0) return FALSE;
      bool shiftTab = IsShiftTabKey(key);
      if ((key == VK_TAB || shiftTab) && (code & DLGC_WANTTAB) == 0) {
        HWND next = GetNextDlgTabItem(dlg, focus, shiftTab ? TRUE : FALSE);
        if (next != 0) FocusControl(dlg, next);
        // The key counts as handled even when there is no other tab stop, and the focus then stays
        // put.
        return TRUE;
      }
      if (key == VK_RETURN) {
        Enter(dlg);
        return TRUE;
      }
      if (key == VK_ESCAPE) {
        Escape(dlg);
        return TRUE;
      }
      bool arrow = key == k.up || key == k.down || key == k.left || key == k.right;
      if (arrow && focus != 0 && (code & DLGC_WANTARROWS) == 0) {
        Arrow(dlg, focus, key == k.up || key == k.left);
        return TRUE;
      }
      return FALSE;
    }
    case WM_CHAR: {
      WPARAM c = m->wParam;
      if ((code & DLGC_WANTALLKEYS) != 0) return FALSE;
      if (c == VK_RETURN) {
        Enter(dlg);
        return TRUE;
      }
      if (c == VK_ESCAPE) {
        Escape(dlg);
        return TRUE;
      }
      if (c == VK_TAB) {
        if ((code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) != 0) return FALSE;
        HWND next = GetNextDlgTabItem(dlg, focus, FALSE);
        if (next != 0) FocusControl(dlg, next);
        return TRUE;
      }
      // A control that takes typed characters keeps its plain letters, so there hot keys work only
      // through WM_SYSCHAR, which does not look at `code`.
      if ((code & DLGC_WANTCHARS) != 0 || c <= ' ') return FALSE;
      return HotKey(dlg, static_cast<int>(c)) ? TRUE : FALSE;
    }
    case WM_SYSCHAR:
      if (m->wParam == ' ' && CurrentBuild().controlMenu) return FALSE;  // the dialog's control menu
      if (!HotKey(dlg, static_cast<int>(m->wParam))) MessageBeep(0);
      return TRUE;
    default:
      return FALSE;
  }
}
