// Menu records and the menu operations.
#include <algorithm>
#include <cstring>

#include "toolkit/core/build.h"
#include "toolkit/core/kit_resources.h"
#include "toolkit/core/menu_internal.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_internal.h"
#include "toolkit/core/kit_state.h"

namespace {

// Menus live in one session table, and a handle is kFirstMenuHandle plus the slot's index, so
// finding a record takes a subtraction and a check of its used mark. Destroying a menu frees its
// slot, and creation takes the lowest free slot before the table grows. Pop-ups are stored just
// like bars; a title item holds the pop-up's handle rather than its record, so a pop-up must exist
// before it is appended but can be filled later. Reading or changing an item's state goes through
// one lookup by command or position. The layout functions at the end compute rectangles from the
// current surface's metrics.
HMENU NewMenu() {
  for (std::size_t i = 0; i < Kit().session.menus.size(); ++i)
    if (!Kit().session.menus[i].used) {
      Kit().session.menus[i] = Menu{};
      Kit().session.menus[i].used = true;
      return static_cast<HMENU>(kFirstMenuHandle + i);
    }
  // The limit keeps handles within 16 bits: with 0x3FFF slots the last one is 0xC000 + 0x3FFE =
  // 0xFFFE.
  if (Kit().session.menus.size() >= 0x3FFF) return 0;
  Kit().session.menus.push_back(Menu{});
  Kit().session.menus.back().used = true;
  return static_cast<HMENU>(kFirstMenuHandle + Kit().session.menus.size() - 1);
}

// Finds an item by command (searching pop-ups too) or by position.
MenuItem* FindItem(HMENU menu, UINT item, UINT flags) {
  Menu* m = FindMenu(menu);
  if (m == nullptr) return nullptr;
  // A position applies to the named menu alone. It is unsigned, so a caller's -1 becomes a huge
  // number and fails the size check.
  if ((flags & MF_BYPOSITION) != 0) return item < m->items.size() ? &m->items[item] : nullptr;
  for (MenuItem& it : m->items) {
    // The first match in depth-first order wins. Separators are passed over because loaded ones
    // carry id 0, which a search for command 0 would otherwise match.
    if (it.popup == 0 && !it.separator && it.id == item) return &it;
    if (it.popup != 0)
      if (MenuItem* inner = FindItem(it.popup, item, flags)) return inner;
  }
  return nullptr;
}

}  // namespace

Menu* FindMenu(HMENU menu) {
  // Rejecting low values also covers 0, the no-menu handle, and keeps the subtraction below from
  // wrapping.
  if (menu < kFirstMenuHandle) return nullptr;
  std::size_t i = menu - kFirstMenuHandle;
  return i < Kit().session.menus.size() && Kit().session.menus[i].used ? &Kit().session.menus[i] : nullptr;
}

HMENU CreateMenu() { return NewMenu(); }
HMENU CreatePopupMenu() { return NewMenu(); }
BOOL IsMenu(HMENU menu) { return FindMenu(menu) != nullptr ? TRUE : FALSE; }

BOOL DestroyMenu(HMENU menu) {
  Menu* m = FindMenu(menu);
  if (m == nullptr) return FALSE;
  // The handles are collected first because clearing the items loses them. The slot is freed
  // before the descent, so a pop-up listed twice is simply not found the second time.
  std::vector<HMENU> inner;
  for (const MenuItem& it : m->items)
    if (it.popup != 0) inner.push_back(it.popup);
  m->used = false;
  m->items.clear();
  for (HMENU p : inner) DestroyMenu(p);
  return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, const char* text) {
  Menu* m = FindMenu(menu);
  if (m == nullptr) return FALSE;
  MenuItem it;
  it.separator = (flags & MF_SEPARATOR) != 0;
  // The same argument is a pop-up handle with MF_POPUP and a command number without it. A dead
  // handle is refused before anything is added.
  if ((flags & MF_POPUP) != 0) {
    if (FindMenu(static_cast<HMENU>(idOrPopup)) == nullptr) return FALSE;
    it.popup = static_cast<HMENU>(idOrPopup);
  } else {
    it.id = idOrPopup;
  }
  if (!it.separator && text != nullptr) it.text = text;
  it.checked = (flags & CurrentBuild().mfChecked) != 0;
  it.grayed = (flags & MF_GRAYED) != 0;
  it.disabled = (flags & MF_DISABLED) != 0;
  m->items.push_back(std::move(it));
  MarkScreenDirty();
  return TRUE;
}

