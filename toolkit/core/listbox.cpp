// The list box: items, selection by keys and mouse, scrolling, notifications.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <strings.h>

#include "toolkit/core/build.h"
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_internal.h"

// Runs a list box whose items, selection, top row and item links live in the window record.
// ListBoxProc turns messages into calls of small helpers: user actions go through Select, which
// clamps, scrolls and notifies the parent, while changes to the items or the top row end in
// SyncScrollBar. Items and links are parallel vectors and must grow and shrink together.
// Notifications can run code that destroys the list, so its record is looked up again where it is
// needed afterwards.
int FillDirectoryList(HWND list, const char* pattern, UINT attributes);

namespace {

int Count(const Window& w) { return static_cast<int>(w.list.items.size()); }

int ItemHeight(HWND hwnd) {
  Surface* s = CurrentSurface();
  // The floor of 1 protects the divisions by this height.
  return s != nullptr ? std::max(1, s->ListItemHeight(hwnd)) : 1;
}

int VisibleRows(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return std::max(1, (r.bottom - r.top) / ItemHeight(hwnd));
}

void SyncScrollBar(Window& w) {
  int rows = VisibleRows(w.handle);
  // The last page stays full: 10 items in 4 rows allow a top of at most 6. Callers may therefore
  // set any top and leave the range to this step.
  w.list.top = std::clamp(w.list.top, 0, std::max(0, Count(w) - rows));
  w.vscroll.min = 0;
  w.vscroll.max = std::max(0, Count(w) - rows);
  w.vscroll.pos = w.list.top;
  MarkScreenDirty();
}

void EnsureVisible(Window& w, int index) {
  int rows = VisibleRows(w.handle);
  // Scrolls no further than needed: with 4 rows and top 0, item 9 gives top 6 and becomes the last
  // visible row.
  if (index < w.list.top) w.list.top = index;
  if (index >= w.list.top + rows) w.list.top = index - rows + 1;
  SyncScrollBar(w);
}

// Selects an item; notifies the parent when the selection changed and `notify` is set.
void Select(HWND hwnd, int index, bool notify) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr || Count(*w) == 0) return;
  // Clamping lets callers step past either end; the selection then stays put and no notification
  // is sent.
  index = std::clamp(index, 0, Count(*w) - 1);
  bool changed = index != w->list.selection;
  w->list.selection = index;
  EnsureVisible(*w, index);
  // Notifying comes last because the parent's handler may destroy the list, after which w must not
  // be used.
  if (changed && notify) NotifyParent(hwnd, LBN_SELCHANGE);
}

// Enter on a directory entry ("[..]", "[name]") of a notifying list acts as a double-click on it,
// so directories can be changed from the keyboard; elsewhere Enter stays the dialog's. Text kit only.
bool EnterOpensEntry(const Window& w, const MSG* m) {
  if (!CurrentBuild().asciiKeysAsCharacters || m == nullptr) return false;
  if ((m->message != WM_CHAR && m->message != WM_KEYDOWN) || m->wParam != VK_RETURN) return false;
  if ((w.style & LBS_NOTIFY) == 0 || w.list.selection < 0 || w.list.selection >= Count(w)) return false;
  const std::string& s = w.list.items[w.list.selection];
  return s.size() >= 2 && s.front() == '[' && s.back() == ']';
}

int Insert(Window& w, int index, const char* text) {
  std::string s = text != nullptr ? text : "";
  // An index out of range, such as the -1 of LB_ADDSTRING, appends.
  if (index < 0 || index > Count(w)) index = Count(w);
  if ((w.style & LBS_SORT) != 0) {
    // A sorted list ignores the requested index. The new item goes after those that compare equal
    // without regard to case, so equal items keep their order of arrival.
    index = 0;
    while (index < Count(w) && strcasecmp(w.list.items[index].c_str(), s.c_str()) <= 0) ++index;
  }
  w.list.items.insert(w.list.items.begin() + index, std::move(s));
  w.list.links.insert(w.list.links.begin() + index, ItemLinks{});
  // Keeps the same item selected when one is inserted at or above it. A selection of -1 is below
  // every index and stays.
  if (w.list.selection >= index) ++w.list.selection;
  SyncScrollBar(w);
  return index;
}

int FindPrefix(const Window& w, int after, const char* prefix) {
  std::size_t n = prefix != nullptr ? std::strlen(prefix) : 0;
  // Searches in a circle from the item after the given one, which itself is tried last: with 5
  // items and after 2 the order is 3, 4, 0, 1, 2. After -1 the search begins at item 0. An empty
  // list skips the loop, and with it the division by zero.
  for (int step = 1; step <= Count(w); ++step) {
    int i = (after + step + Count(w)) % Count(w);
    if (strncasecmp(w.list.items[i].c_str(), prefix, n) == 0) return i;
  }
  return -1;
}

