// Menu tracking: the nested loop that runs while a menu bar or pop-up is open.
#include <cstdint>

#include "toolkit/core/build.h"
#include "base/ascii.h"
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/menu_internal.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_internal.h"
#include "toolkit/core/kit_state.h"

namespace {

// The menu being tracked, as painting sees it.
MenuTrackView& View() { return Kit().session.menuView; }

// True while the bar is in its dropped state: moving along it opens each title's pop-up, even
// after passing a plain title that has none.

// Sends WM_MENUSELECT when the highlight differs from what was reported last.
void Report(WPARAM w, LPARAM l) {
  // The loop reports on each pass, so this test is what keeps an unchanged highlight from flooding
  // the owner.
  if (w == Kit().session.menuSentW && l == Kit().session.menuSentL) return;
  Kit().session.menuSentW = w;
  Kit().session.menuSentL = l;
  SendMessage(View().owner, WM_MENUSELECT, w, l);
}

// State of one tracking run, living on the stack of Track or TrackSystem. Handlers end the loop by
// setting done; chosen and command are read after it, when the result is posted. Highlights and
// open pop-ups are kept in View() instead, because painting needs them too.
struct Tracker {
  HWND focus = 0;  // the focus when tracking began; the menu closes when it moves elsewhere
  bool systemMenu = false;  // a control menu: no bar, the choice is a WM_SYSCOMMAND
  bool doubleClickCloses = false;  // a double click on the control-menu box closes
  bool done = false;
  bool chosen = false;
  UINT command = 0;
  int idleSerial = -1;
};

// Checks the range itself, so callers can pass a highlight of -1 or a bar of 0 and get nullptr.
// The pointer leads into the menu's item vector; fetch it again after sending a message, since a
// handler may have changed the menu.
MenuItem* ItemAt(HMENU menu, int i) {
  Menu* m = FindMenu(menu);
  if (m == nullptr || i < 0 || i >= static_cast<int>(m->items.size())) return nullptr;
  return &m->items[i];
}

// Gives 0 for a dead handle where GetMenuItemCount gives -1, so loops over the items simply do not
// run.
int ItemCount(HMENU menu) {
  Menu* m = FindMenu(menu);
  return m != nullptr ? static_cast<int>(m->items.size()) : 0;
}

void SendSelect() {
  // The deepest open pop-up is reported if it has a highlight. Otherwise the report falls back to
  // the item that opened it: a row of the first pop-up, or a bar title.
  if (View().depth > 0 && View().item[View().depth - 1] >= 0) {
    HMENU p = View().popup[View().depth - 1];
    MenuItem* it = ItemAt(p, View().item[View().depth - 1]);
    if (it == nullptr) return;
    WORD flags = MF_HILITE | (it->popup != 0 ? MF_POPUP : 0) | (it->grayed ? MF_GRAYED : 0) |
                 (it->disabled ? MF_DISABLED : 0) | (it->checked ? CurrentBuild().mfChecked : 0);
    // The first parameter is a pop-up handle or a command number; MF_POPUP in the flags tells the
    // owner which.
    WPARAM w = it->popup != 0 ? it->popup : static_cast<WPARAM>(it->id);
    Report(w, MAKELPARAM(flags, p));
    return;
  }
  if (View().depth > 1) {
    HMENU p = View().popup[View().depth - 2];
    MenuItem* it = ItemAt(p, View().item[View().depth - 2]);
    if (it != nullptr) Report(it->popup, MAKELPARAM(MF_HILITE | MF_POPUP, p));
    return;
  }
  // Reached with no pop-up open, or with one open and nothing highlighted in it. A control menu
  // has no bar, so nothing is sent then.
  MenuItem* it = ItemAt(View().bar, View().barItem);
  if (it == nullptr) return;
  WORD flags = MF_HILITE | (it->popup != 0 ? MF_POPUP : 0) | (it->grayed ? MF_GRAYED : 0);
  WPARAM w = it->popup != 0 ? it->popup : static_cast<WPARAM>(it->id);
  Report(w, MAKELPARAM(flags, View().bar));
}

void Choose(Tracker& t, const MenuItem& it) {
  // A refused item beeps and leaves the menu open, since done stays false.
  if (it.grayed || it.disabled || it.separator) {
    MessageBeep(0);
    return;
  }
  t.done = true;
  t.chosen = true;
  t.command = it.id;
}

void OpenPopup(int level, HMENU popup, const RECT& anchor, bool horizontal, bool selectFirst) {
  // The view is updated before WM_INITMENUPOPUP goes out, so a handler that looks at the tracked
  // menu finds this pop-up in it. Setting the depth also closes whatever was open below this
  // level.
  View().depth = level + 1;
  View().popup[level] = popup;
  View().item[level] = -1;
  RECT r = MenuPopupRectAt(popup, anchor.left, anchor.bottom);
  // Needs level 1 or more, as it reads the rectangle of the level before.
  if (horizontal) {
    // Beside the parent pop-up: to its right, or to its left when the screen ends first.
    const RECT& parent = View().rect[level - 1];
    // Measured at the origin, so the wanted position plays no part in the size.
    RECT size = MenuPopupRectAt(popup, 0, 0);
    int width = size.right - size.left;
    // On a 640-wide screen, a parent from 400 to 560 and a width of 120 would end at 680, so the
    // pop-up goes to the left at 280.
    int left = parent.right + width <= CurrentSurface()->Width() ? parent.right : parent.left - width;
    // Raised by the frame, so the first row lines up with the parent row that opened it.
    r = MenuPopupRectAt(popup, left < 0 ? 0 : left, anchor.top - CurrentSurface()->Metrics().popupFrame);
  }
  View().rect[level] = r;
  if (level == 0) Kit().session.menuBarDropped = true;
  SendMessage(View().owner, WM_INITMENUPOPUP, popup, MAKELPARAM(static_cast<WORD>(View().barItem), 0));
  if (selectFirst) {
    // The search comes after the message because the owner may change the items in its handler.
    // With nothing but separators the highlight stays at -1.
    for (int i = 0; i < ItemCount(popup); ++i)
      if (!ItemAt(popup, i)->separator) {
        View().item[level] = i;
        break;
      }
  }
  MarkScreenDirty();
}

// Opens the pop-up of the highlighted bar title, or chooses a plain title.
void ActivateBarItem(Tracker& t, bool selectFirst) {
  MenuItem* it = ItemAt(View().bar, View().barItem);
  if (it == nullptr) return;
  if (it->popup == 0) {
    Choose(t, *it);
    return;
  }
  OpenPopup(0, it->popup, MenuBarItemRect(View().owner, View().barItem), false, selectFirst);
}

void ActivatePopupItem(Tracker& t, int level, int index, bool selectFirst) {
  MenuItem* it = ItemAt(View().popup[level], index);
  if (it == nullptr || it->separator) return;
  View().item[level] = index;
  // Cutting the depth to this level closes a deeper pop-up before the item acts.
  View().depth = level + 1;
  if (it->popup != 0) {
    // The view has room for two pop-ups, so an item at level 1 that has its own is highlighted but
    // opens nothing.
    if (level == 0) OpenPopup(1, it->popup, MenuPopupItemRect(View().rect[0], index), true, selectFirst);
    return;
  }
  Choose(t, *it);
}

void MoveBar(int delta) {
  int n = ItemCount(View().bar);
  if (n == 0) return;
  // Adding n keeps the remainder from going negative: with 5 titles, a step of -1 from 0 gives (0
  // - 1 + 5) % 5 = 4.
  View().barItem = (View().barItem + delta + n) % n;
  // Must be read before the depth is cleared. The dropped mark keeps the state across a plain
  // title, where no pop-up is open.
  bool wasOpen = View().depth > 0 || Kit().session.menuBarDropped;
  View().depth = 0;
  if (wasOpen) {
    MenuItem* it = ItemAt(View().bar, View().barItem);
    if (it != nullptr && it->popup != 0)
      OpenPopup(0, it->popup, MenuBarItemRect(View().owner, View().barItem), false, true);
  }
  MarkScreenDirty();
}

// Call with at least one pop-up open; the deepest one is moved in.
void MoveInPopup(int delta) {
  int level = View().depth - 1;
  HMENU p = View().popup[level];
  int n = ItemCount(p);
  int i = View().item[level];
  // At most n steps, so a pop-up made up of separators cannot hold the loop forever.
  for (int step = 0; step < n; ++step) {
    // Without a highlight, down starts at the first row and up at the last. In Open, Save,
    // separator, Exit, down from 1 passes 2 and stops at 3; down again wraps to 0.
    i = i < 0 ? (delta > 0 ? 0 : n - 1) : (i + delta + n) % n;
    if (!ItemAt(p, i)->separator) break;
  }
  View().item[level] = i;
  MarkScreenDirty();
}

int FindHotKey(HMENU menu, int letter) {
  char want = static_cast<char>(base::AsciiLower(letter));
  // Greyed items match too, and Choose then answers them with a beep. The first of several equal
  // letters wins.
  for (int i = 0; i < ItemCount(menu); ++i)
    if (!ItemAt(menu, i)->separator && HotKeyOf(ItemAt(menu, i)->text) == want) return i;
  return -1;
}

void HandleLetter(Tracker& t, int letter) {
  if (View().depth == 0) {
    int i = FindHotKey(View().bar, letter);
    if (i < 0) {
      MessageBeep(0);
      return;
    }
    View().barItem = i;
    ActivateBarItem(t, true);
    return;
  }
  // With a pop-up open, letters belong to the deepest one; the bar's titles are not searched.
  int level = View().depth - 1;
  int i = FindHotKey(View().popup[level], letter);
  if (i < 0) {
    MessageBeep(0);
    return;
  }
  ActivatePopupItem(t, level, i, true);
}

void HandleKey(Tracker& t, WPARAM key) {
  const BuildKeys& k = CurrentBuild().keys;
  if (key == VK_ESCAPE) {
    // Escape steps back one level at a time. A control menu has no bar to fall back to, so closing
    // its first pop-up ends tracking.
    if (View().depth > 0 && !(t.systemMenu && View().depth == 1)) {
      --View().depth;
      // Back on the bare bar, moving sideways must no longer drop pop-ups.
      if (View().depth == 0) Kit().session.menuBarDropped = false;
      MarkScreenDirty();
    } else {
      t.done = true;
    }
  } else if (key == k.f10) {
    t.done = true;
  } else if (key == VK_RETURN) {
    if (View().depth == 0) ActivateBarItem(t, true);
    else if (View().item[View().depth - 1] >= 0) ActivatePopupItem(t, View().depth - 1, View().item[View().depth - 1], true);
  } else if (t.systemMenu && (key == k.left || key == k.right)) {
    t.done = true;
  } else if (key == k.left) {
    // From a nested pop-up, left returns to its parent instead of changing the title.
    if (View().depth == 2) {
      View().depth = 1;
      MarkScreenDirty();
    } else {
      MoveBar(-1);
    }
  } else if (key == k.right) {
    // Right enters a nested pop-up when the highlighted row has one; otherwise it goes to the next
    // title.
    MenuItem* it = View().depth == 1 ? ItemAt(View().popup[0], View().item[0]) : nullptr;
    if (it != nullptr && it->popup != 0) ActivatePopupItem(t, 0, View().item[0], true);
    else MoveBar(1);
  } else if (key == k.down || key == k.up) {
    if (View().depth == 0) {
      ActivateBarItem(t, true);
    } else {
      MoveInPopup(key == k.down ? 1 : -1);
    }
  } else {
    int c = CurrentBuild().charOfKey(key, false);
    if (c > ' ') HandleLetter(t, c);
  }
}

void HandleClick(Tracker& t, POINT p) {
  // Deepest first, because a nested pop-up may cover part of its parent.
  for (int level = View().depth - 1; level >= 0; --level) {
    if (!PointInRect(View().rect[level], p.x, p.y)) continue;
    for (int i = 0; i < ItemCount(View().popup[level]); ++i)
      if (PointInRect(MenuPopupItemRect(View().rect[level], i), p.x, p.y)) ActivatePopupItem(t, level, i, false);
    // A click on the frame or a separator is swallowed here and leaves the menu open.
    return;
  }
  for (int i = 0; i < ItemCount(View().bar); ++i) {
    if (!PointInRect(MenuBarItemRect(View().owner, i), p.x, p.y)) continue;
    // Clicking the title whose pop-up is open closes the menu.
    if (View().barItem == i && View().depth > 0) {
      t.done = true;
      return;
    }
    View().barItem = i;
    View().depth = 0;
    ActivateBarItem(t, false);
    return;
  }
  // A click outside both the pop-ups and the bar ends tracking without a choice.
  t.done = true;
}

// Whether p is on an open pop-up (the top one where they overlap); `item` then is the item under
// it, -1 between items.
bool PopupItemAt(POINT p, int& level, int& item) {
  for (level = View().depth - 1; level >= 0; --level) {
    if (!PointInRect(View().rect[level], p.x, p.y)) continue;
    item = -1;
    for (int i = 0; i < ItemCount(View().popup[level]) && item < 0; ++i)
      if (PointInRect(MenuPopupItemRect(View().rect[level], i), p.x, p.y)) item = i;
    return true;
  }
  return false;
}

// The pointer moved: the item under it is highlighted, and with a menu open the bar title under
// it opens its own pop-up.
void HandleMove(Tracker& t, POINT p) {
  int level = 0, i = -1;
  if (PopupItemAt(p, level, i)) {
    MenuItem* it = ItemAt(View().popup[level], i);
    // Nothing to do on a separator, or when this row is already highlighted in the deepest open
    // pop-up.
    if (it == nullptr || it->separator || (View().item[level] == i && View().depth == level + 1)) return;
    View().item[level] = i;
    // Moving from a nested pop-up back to its parent closes the nested one.
    View().depth = level + 1;
    if (it->popup != 0 && level == 0) OpenPopup(1, it->popup, MenuPopupItemRect(View().rect[0], i), true, false);
    MarkScreenDirty();
    return;
  }
  // Until something has been dropped, the pointer passes over the bar without effect.
  if (t.systemMenu || (View().depth == 0 && !Kit().session.menuBarDropped)) return;
  for (int i = 0; i < ItemCount(View().bar); ++i) {
    if (!PointInRect(MenuBarItemRect(View().owner, i), p.x, p.y) || i == View().barItem) continue;
    View().barItem = i;
    View().depth = 0;
    MenuItem* it = ItemAt(View().bar, i);
    if (it != nullptr && it->popup != 0) OpenPopup(0, it->popup, MenuBarItemRect(View().owner, i), false, false);
    MarkScreenDirty();
    return;
  }
}

// The button came up: over an item of an open pop-up it chooses that item (press, drag, release).
void HandleRelease(Tracker& t, POINT p) {
  int level = 0, i = -1;
  if (!PopupItemAt(p, level, i)) return;
  MenuItem* it = ItemAt(View().popup[level], i);
  // Rows with a pop-up are left alone, as releasing on them chooses nothing. A release off the
  // pop-ups returned above, so clicking a title leaves its menu open.
  if (it != nullptr && !it->separator && it->popup == 0) ActivatePopupItem(t, level, i, false);
}

void Idle(void* context) {
  Tracker& t = *static_cast<Tracker*>(context);
  // The owner hears WM_ENTERIDLE once per counted key or button press, however often the wait
  // calls back. Pointer moves do not raise the serial.
  if (t.done || t.idleSerial == Kit().session.menuInputSerial) return;
  t.idleSerial = Kit().session.menuInputSerial;
  SendMessage(View().owner, WM_ENTERIDLE, MSGF_MENU, 0);
}

void Run(Tracker& t) {
  MSG m;
  while (!t.done) {
    if (GetFocus() != t.focus) break;  // e.g. a help window shown for the highlighted title
    // Reporting at the top of the loop covers whatever the last handler changed, so handlers need
    // not report themselves.
    SendSelect();
    bool got = GetMessageIdle(&m, Idle, &t);
    if (!got) {
      // The quit message was taken by this inner loop, so it is posted again for the loop outside.
      // The cast restores the sign of a 16-bit code: 0xFFFF becomes -1.
      PostQuitMessage(static_cast<std::int16_t>(m.wParam));
      break;
    }
    switch (m.message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        ++Kit().session.menuInputSerial;
        HandleKey(t, m.wParam);
        break;
      case WM_CHAR:
      case WM_SYSCHAR:
        ++Kit().session.menuInputSerial;
        if (m.wParam == VK_RETURN || m.wParam == VK_ESCAPE) HandleKey(t, m.wParam);
        else if (m.wParam > ' ') HandleLetter(t, static_cast<int>(m.wParam));
        break;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_NCLBUTTONDOWN:
      case WM_NCLBUTTONDBLCLK:
        ++Kit().session.menuInputSerial;
        // Tested before HandleClick, which would take the same click as one on or off the menu.
        if (t.doubleClickCloses && m.message == WM_NCLBUTTONDBLCLK && m.hwnd == View().owner && m.wParam == HTSYSMENU) {
          t.done = t.chosen = true;
          t.command = static_cast<UINT>(SC_CLOSE);
          break;
        }
        HandleClick(t, m.pt);
        break;
      case WM_MOUSEMOVE:
        HandleMove(t, m.pt);
        break;
      case WM_LBUTTONUP:
        HandleRelease(t, m.pt);
        break;
      // Dropped rather than dispatched, so the windows underneath do not act on them while a menu
      // is open.
      case WM_KEYUP:
      case WM_SYSKEYUP:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
        break;
      default:
        DispatchMessage(&m);
        // A dispatched message may have destroyed the owner, which would leave nothing to report
        // to.
        if (!IsWindow(View().owner)) t.done = true;
        break;
    }
  }
}

void Track(HWND owner, int letter, const POINT* click) {
  Window* w = FindWindowRecord(owner);
  // A second tracking run is refused while one is active, as the view and the last report are
  // shared. An empty bar is refused too.
  if (w == nullptr || FindMenu(w->menu) == nullptr || View().owner != 0 || ItemCount(w->menu) == 0) return;
  MenuTrackView saved = View();
  View() = MenuTrackView{};
  View().owner = owner;
  View().bar = w->menu;
  View().barItem = 0;
  Kit().session.menuBarDropped = false;
  Tracker t;
  t.focus = GetFocus();
  // No highlight produces this pair, since handles stop at 0xFFFE, so the first one is sure to be
  // reported.
  Kit().session.menuSentW = 0;
  Kit().session.menuSentL = -1;
  // Sent before the hot-key search, so the search sees the menu as the owner has prepared it.
  SendMessage(owner, WM_INITMENU, w->menu, 0);
  if (letter != 0) {
    int i = FindHotKey(w->menu, letter);
    if (i < 0) {
      View() = saved;
      MessageBeep(0);
      return;
    }
    View().barItem = i;
    ActivateBarItem(t, true);
  } else if (click != nullptr) {
    HandleClick(t, *click);
  }
  MarkScreenDirty();
  // A letter or click on a plain title may already have made the choice; the loop is then skipped.
  if (!t.done) Run(t);
  View() = MenuTrackView{};
  MarkScreenDirty();
  // Flags of 0xFFFF with no menu tell the owner that the menu has closed.
  SendMessage(owner, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
  // Posted rather than sent, so the command is handled after tracking has been unwound and may
  // open a menu itself.
  if (t.chosen) PostMessage(owner, WM_COMMAND, static_cast<WPARAM>(t.command), 0);
}

// The control menu of a window as it stands now: what does not apply is greyed.
HMENU BuildSystemMenu(HWND owner) {
  const DWORD style = GetWindowStyle(owner);
  const bool maximized = (style & WS_MAXIMIZE) != 0, iconic = IsIconic(owner) != 0;
  const bool sizable = (style & WS_THICKFRAME) != 0;
  // WS_CAPTION consists of two bits, so the whole mask is compared; a plain border has one of
  // them.
  const bool boxes = (style & WS_CAPTION) == WS_CAPTION;
  HMENU menu = CreatePopupMenu();
  struct Entry {
    const char* text;
    WPARAM command;
    bool enabled;
  } entries[] = {
      {"&Restore", SC_RESTORE, maximized || iconic},
      {"&Move", SC_MOVE, !maximized},
      {"&Size", SC_SIZE, sizable && !maximized},
      {"Mi&nimize", SC_MINIMIZE, boxes && (style & WS_MINIMIZEBOX) != 0 && !iconic},
      {"Ma&ximize", SC_MAXIMIZE, boxes && (style & WS_MAXIMIZEBOX) != 0 && !maximized},
  };
  // For a maximized window this greys Move, Size and Maximize and leaves Restore available. The
  // caller owns the menu and must destroy it.
  for (const Entry& e : entries)
    AppendMenu(menu, e.enabled ? MF_STRING : MF_STRING | MF_GRAYED, static_cast<UINT>(e.command), e.text);
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, static_cast<UINT>(SC_CLOSE), "&Close\tAlt+F4");
  return menu;
}

void TrackSystem(HWND owner, bool doubleClickCloses) {
  Window* w = FindWindowRecord(owner);
  if (w == nullptr || View().owner != 0) return;
  HMENU menu = BuildSystemMenu(owner);
  Surface* s = CurrentSurface();
  RECT r = w->rect;
  const FrameInsets in = s->NonClientInsets(owner);
  const int menuBar = w->menu != 0 ? s->Metrics().menuItemHeight : 0;
  // The top inset includes the menu bar, which is taken off again to reach the caption's lower
  // edge. With a top of 100, an inset of 45 and a bar of 20, that is 125.
  const int captionBottom = r.top + in.top - menuBar;
  View() = MenuTrackView{};
  View().owner = owner;
  View().barItem = -1;
  Kit().session.menuBarDropped = false;
  Tracker t;
  t.focus = GetFocus();
  t.systemMenu = true;
  t.doubleClickCloses = doubleClickCloses;
  Kit().session.menuSentW = 0;
  Kit().session.menuSentL = -1;
  SendMessage(owner, WM_INITMENU, menu, 0);
  // The anchor has no width or height because the placement reads its left and bottom alone.
  OpenPopup(0, menu, RECT{r.left + in.left, captionBottom, r.left + in.left, captionBottom}, false, !doubleClickCloses);
  // OpenPopup set the mark for a bar, and a control menu has none.
  Kit().session.menuBarDropped = false;
  Run(t);
  View() = MenuTrackView{};
  MarkScreenDirty();
  SendMessage(owner, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
  // Destroyed after the closing report, once the view no longer refers to it.
  DestroyMenu(menu);
  if (t.chosen) {
    POINT at{r.left + in.left, captionBottom};
    PostMessage(owner, WM_SYSCOMMAND, static_cast<WPARAM>(t.command), MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
  }
}

}  // namespace

void TrackSystemMenu(HWND owner, bool doubleClickCloses) { TrackSystem(owner, doubleClickCloses); }

const MenuTrackView& CurrentMenuTrack() { return View(); }

// A letter of 0 drops nothing: the first title is highlighted and the loop waits for input.
void TrackMenuByKey(HWND owner, int letter) { Track(owner, letter, nullptr); }
void TrackMenuByMouse(HWND owner, POINT p) { Track(owner, 0, &p); }
