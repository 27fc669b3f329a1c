// Read-only views of windows and controls for surfaces (what to paint, never how to behave).
#pragma once

#include <string>

#include "toolkit/core/messages.h"
#include "toolkit/core/types.h"

enum class ControlKind : BYTE { Window, Static, Button, Edit, ListBox, ScrollBar, Dialog };

ControlKind GetControlKind(HWND hwnd);
// The text as stored (hot-key marks included).
const char* GetWindowTextView(HWND hwnd);
// A window text without the blanks at its end, which show nothing (for measuring what it shows).
inline std::string ShownText(const char* text) {
  std::string s = text != nullptr ? text : "";
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
BOOL IsButtonPressed(HWND hwnd);
int GetButtonCheck(HWND hwnd);

struct EditView {
  const char* text;
  int caret;
  int scroll;
  bool selectAll;
  bool focused;
};
BOOL GetEditView(HWND hwnd, EditView* view);

struct ListBoxView {
  int count;
  int top;
  int selection;
  bool focused;
};
BOOL GetListBoxView(HWND hwnd, ListBoxView* view);
const char* GetListBoxItem(HWND hwnd, int index);
// An item's cross-references (none for a plain item); valid until the list changes.
ListItemLinks GetListBoxItemLinks(HWND hwnd, int index);

struct ScrollBarView {
  int min, max, pos;
};
// bar: SB_HORZ or SB_VERT for a window's own bars, SB_CTL for a scroll-bar control.
BOOL GetScrollBarView(HWND hwnd, int bar, ScrollBarView* view);
// Where the thumb sits in a track of `length` cells (0 to length - 1).
int ScrollThumbOffset(const ScrollBarView& view, int length);
// The colour attribute given at creation of a dialog-type window, 255 for the default.
BYTE GetOwnAttribute(HWND hwnd);
// The font WM_SETFONT gave the window (SYSTEM_FIXED_FONT, ...), 0 when none.
HANDLE GetWindowFont(HWND hwnd);
// True for the default push button of a dialog.
BOOL IsDefaultButton(HWND hwnd);