void HandleKey(HWND hwnd, WPARAM key) {
  Window* w = FindWindowRecord(hwnd);
  const BuildKeys& k = CurrentBuild().keys;
  int sel = w->list.selection;
  // Page keys move one row less than a page so that a row of context remains: 10 visible rows move
  // by 9, and a single row still moves by 1. Without a selection, the arrow and page keys pick
  // item 0.
  int rows = VisibleRows(hwnd);
  if (key == k.up) Select(hwnd, sel < 0 ? 0 : sel - 1, true);
  else if (key == k.down) Select(hwnd, sel < 0 ? 0 : sel + 1, true);
  else if (key == k.home) Select(hwnd, 0, true);
  else if (key == k.end) Select(hwnd, Count(*w) - 1, true);
  else if (key == k.pageUp) Select(hwnd, sel < 0 ? 0 : sel - (rows - 1 > 0 ? rows - 1 : 1), true);
  else if (key == k.pageDown) Select(hwnd, sel < 0 ? 0 : sel + (rows - 1 > 0 ? rows - 1 : 1), true);
}

// The cross-reference of item i under x of the client area, -1 for none.
int LinkAt(const Window& w, int i, int x) {
  const Surface* s = CurrentSurface();
  if (s == nullptr || i < 0 || i >= Count(w) || w.list.links[i].spans.empty()) return -1;
  const int at = s->ListItemByteAt(w.handle, w.list.items[i].c_str(), x);
  // Spans are half-open byte ranges: one from 3 to 7 covers bytes 3 to 6. A negative byte position
  // matches none.
  const std::vector<ListLinkSpan>& spans = w.list.links[i].spans;
  for (std::size_t k = 0; k < spans.size() && at >= 0; ++k)
    if (at >= spans[k].first && at < spans[k].last) return static_cast<int>(k);
  return -1;
}

void SetLinks(Window& w, int i, const ListItemLinks* links) {
  if (i < 0 || i >= Count(w)) return;
  ItemLinks& l = w.list.links[i];
  // Clearing first makes a null or empty argument remove the links.
  l.spans.clear();
  l.chosen = -1;
  if (links != nullptr && links->spans != nullptr && links->count > 0) l.spans.assign(links->spans, links->spans + links->count);
  // Checked against the spans just copied, so an index beyond them leaves none chosen.
  if (links != nullptr && links->chosen >= 0 && links->chosen < static_cast<int>(l.spans.size())) l.chosen = links->chosen;
  MarkScreenDirty();
}

}  // namespace

