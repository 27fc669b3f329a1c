// The single-line edit control.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>

#include "toolkit/core/build.h"
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/surface.h"
#include "base/utf8.h"
#include "toolkit/core/window_internal.h"

namespace {

// Keeps one line of text for an edit window, with a caret, a scroll offset and a mark that selects
// everything or nothing. EditProc receives the messages and passes typing, erasing and caret keys
// to small helpers that change the window record. Helpers that alter the text finish in Changed,
// which brings the caret into view before the parent is told. Offsets move by whole UTF-8
// characters while the length limit counts bytes.
constexpr int kDefaultLimit = 30000;

// A limit of zero or less selects the default, which is how EM_LIMITTEXT with 0 takes effect.
int Limit(const Window& w) { return w.edit.limit > 0 ? w.edit.limit : kDefaultLimit; }

// Screen units of one character (the average width on a surface with a proportional font).
int CharWidth() {
  Surface* s = CurrentSurface();
  return s != nullptr ? std::max(1, s->AverageCharWidth()) : 1;
}

int VisibleWidth(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  // The division drops a partly visible character: 85 units at 8 per character give 10. The floor
  // of 1 keeps the scroll loop in KeepCaretVisible able to end.
  return std::max(1, (r.right - r.left) / CharWidth());
}

// The text is UTF-8; caret and scroll are byte offsets that always stand at the start of a
// character, and every step, erase and width counts whole characters.
bool Continues(const std::string& s, int at) {
  // Offset 0 and the end of the text never count as continuation bytes, which stops the loops that
  // step over them.
  return at > 0 && at < static_cast<int>(s.size()) &&
         (static_cast<unsigned char>(s[static_cast<std::size_t>(at)]) & 0xC0) == 0x80;
}

// In "aé" (bytes 61 C3 A9) a step from 1 lands on 3, and PrevChar from 3 lands on 1.
int NextChar(const std::string& s, int at) {
  if (at >= static_cast<int>(s.size())) return static_cast<int>(s.size());
  ++at;
  while (Continues(s, at)) ++at;
  return at;
}

int PrevChar(const std::string& s, int at) {
  if (at <= 0) return 0;
  --at;
  while (Continues(s, at)) --at;
  return at;
}

// Brings an arbitrary offset into the text and back to the start of its character: in "aé", 2
// becomes 1 and 9 becomes 3.
int Snap(const std::string& s, int at) {
  at = std::clamp(at, 0, static_cast<int>(s.size()));
  while (Continues(s, at)) --at;
  return at;
}

int CharsBetween(const std::string& s, int from, int to) {
  int n = 0;
  for (int at = from; at < to; at = NextChar(s, at)) ++n;
  return n;
}

void KeepCaretVisible(Window& w) {
  int width = VisibleWidth(w.handle);
  // Both offsets may be stale or inside a character here, and the counting below needs character
  // starts.
  w.edit.caret = Snap(w.text, w.edit.caret);
  w.edit.scroll = Snap(w.text, w.edit.scroll);
  // The caret needs a column of its own: with width 10, scroll 0 and the caret 10 characters
  // along, scroll moves to 1 and the caret stands in the last column.
  if (w.edit.caret < w.edit.scroll) w.edit.scroll = w.edit.caret;
  while (CharsBetween(w.text, w.edit.scroll, w.edit.caret) >= width) w.edit.scroll = NextChar(w.text, w.edit.scroll);
  MarkScreenDirty();
}

void Changed(Window& w) {
  KeepCaretVisible(w);
  NotifyParent(w.handle, EN_CHANGE);
}

// Sends no EN_CHANGE, so a caller that keeps the result must call Changed itself.
void DropSelection(Window& w) {
  if (!w.edit.selectAll) return;
  w.edit.selectAll = false;
  w.text.clear();
  w.edit.caret = 0;
  w.edit.scroll = 0;
}

// Types character c (a code point; the limit counts bytes, so a field never holds more than
// the buffer it is read into).
void TypeChar(Window& w, unsigned c) {
  // Case is forced on ASCII letters only; other characters stay as typed.
  if (c < 0x80 && (w.style & ES_UPPERCASE) != 0) c = static_cast<unsigned>(std::toupper(static_cast<int>(c)));
  if (c < 0x80 && (w.style & ES_LOWERCASE) != 0) c = static_cast<unsigned>(std::tolower(static_cast<int>(c)));
  std::string bytes;
  base::AppendUtf8(bytes, c);
  bool replacing = w.edit.selectAll;
  // The selection is removed before the length is checked, so the old text is kept for a refusal.
  std::string before = w.text;
  DropSelection(w);
  // At the end of the text there is nothing to overwrite, so the character is appended even in
  // overwrite mode.
  bool overwrite = !w.edit.insert && w.edit.caret < static_cast<int>(w.text.size());
  const int replaced = overwrite ? NextChar(w.text, w.edit.caret) - w.edit.caret : 0;
  // Overwriting can still grow the text: with limit 5, putting the two-byte "é" over the "b" of
  // "abcde" gives 5 - 1 + 2 = 6 and is refused.
  if (static_cast<int>(w.text.size()) - replaced + static_cast<int>(bytes.size()) > Limit(w)) {
    if (replacing) w.text = before, w.edit.selectAll = true;
    MessageBeep(0);
    NotifyParent(w.handle, EN_MAXTEXT);
    return;
  }
  w.text.replace(static_cast<std::size_t>(w.edit.caret), static_cast<std::size_t>(replaced), bytes);
  w.edit.caret += static_cast<int>(bytes.size());
  Changed(w);
}

void Backspace(Window& w) {
  if (w.edit.selectAll) {
    DropSelection(w);
    Changed(w);
    return;
  }
  // Backspace beeps at the start of the text, while Delete at the end does nothing silently.
  if (w.edit.caret == 0) {
    MessageBeep(0);
    return;
  }
  const int from = PrevChar(w.text, w.edit.caret);
  w.text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(w.edit.caret - from));
  w.edit.caret = from;
  Changed(w);
}