HMENU LoadMenu(HINSTANCE, const char* name) {
  const MenuTemplate* t = FindMenuTemplate(name);
  if (t == nullptr) return 0;
  HMENU bar = CreateMenu();
  // The top of the stack is the menu being filled. For PopupBegin, Item, PopupEnd the stack goes
  // bar; bar, p; bar, and the item lands in p.
  std::vector<HMENU> stack{bar};
  for (int i = 0; i < t->entryCount; ++i) {
    const MenuTemplateEntry& e = t->entries[i];
    UINT state = 0;
    if ((e.flags & MENU_CHECKED) != 0) state |= CurrentBuild().mfChecked;
    if ((e.flags & MENU_GRAYED) != 0) state |= MF_GRAYED;
    if ((e.flags & MENU_INACTIVE) != 0) state |= MF_DISABLED;
    switch (e.kind) {
      case MenuEntryKind::Item: AppendMenu(stack.back(), state, static_cast<UINT>(e.id), e.text); break;
      case MenuEntryKind::Separator: AppendMenu(stack.back(), MF_SEPARATOR, 0, nullptr); break;
      case MenuEntryKind::PopupBegin: {
        HMENU p = CreatePopupMenu();
        // A title takes greying from its entry but no check mark, and joins its parent while still
        // empty.
        AppendMenu(stack.back(), MF_POPUP | (state & (MF_GRAYED | MF_DISABLED)), p, e.text);
        stack.push_back(p);
        break;
      }
      case MenuEntryKind::PopupEnd:
        // The bar stays at the bottom even if ends outnumber begins, so stack.back() remains
        // valid.
        if (stack.size() > 1) stack.pop_back();
        break;
    }
  }
  return bar;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  Window* w = FindWindowRecord(hwnd);
  // Child windows are refused, while a menu of 0 passes the next test and removes the bar. The
  // menu being replaced is not destroyed; it keeps its slot until DestroyMenu.
  if (w == nullptr || w->parent != 0) return FALSE;
  if (menu != 0 && FindMenu(menu) == nullptr) return FALSE;
  w->menu = menu;
  MarkScreenDirty();
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w != nullptr ? w->menu : 0;
}

void DrawMenuBar(HWND) { MarkScreenDirty(); }

HMENU GetSubMenu(HMENU menu, int position) {
  Menu* m = FindMenu(menu);
  // A result of 0 stands for a bad position as well as for an item without a pop-up.
  if (m == nullptr || position < 0 || position >= static_cast<int>(m->items.size())) return 0;
  return m->items[position].popup;
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = FindMenu(menu);
  return m != nullptr ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  Menu* m = FindMenu(menu);
  if (m == nullptr || position < 0 || position >= static_cast<int>(m->items.size())) return static_cast<UINT>(-1);
  const MenuItem& it = m->items[position];
  return it.popup != 0 ? static_cast<UINT>(-1) : it.id;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
  MenuItem* it = FindItem(menu, item, flags);
  if (it == nullptr || buffer == nullptr || size <= 0) return 0;
  // The size includes the terminator: "Open" with size 4 is cut to "Ope" and returns 3. Hot-key
  // marks and tabs are copied as stored.
  int n = std::min<int>(static_cast<int>(it->text.size()), size - 1);
  std::memcpy(buffer, it->text.data(), n);
  buffer[n] = '\0';
  return n;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  MenuItem* it = FindItem(menu, item, flags);
  // This value has every bit set, so callers must compare with it before testing single flags.
  if (it == nullptr) return static_cast<UINT>(-1);
  UINT s = 0;
  if (it->checked) s |= CurrentBuild().mfChecked;
  if (it->grayed) s |= MF_GRAYED;
  if (it->disabled) s |= MF_DISABLED;
  if (it->separator) s |= MF_SEPARATOR;
  // No item count in the high byte for a pop-up: it would read as the text kit's check flag.
  if (it->popup != 0) s |= MF_POPUP;
  return s;
}