void SetListBoxItems(HWND list, std::vector<std::string> items) {
  Window* w = FindWindowRecord(list);
  if (w == nullptr) return;
  w->list.items = std::move(items);
  // One empty entry per item keeps links in step with items, as LinkAt indexes both alike.
  w->list.links.assign(w->list.items.size(), ItemLinks{});
  w->list.selection = -1;
  w->list.top = 0;
  SyncScrollBar(*w);
}

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_GETDLGCODE:
      // lParam may carry the message being asked about. Claiming all keys for Enter on a directory
      // entry lets it reach WM_CHAR below instead of the dialog.
      return DLGC_WANTARROWS | DLGC_WANTCHARS |
             (EnterOpensEntry(*w, reinterpret_cast<const MSG*>(lParam)) ? DLGC_WANTALLKEYS : 0);
    case LB_ADDSTRING: return Insert(*w, -1, reinterpret_cast<const char*>(lParam));
    case LB_INSERTSTRING: return Insert(*w, static_cast<std::int16_t>(wParam), reinterpret_cast<const char*>(lParam));
    case LB_DELETESTRING: {
      int i = static_cast<std::int16_t>(wParam);
      if (i < 0 || i >= Count(*w)) return LB_ERR;
      w->list.items.erase(w->list.items.begin() + i);
      w->list.links.erase(w->list.links.begin() + i);
      // Deleting the selected item clears the selection; deleting one above moves it along:
      // selection 4 becomes 3 when item 1 goes.
      if (w->list.selection == i) w->list.selection = -1;
      else if (w->list.selection > i) --w->list.selection;
      SyncScrollBar(*w);
      return Count(*w);
    }
    case LB_RESETCONTENT:
      w->list.items.clear();
      w->list.links.clear();
      w->list.selection = -1;
      w->list.top = 0;
      SyncScrollBar(*w);
      return 0;
    case LB_GETCOUNT: return Count(*w);
    case LB_GETCURSEL: return w->list.selection;
    case LB_SETCURSEL: {
      int i = static_cast<std::int16_t>(wParam);
      // An index out of range, -1 included, clears the selection and still returns LB_ERR.
      if (i < 0 || i >= Count(*w)) {
        w->list.selection = -1;
        MarkScreenDirty();
        return LB_ERR;
      }
      // A selection set by message does not notify the parent, unlike one made by key or mouse.
      Select(hwnd, i, false);
      return i;
    }
    case LB_GETSEL: return static_cast<std::int16_t>(wParam) == w->list.selection ? 1 : 0;
    case LB_GETTEXT: {
      int i = static_cast<std::int16_t>(wParam);
      char* buffer = reinterpret_cast<char*>(lParam);
      if (i < 0 || i >= Count(*w) || buffer == nullptr) return LB_ERR;
      const std::string& s = w->list.items[i];
      // The terminating zero is copied too, so the buffer needs one byte more than LB_GETTEXTLEN
      // returns.
      std::memcpy(buffer, s.c_str(), s.size() + 1);
      return static_cast<LRESULT>(s.size());
    }
    case LB_GETTEXTLEN: {
      int i = static_cast<std::int16_t>(wParam);
      if (i < 0 || i >= Count(*w)) return LB_ERR;
      return static_cast<LRESULT>(w->list.items[i].size());
    }
    case LB_FINDSTRING:
      if (Count(*w) == 0) return LB_ERR;
      return FindPrefix(*w, static_cast<std::int16_t>(wParam), reinterpret_cast<const char*>(lParam));
    case LB_SELECTSTRING: {
      if (Count(*w) == 0) return LB_ERR;
      int i = FindPrefix(*w, static_cast<std::int16_t>(wParam), reinterpret_cast<const char*>(lParam));
      if (i >= 0) Select(hwnd, i, false);
      return i;
    }
    case LB_GETTOPINDEX: return w->list.top;
    case LB_SETTOPINDEX:
      w->list.top = static_cast<std::int16_t>(wParam);
      SyncScrollBar(*w);
      return 0;
    case LB_SETITEMLINKS: SetLinks(*w, static_cast<std::int16_t>(wParam), reinterpret_cast<const ListItemLinks*>(lParam)); return 0;
    case LB_GETLINKHIT: return w->list.linkHit;
    case LB_DIR: return FillDirectoryList(hwnd, reinterpret_cast<const char*>(lParam), wParam);
    case WM_SIZE: SyncScrollBar(*w); return 0;
    case WM_KEYDOWN: HandleKey(hwnd, wParam); return 0;
    case WM_CHAR: {
      // Wraps the character as a message so that the same test decides here and in WM_GETDLGCODE.
      const MSG enter{hwnd, message, wParam, lParam, 0, {0, 0}};
      if (EnterOpensEntry(*w, &enter)) {
        NotifyParent(hwnd, LBN_DBLCLK);
        return 0;
      }
      if (wParam > ' ' && wParam < 0x7F && Count(*w) > 0) {
        char prefix[2] = {static_cast<char>(wParam), '\0'};
        // Starting after the selection makes repeated presses of a letter cycle through the items
        // that begin with it.
        int i = FindPrefix(*w, w->list.selection, prefix);
        if (i >= 0) Select(hwnd, i, true);
      }
      return 0;
    }
    case WM_VSCROLL: {
      // Scrolling moves only the top row, not the selection; SyncScrollBar corrects steps past
      // either end.
      int rows = VisibleRows(hwnd);
      switch (wParam) {
        case SB_LINEUP: --w->list.top; break;
        case SB_LINEDOWN: ++w->list.top; break;
        case SB_PAGEUP: w->list.top -= rows; break;
        case SB_PAGEDOWN: w->list.top += rows; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: w->list.top = static_cast<std::int16_t>(LOWORD(lParam)); break;
        default: break;
      }
      SyncScrollBar(*w);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The focus handlers may destroy the list, hence the second lookup.
      SetFocus(hwnd);
      w = FindWindowRecord(hwnd);
      if (w == nullptr) return 0;
      int y = static_cast<std::int16_t>(HIWORD(lParam));
      // A negative y is tested first because division rounds toward zero: -3 / 10 would give row
      // 0.
      int row = y < 0 ? -1 : y / ItemHeight(hwnd);
      int i = w->list.top + row;
      // A press that followed a cross-reference makes a double click of nothing more.
      const bool afterLink = message == WM_LBUTTONDBLCLK && w->list.linkClicked;
      w->list.linkClicked = false;
      if (row < 0 || i >= Count(*w) || afterLink) return 0;
      const int link = LinkAt(*w, i, static_cast<std::int16_t>(LOWORD(lParam)));
      // Stored before any notification, so the parent can ask for it with LB_GETLINKHIT while
      // handling one.
      w->list.linkHit = link;
      Select(hwnd, i, true);
      // The parent may have closed the list while handling LBN_SELCHANGE.
      if (!IsWindow(hwnd)) return 0;
      if (link >= 0) {
        w = FindWindowRecord(hwnd);
        // Set before the parent is told, so a double click that follows is ignored even if the
        // handler has replaced the items.
        if (w != nullptr) w->list.linkClicked = true;
        NotifyParent(hwnd, LBN_LINKCLICK);
      } else if (message == WM_LBUTTONDBLCLK) {
        NotifyParent(hwnd, LBN_DBLCLK);
      }
      return 0;
    }
    case WM_SETFOCUS:
      MarkScreenDirty();
      NotifyParent(hwnd, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      MarkScreenDirty();
      NotifyParent(hwnd, LBN_KILLFOCUS);
      return 0;
    case WM_PAINT:
      if (Surface* s = CurrentSurface()) s->PaintControl(hwnd);
      return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
