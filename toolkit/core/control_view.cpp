// Read-only views of windows and controls for surfaces.
#include <cstddef>

#include "toolkit/core/window_internal.h"

// Lets drawing code read window state without touching the records. A getter looks the handle up
// with FindWindowRecord and gives a neutral answer when there is no record, so a stale handle
// needs no check first. Text and item pointers point into the record's own strings, so use them
// before the text or list changes.
ControlKind GetControlKind(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w != nullptr ? w->kind : ControlKind::Window;
}

const char* GetWindowTextView(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w != nullptr ? w->text.c_str() : "";
}

BOOL IsButtonPressed(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w != nullptr && w->pressed ? TRUE : FALSE;
}

int GetButtonCheck(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w != nullptr ? w->check : 0;
}

BOOL GetEditView(HWND hwnd, EditView* v) {
  Window* w = FindWindowRecord(hwnd);
  // On failure the caller's structure is left as it was, so test the result before reading it.
  if (w == nullptr || v == nullptr || w->kind != ControlKind::Edit) return FALSE;
  *v = {w->text.c_str(), w->edit.caret, w->edit.scroll, w->edit.selectAll, GetFocus() == hwnd};
  return TRUE;
}

BOOL GetListBoxView(HWND hwnd, ListBoxView* v) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr || v == nullptr || w->kind != ControlKind::ListBox) return FALSE;
  *v = {static_cast<int>(w->list.items.size()), w->list.top, w->list.selection, GetFocus() == hwnd};
  return TRUE;
}

const char* GetListBoxItem(HWND hwnd, int index) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr || index < 0 || index >= static_cast<int>(w->list.items.size())) return nullptr;
  return w->list.items[index].c_str();
}

ListItemLinks GetListBoxItemLinks(HWND hwnd, int index) {
  Window* w = FindWindowRecord(hwnd);
  // Links have their own bound: an index valid in items may lie past the end of links, and then
  // counts as a plain item.
  if (w == nullptr || index < 0 || index >= static_cast<int>(w->list.links.size())) return ListItemLinks{nullptr, 0, -1};
  const ItemLinks& l = w->list.links[static_cast<std::size_t>(index)];
  return ListItemLinks{l.spans.data(), static_cast<int>(l.spans.size()), l.chosen};
}

HANDLE GetWindowFont(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w != nullptr ? w->font : 0;
}

BYTE GetOwnAttribute(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  // 255 is also the mark for default colours.
  return w != nullptr ? w->attribute : 255;
}