UINT CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  MenuItem* it = FindItem(menu, item, flags);
  if (it == nullptr) return static_cast<UINT>(-1);
  UINT before = it->checked ? CurrentBuild().mfChecked : MF_UNCHECKED;
  it->checked = (flags & CurrentBuild().mfChecked) != 0;
  MarkScreenDirty();
  return before;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  MenuItem* it = FindItem(menu, item, flags);
  if (it == nullptr) return static_cast<UINT>(-1);
  UINT before = (it->grayed ? MF_GRAYED : 0) | (it->disabled ? MF_DISABLED : 0);
  // Both marks are replaced together: MF_ENABLED, being 0, clears the two, and MF_GRAYED alone
  // drops an earlier MF_DISABLED.
  it->grayed = (flags & MF_GRAYED) != 0;
  it->disabled = (flags & MF_DISABLED) != 0;
  MarkScreenDirty();
  return before;
}

// Layout.

RECT MenuBarItemRect(HWND hwnd, int position) {
  Window* w = FindWindowRecord(hwnd);
  Surface* s = CurrentSurface();
  Menu* m = w != nullptr ? FindMenu(w->menu) : nullptr;
  if (m == nullptr || s == nullptr || position < 0 || position >= static_cast<int>(m->items.size())) return {0, 0, 0, 0};
  SurfaceMetrics mt = s->Metrics();
  RECT c = ScreenClientRect(*w);
  // The bar occupies one item height directly above the client area.
  int top = c.top - mt.menuItemHeight;
  int x = c.left;
  // Titles are laid end to end with their gaps. With text widths 30 and 40 and a gap of 8, the
  // second starts 38 from the left and is 48 wide.
  for (int i = 0; i < position; ++i) x += s->TextWidth(m->items[i].text.c_str(), true) + mt.menuBarGap;
  int width = s->TextWidth(m->items[position].text.c_str(), true) + mt.menuBarGap;
  return {x, top, x + width, top + mt.menuItemHeight};
}

RECT MenuPopupRectAt(HMENU popup, int left, int top) {
  Surface* s = CurrentSurface();
  Menu* m = FindMenu(popup);
  if (m == nullptr || s == nullptr) return {left, top, left, top};
  SurfaceMetrics mt = s->Metrics();
  int width = 0;
  for (const MenuItem& it : m->items) {
    // An item's key after a tab stands apart from its name.
    const std::size_t tab = it.text.find('\t');
    // Without a tab, find gives npos and substr returns the whole text.
    int w = s->TextWidth(it.text.substr(0, tab).c_str(), true);
    if (tab != std::string::npos) w += 3 * s->AverageCharWidth() + s->TextWidth(it.text.substr(tab + 1).c_str(), false);
    width = std::max(width, w);
  }
  width += 2 * mt.popupCheckWidth + 2 * mt.popupFrame;
  int height = static_cast<int>(m->items.size()) * mt.menuItemHeight + 2 * mt.popupFrame;
  // A pop-up past an edge is shifted back: width 120 at left 580 on a 640-wide screen moves to
  // 520. One larger than the screen starts at 0.
  if (left + width > s->Width()) left = std::max(0, s->Width() - width);
  if (top + height > s->Height()) top = std::max(0, s->Height() - height);
  return {left, top, left + width, top + height};
}

RECT MenuPopupItemRect(const RECT& popupRect, int position) {
  Surface* s = CurrentSurface();
  if (s == nullptr) return {0, 0, 0, 0};
  SurfaceMetrics mt = s->Metrics();
  // Rows are equally high, separators included, which matches the height computed in
  // MenuPopupRectAt. With frame 1 and item height 20, row 2 starts 41 below the top.
  int top = popupRect.top + mt.popupFrame + position * mt.menuItemHeight;
  return {popupRect.left + mt.popupFrame, top, popupRect.right - mt.popupFrame, top + mt.menuItemHeight};
}
