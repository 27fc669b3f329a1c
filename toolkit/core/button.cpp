// Static text, push buttons, check boxes, radio buttons and group boxes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "toolkit/core/kit_internal.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_internal.h"

namespace {

// The kinds are numbers and not single flags, so they must be masked out and compared whole.
DWORD Kind(const Window& w) { return w.style & BS_KINDMASK; }

bool IsRadio(const Window& w) {
  return w.kind == ControlKind::Button && (Kind(w) == BS_RADIOBUTTON || Kind(w) == BS_AUTORADIOBUTTON);
}

// Clears the other automatic radio buttons of the group the button belongs to.
void ClearGroupRadios(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  Window* p = FindWindowRecord(w->parent);
  if (p == nullptr) return;
  auto& kids = p->children;
  std::size_t at = 0;
  while (at < kids.size() && kids[at] != hwnd) ++at;
  // The group starts at the nearest button at or before this one that has WS_GROUP, or else at the
  // first child, and ends before the next one that has it. With WS_GROUP on children 0 and 3, a
  // click on child 2 goes back to 0 and then clears within 0 to 2.
  std::size_t first = at;
  while (first > 0) {
    Window* c = FindWindowRecord(kids[first]);
    if (c != nullptr && (c->style & WS_GROUP) != 0) break;
    --first;
  }
  for (std::size_t i = first; i < kids.size(); ++i) {
    Window* c = FindWindowRecord(kids[i]);
    if (c == nullptr) continue;
    // The first child of the group may carry WS_GROUP itself, so it must not end the loop.
    if (i > first && (c->style & WS_GROUP) != 0) break;
    if (c->handle != hwnd && IsRadio(*c) && Kind(*c) == BS_AUTORADIOBUTTON && c->check != 0) {
      c->check = 0;
      MarkScreenDirty();
    }
  }
}

// Mouse, space bar and BM_KITCLICK all end here. The check state changes before the parent is
// told, so a parent that asks for it in its WM_COMMAND handler gets the new one. Kinds that are
// not automatic keep their state and just notify; a group box does neither.
void Click(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr || !IsReallyEnabled(*w)) return;
  switch (Kind(*w)) {
    case BS_AUTOCHECKBOX: w->check = w->check != 0 ? 0 : 1; break;
    // Goes round through 0, 1, 2 and back to 0.
    case BS_AUTO3STATE: w->check = (w->check + 1) % 3; break;
    case BS_AUTORADIOBUTTON:
      w->check = 1;
      ClearGroupRadios(hwnd);
      break;
    case BS_GROUPBOX: return;
    default: break;
  }
  MarkScreenDirty();
  NotifyParent(hwnd, BN_CLICKED);
}

}  // namespace


void NotifyParent(HWND control, WORD code) {
  Window* w = FindWindowRecord(control);
  if (w == nullptr || w->parent == 0) return;
  // The id travels in wParam; the control's handle is the low word of lParam and the notification
  // code the high word.
  SendMessage(w->parent, WM_COMMAND, w->id, MAKELPARAM(control, code));
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_PAINT:
      if (Surface* s = CurrentSurface()) s->PaintControl(hwnd);
      return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_CREATE: {
      // The CP classes stand for the button kinds their names say.
      char name[32];
      GetClassName(hwnd, name, sizeof name);
      std::string n = name;
      // Only the kind bits are replaced. CPCanvas becomes a group box whatever it was created as,
      // while the other classes keep one kind if the style asks for it: a CPRadioButton made with
      // BS_RADIOBUTTON stays a plain one, and with any other kind it becomes automatic.
      if (n == "CPCanvas") w->style = (w->style & ~BS_KINDMASK) | BS_GROUPBOX;
      else if (n == "CPRadioButton" && Kind(*w) != BS_RADIOBUTTON) w->style = (w->style & ~BS_KINDMASK) | BS_AUTORADIOBUTTON;
      else if (n == "CPCheckBox" && Kind(*w) != BS_CHECKBOX) w->style = (w->style & ~BS_KINDMASK) | BS_AUTOCHECKBOX;
      else if (n == "PushButton" && Kind(*w) != BS_DEFPUSHBUTTON) w->style = (w->style & ~BS_KINDMASK) | BS_PUSHBUTTON;
      return 0;
    }
    case WM_GETDLGCODE:
      switch (Kind(*w)) {
        case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
      }
    case BM_GETCHECK: return w->check;
    case BM_SETCHECK:
      w->check = wParam;
      MarkScreenDirty();
      return 0;
    // The check value is joined by 4 for pressed and 8 for the focus, so a checked button that has
    // the focus gives 9.
    case BM_GETSTATE: return w->check | (w->pressed ? 4 : 0) | (GetFocus() == hwnd ? 8 : 0);
    case BM_SETSTATE:
      w->pressed = wParam != 0;
      MarkScreenDirty();
      return 0;
    case BM_SETSTYLE:
      w->style = (w->style & ~BS_KINDMASK) | (wParam & BS_KINDMASK);
      MarkScreenDirty();
      return 0;
    case BM_KITCLICK: Click(hwnd); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (Kind(*w) == BS_GROUPBOX) return 0;
      SetFocus(hwnd);
      // Changing the focus sends messages, and a handler may destroy this window, so the old
      // pointer must not be used again.
      w = FindWindowRecord(hwnd);
      if (w == nullptr) return 0;
      w->pressed = true;
      w->tracking = true;
      // With the capture, the release arrives here even when the pointer has left the button.
      SetCapture(hwnd);
      MarkScreenDirty();
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      // Between press and release the button looks pressed while the pointer is over it, and it
      // acts only when the button is released over it.
      if (!w->tracking) return 0;
      RECT c{};
      GetClientRect(hwnd, &c);
      // While captured, the pointer may be left of or above the button. The cast keeps such
      // positions negative: 0xFFFF is -1 and not 65535.
      const int x = static_cast<std::int16_t>(LOWORD(lParam)), y = static_cast<std::int16_t>(HIWORD(lParam));
      const bool over = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
      if (over != w->pressed) MarkScreenDirty();
      w->pressed = over && message == WM_MOUSEMOVE;
      if (message == WM_MOUSEMOVE) return 0;
      // Tracking and capture end before Click, because the parent's handler runs inside it and may
      // open another window or destroy this one; w is not used afterwards.
      w->tracking = false;
      ReleaseCapture();
      MarkScreenDirty();
      if (over) Click(hwnd);
      return 0;
    }
    case WM_CHAR:
      if (wParam == ' ') Click(hwnd);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      MarkScreenDirty();
      return 0;
    case WM_PAINT:
      if (Surface* s = CurrentSurface()) s->PaintControl(hwnd);
      return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