void Delete(Window& w) {
  if (w.edit.selectAll) {
    DropSelection(w);
    Changed(w);
    return;
  }
  if (w.edit.caret >= static_cast<int>(w.text.size())) return;
  w.text.erase(static_cast<std::size_t>(w.edit.caret),
               static_cast<std::size_t>(NextChar(w.text, w.edit.caret) - w.edit.caret));
  Changed(w);
}

// With everything selected, left and right go to the start or end of the text instead of one
// character along. Returns false for other keys before changing anything, so EditProc can try them
// as delete or insert.
bool MoveKey(Window& w, WPARAM key) {
  const BuildKeys& k = CurrentBuild().keys;
  int len = static_cast<int>(w.text.size());
  if (key == k.left) w.edit.caret = w.edit.selectAll ? 0 : PrevChar(w.text, w.edit.caret);
  else if (key == k.right) w.edit.caret = w.edit.selectAll ? len : NextChar(w.text, w.edit.caret);
  else if (key == k.home) w.edit.caret = 0;
  else if (key == k.end) w.edit.caret = len;
  else return false;
  w.edit.selectAll = false;
  KeepCaretVisible(w);
  return true;
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT:
      DefWindowProc(hwnd, message, wParam, lParam);
      // The old offsets belong to the previous text, so they are reset after the new text is set.
      w->edit.caret = 0;
      w->edit.scroll = 0;
      w->edit.selectAll = false;
      MarkScreenDirty();
      return TRUE;
    case EM_LIMITTEXT:
      w->edit.limit = wParam == 0 ? 0 : static_cast<int>(wParam);
      return 0;
    case EM_SETSEL: {
      // The halves are signed, so 0xFFFF arrives as -1 and means the end of the text.
      int start = static_cast<std::int16_t>(LOWORD(lParam));
      int end = static_cast<std::int16_t>(HIWORD(lParam));
      int len = static_cast<int>(w->text.size());
      // Only a range covering the whole text, such as 0 to -1, is kept as a selection; another
      // range just puts the caret at its end.
      w->edit.selectAll = start == 0 && (end < 0 || end >= len) && len > 0;
      w->edit.caret = end < 0 || end > len ? len : end;
      KeepCaretVisible(*w);
      return 0;
    }
    case EM_GETSEL: {
      int len = static_cast<int>(w->text.size());
      if (w->edit.selectAll) return MAKELPARAM(0, static_cast<WORD>(len));
      // Without a selection both halves carry the caret, an empty range.
      return MAKELPARAM(static_cast<WORD>(w->edit.caret), static_cast<WORD>(w->edit.caret));
    }
    case WM_SETFOCUS:
      // Gaining the focus selects the whole text, so the next typed character replaces it.
      w->edit.selectAll = !w->text.empty();
      w->edit.caret = static_cast<int>(w->text.size());
      KeepCaretVisible(*w);
      NotifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      w->edit.selectAll = false;
      MarkScreenDirty();
      NotifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_CHAR:
      // Backspace arrives as a character, Delete as a key in WM_KEYDOWN. Other control characters
      // are dropped, and so are surrogates, which are not characters on their own.
      if (wParam == VK_BACK) Backspace(*w);
      // Outside a dialog, Enter and Escape are for the window the field sits in.
      else if ((wParam == VK_RETURN || wParam == VK_ESCAPE) && w->parent != 0) SendMessage(w->parent, message, wParam, lParam);
      else if (wParam >= 0x20 && wParam != 0x7F && (wParam < 0xD800 || wParam > 0xDFFF)) TypeChar(*w, wParam);
      return 0;
    case WM_KEYDOWN:
      if (MoveKey(*w, wParam)) return 0;
      if (wParam == CurrentBuild().keys.del) Delete(*w);
      else if (wParam == CurrentBuild().keys.insert) w->edit.insert = !w->edit.insert;
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // Changing the focus runs other handlers that may destroy this window, so the record is
      // looked up again. It also selects all through WM_SETFOCUS, so the click sets selection and
      // caret afterwards.
      SetFocus(hwnd);
      w = FindWindowRecord(hwnd);
      if (w == nullptr) return 0;
      int x = static_cast<std::int16_t>(LOWORD(lParam));
      w->edit.selectAll = message == WM_LBUTTONDBLCLK && !w->text.empty();
      w->edit.caret = std::min(static_cast<int>(w->text.size()), w->edit.scroll + std::max(0, x) / CharWidth());
      KeepCaretVisible(*w);
      return 0;
    }
    case WM_PAINT:
      if (Surface* s = CurrentSurface()) s->PaintControl(hwnd);
      return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
