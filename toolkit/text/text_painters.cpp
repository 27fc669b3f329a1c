// How every window, control and menu looks in character cells.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "toolkit/core/build.h"
#include "toolkit/core/cell_api.h"
#include "toolkit/core/control_view.h"
#include "toolkit/core/menu.h"
#include "toolkit/core/screen_rects.h"
#include "toolkit/core/window_api.h"
#include "toolkit/text/text_surface.h"

namespace text {
namespace {

// Stands in owner_ for the cells a popup menu covers, where no window handle applies.
constexpr HWND kMenuOwner = 0xFFFF;

// A control counts as disabled when any parent up to its top-level window is. The walk ends after
// the first window without WS_CHILD, which is still checked itself.
bool Enabled(HWND hwnd) {
  for (HWND h = hwnd; h != 0; h = (GetWindowStyle(h) & WS_CHILD) != 0 ? GetParent(h) : 0)
    if (!IsWindowEnabled(h)) return false;
  return true;
}

// A null text counts as empty, so callers can pass a window's text without testing it.
int Len(const char* s) { return s != nullptr ? static_cast<int>(std::strlen(s)) : 0; }

// Splits a text into rows of at most `width` cells at blanks.
std::vector<std::string> Wrap(const std::string& text, int width) {
  std::vector<std::string> rows;
  std::string row;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(i, end - i);
    // The 1 is the blank that would join the word to the row. With width 10, "Save the file now"
    // breaks before "file", as 8 + 1 + 4 = 13, and gives "Save the" and "file now". A word longer
    // than the width is not split; it gets a row of its own.
    if (!row.empty() && static_cast<int>(row.size() + 1 + word.size()) > width) {
      rows.push_back(row);
      row.clear();
    }
    if (!row.empty()) row += ' ';
    row += word;
    // Skips the blank just found. A second blank in a row then yields an empty word, which adds
    // one blank to a row already begun and nothing to an empty one.
    i = end + 1;
  }
  // Pushed even when empty, so the result has at least one row.
  rows.push_back(row);
  return rows;
}

}  // namespace

// Paints from the back to the front: background and border, the title and close box over the top
// border, then the menu bar, the scroll bars and last the shadow. A window without a border style
// skips the first part but can still have the rest.
void TextSurface::PaintFrame(HWND hwnd, const RECT& clip) {
  RECT r = WindowRectOf(hwnd);
  DWORD style = GetWindowStyle(hwnd);
  bool dialog = IsDialogWindow(hwnd);
  bool framed = (style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) != 0;
  if (framed) {
    BYTE a = dialog ? palette_->dialogFrame : palette_->frame;
    Fill(r, U' ', BackgroundOf(hwnd), clip);
    Box(r, dialog, a, clip);
    const char* title = GetWindowTextView(hwnd);
    int n = Len(title);
    int width = r.right - r.left;
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so both must be set; a plain border
    // gets no title.
    if (n > 0 && (style & WS_CAPTION) == WS_CAPTION) {
      // Centres the title together with a blank on each side: at width 40 and length 10 the first
      // blank is at column 14 and the text at 15 to 24. The lower limit of 1 keeps the left corner
      // whole.
      int x = r.left + std::max(1, (width - n - 2) / 2);
      Put(x, r.top, U' ', palette_->title, clip);
      // Width less 4 leaves room for two corners and two blanks. At width 20 a longer title fills
      // columns 2 to 17, the closing blank takes 18 and the corner stays at 19.
      int written = PutText(x + 1, r.top, title, std::min(n, std::max(0, width - 4)), dialog ? palette_->dialogTitle : palette_->title, clip, 0);
      Put(x + 1 + written, r.top, U' ', palette_->title, clip);
    }
    // Comes after the title, so that the box stays whole in columns 1 to 3 even where a long title
    // begins there.
    if ((style & WS_SYSMENU) != 0 && width >= 8) {
      Put(r.left + 1, r.top, U'[', a, clip);
      Put(r.left + 2, r.top, glyphs_->closeBox, a, clip);
      Put(r.left + 3, r.top, U']', a, clip);
    }
  }
  if (GetMenu(hwnd) != 0) PaintMenuBar(hwnd, clip);
  ScrollBarView v;
  if ((style & WS_VSCROLL) != 0 && GetScrollBarView(hwnd, SB_VERT, &v))
    PaintScrollBar(WindowScrollBarRect(hwnd, SB_VERT), true, v.min, v.max, v.pos, clip, 0);
  if ((style & WS_HSCROLL) != 0 && GetScrollBarView(hwnd, SB_HORZ, &v))
    PaintScrollBar(WindowScrollBarRect(hwnd, SB_HORZ), false, v.min, v.max, v.pos, clip, 0);
  if (dialog || (style & WS_POPUP) != 0) Shadow(r);
}

// The bar is the single row just above the client area. An item is highlighted only while this
// window owns the menu being tracked, so the bars of other windows stay plain.
void TextSurface::PaintMenuBar(HWND hwnd, const RECT& clip) {
  HMENU menu = GetMenu(hwnd);
  RECT c = ClientOnScreen(hwnd);
  RECT bar = {c.left, c.top - 1, c.right, c.top};
  Fill(bar, U' ', palette_->menu, clip);
  const MenuTrackView& track = CurrentMenuTrack();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    RECT ir = MenuBarItemRect(hwnd, i);
    bool hi = track.owner == hwnd && track.barItem == i;
    bool grayed = (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0;
    BYTE a = hi ? palette_->menuHighlight : grayed ? palette_->menuGrayed : palette_->menu;
    BYTE hot = hi ? palette_->menuHighlightHotKey : grayed ? a : palette_->menuHotKey;
    // Items that run past the client area are cut there, which keeps them off the right border.
    RECT clipBar = {clip.left, clip.top, std::min(clip.right, c.right), clip.bottom};
    Fill(ir, U' ', a, clipBar);
    char text[128];
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    PutText(ir.left + 1, ir.top, text, Len(text), a, clipBar, 0, true, hot);
  }
}

// Lays the track over the whole length, then puts the arrows on its ends and the thumb between
// them. A bar of one cell shows only the first arrow, and one of two cells has no room for a
// thumb.
void TextSurface::PaintScrollBar(const RECT& r, bool vertical, int min, int max, int pos, const RECT& clip,
                                 HWND owner) {
  int length = vertical ? r.bottom - r.top : r.right - r.left;
  if (length <= 0) return;
  BYTE a = palette_->scrollBar;
  auto at = [&](int i, char32_t ch) {
    if (vertical) Put(r.left, r.top + i, ch, a, clip, owner);
    else Put(r.left + i, r.top, ch, a, clip, owner);
  };
  for (int i = 0; i < length; ++i) at(i, glyphs_->shadeTrack);
  at(0, vertical ? glyphs_->up : glyphs_->left);
  if (length > 1) at(length - 1, vertical ? glyphs_->down : glyphs_->right);
  if (length > 2) {
    ScrollBarView v{min, max, pos};
    // The offset counts from the cell after the first arrow: a bar of 10 cells has a track of 8,
    // at cells 1 to 8.
    at(1 + ScrollThumbOffset(v, length - 2), glyphs_->thumb);
  }
}

// Picks the painter by the control's kind and limits it to the visible part of the window; other
// kinds paint nothing here.
void TextSurface::PaintControl(HWND hwnd) {
  RECT clip = VisibleRect(hwnd);
  switch (GetControlKind(hwnd)) {
    case ControlKind::Static: PaintStatic(hwnd, clip); break;
    case ControlKind::Button: PaintButton(hwnd, clip); break;
    case ControlKind::Edit: PaintEdit(hwnd, clip); break;
    case ControlKind::ListBox: PaintListBox(hwnd, clip); break;
    case ControlKind::ScrollBar: {
      ScrollBarView v;
      GetScrollBarView(hwnd, SB_CTL, &v);
      PaintScrollBar(WindowRectOf(hwnd), (GetWindowStyle(hwnd) & SBS_VERT) != 0, v.min, v.max, v.pos, clip, 0);
      break;
    }
    default: break;
  }
}

// What the painters below need to show a text whole: the text of a one-line static, a check box
// or radio button after its four cells of indicator, a group's title between its corners, a push
// button's text between its ends.
int TextSurface::ControlTextExtent(HWND hwnd) const {
  const char* text = GetWindowTextView(hwnd);
  if (text == nullptr || text[0] == '\0') return 0;
  const DWORD style = GetWindowStyle(hwnd);
  const RECT r = WindowRectOf(hwnd);
  switch (GetControlKind(hwnd)) {
    case ControlKind::Static:
      // Icons and statics of several rows, which PaintStatic wraps, have no single-line extent, so
      // they report 0.
      if ((style & 0x0F) == SS_ICON || r.bottom - r.top > 1) return 0;
      return TextWidth(ShownText(text).c_str(), (style & SS_NOPREFIX) == 0);
    case ControlKind::Button:
      switch (style & BS_KINDMASK) {
        // Must agree with PaintButton: the 2 is for the end marks, and the 4 below is for the
        // indicator or the group's corners and blanks.
        case BS_PUSHBUTTON: case BS_DEFPUSHBUTTON: case BS_USERBUTTON: return TextWidth(text, true) + 2;
        case BS_GROUPBOX: return TextWidth(text, true) + 4;
        default: return TextWidth(text, true) + 4;
      }
    default:
      return 0;
  }
}

void TextSurface::PaintStatic(HWND hwnd, const RECT& clip) {
  RECT r = WindowRectOf(hwnd);
  DWORD style = GetWindowStyle(hwnd);
  BYTE bg = WindowAttribute(hwnd);
  // The high four bits are the background and the low four the foreground. A bg of 0x70 with a
  // disabled colour of 0x18 gives 0x78: greyed text on the control's own background.
  BYTE a = Enabled(hwnd) ? bg : static_cast<BYTE>((bg & 0xF0) | (palette_->disabled & 0x0F));
  const char* text = GetWindowTextView(hwnd);
  Fill(r, U' ', bg, clip);
  if ((style & 0x0F) == SS_ICON) {
    Put(r.left, r.top, U'(', palette_->hotKey, clip);
    int n = PutText(r.left + 1, r.top, text, Len(text), palette_->hotKey, clip, 0);
    Put(r.left + 1 + n, r.top, U')', palette_->hotKey, clip);
    return;
  }
  bool marks = (style & SS_NOPREFIX) == 0;
  int width = r.right - r.left;
  // Only a static taller than one row is wrapped; rows that do not fit its height are left out by
  // the loop below.
  std::vector<std::string> rows = r.bottom - r.top > 1 ? Wrap(text, width) : std::vector<std::string>{text};
  for (std::size_t i = 0; i < rows.size() && r.top + static_cast<int>(i) < r.bottom; ++i) {
    // Measured with the same marks flag that PutText gets, so that alignment fits what is drawn.
    // Centring 7 cells in 20 starts at column 6; a text wider than the control starts at its left
    // edge.
    int n = TextWidth(rows[i].c_str(), marks);
    int x = r.left;
    if ((style & 0x0F) == SS_CENTER) x += std::max(0, (width - n) / 2);
    else if ((style & 0x0F) == SS_RIGHT) x += std::max(0, width - n);
    PutText(x, r.top + static_cast<int>(i), rows[i].c_str(), Len(rows[i].c_str()), a, clip, 0, marks,
            Enabled(hwnd) ? static_cast<BYTE>((bg & 0xF0) | (palette_->hotKey & 0x0F)) : a);
  }
}

void TextSurface::PaintButton(HWND hwnd, const RECT& clip) {
  RECT r = WindowRectOf(hwnd);
  DWORD kind = GetWindowStyle(hwnd) & BS_KINDMASK;
  const char* text = GetWindowTextView(hwnd);
  bool enabled = Enabled(hwnd);
  bool focused = GetFocus() == hwnd;
  BYTE bg = WindowAttribute(hwnd);
  BYTE hot = enabled ? static_cast<BYTE>((bg & 0xF0) | (palette_->hotKey & 0x0F)) : bg;
  BYTE textAttr = !enabled ? static_cast<BYTE>((bg & 0xF0) | (palette_->disabled & 0x0F)) : bg;
  int n = TextWidth(text, true);
  switch (kind) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_USERBUTTON: {
      BYTE a = !enabled ? static_cast<BYTE>((palette_->button & 0xF0) | (palette_->disabled & 0x0F))
                        : focused ? palette_->buttonFocus : palette_->button;
      BYTE h = enabled ? palette_->buttonHotKey : a;
      int height = r.bottom - r.top;
      int width = r.right - r.left;
      // From three rows up the button has a box and its text goes on the middle row; lower ones
      // use the top row only, and the Fill below colours just that row.
      int row = r.top + (height >= 3 ? height / 2 : 0);
      Fill({r.left, r.top, r.right, r.top + std::min(height, height >= 3 ? height : 1)}, U' ', a, clip);
      if (height >= 3) {
        Box(r, kind == BS_DEFPUSHBUTTON, a, clip);
        if (focused) {
          Put(r.left, row, glyphs_->right, a, clip);
          Put(r.right - 1, row, glyphs_->left, a, clip);
        }
      } else {
        // Without a box the brackets mark the ends, and arrows pointing inwards replace them while
        // focused.
        Put(r.left, row, focused ? glyphs_->right : U'[', a, clip);
        Put(r.right - 1, row, focused ? glyphs_->left : U']', a, clip);
      }
      int x = r.left + std::max(1, (width - n) / 2);
      // The clip stops one cell short of the right edge, so that a long text cannot cover the end
      // mark or border.
      PutText(x, row, text, Len(text), a, {clip.left, clip.top, std::min(clip.right, r.right - 1), clip.bottom}, 0, true, h);
      break;
    }
    case BS_GROUPBOX:
      // This case has no Fill, unlike the other two.
      Box(r, false, bg, clip);
      if (n > 0) {
        Put(r.left + 1, r.top, U' ', bg, clip);
        int w = PutText(r.left + 2, r.top, text, Len(text), bg, clip, 0, true, hot);
        Put(r.left + 2 + w, r.top, U' ', bg, clip);
      }
      break;
    // Every remaining kind is drawn as an indicator in columns 0 to 2, a blank, and the label from
    // column 4; what is not a radio button is a check box.
    default: {
      bool radio = kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
      int check = GetButtonCheck(hwnd);
      // The focus shows on the indicator alone, with the caret on its mark, so that moving
      // the focus repaints six cells rather than two whole labels.
      BYTE box = focused ? palette_->checkFocus : textAttr;
      Fill({r.left, r.top, r.right, r.top + 1}, U' ', bg, clip);
      Put(r.left, r.top, radio ? U'(' : U'[', box, clip);
      // Any non-zero state fills a radio button; a check box shows '?' for state 2 and 'X' for
      // other non-zero states.
      char32_t mark = check == 0 ? U' ' : radio ? glyphs_->radioOn : check == 2 ? U'?' : U'X';
      Put(r.left + 1, r.top, mark, box, clip);
      Put(r.left + 2, r.top, radio ? U')' : U']', box, clip);
      PutText(r.left + 4, r.top, text, Len(text), textAttr, clip, 0, true, hot);
      // The caret moves here only if the mark's cell lies inside the clip, so a covered or
      // scrolled-out button does not claim it.
      if (focused && r.left + 1 >= clip.left && r.left + 1 < clip.right && r.top >= clip.top && r.top < clip.bottom) {
        caretX_ = r.left + 1;
        caretY_ = r.top;
      }
      break;
    }
  }
}

void TextSurface::PaintEdit(HWND hwnd, const RECT& clip) {
  EditView v;
  if (!GetEditView(hwnd, &v)) return;
  RECT r = WindowRectOf(hwnd);
  BYTE a = v.focused ? palette_->editFocus : palette_->edit;
  // Being disabled overrides the focus colour chosen above.
  if (!Enabled(hwnd)) a = static_cast<BYTE>((palette_->edit & 0xF0) | (palette_->disabled & 0x0F));
  Fill({r.left, r.top, r.right, r.top + 1}, U' ', a, clip);
  int len = Len(v.text);
  // With 30 characters, scroll 10 and 15 cells, min(20, 15) = 15 are shown. A scroll beyond the
  // end gives a negative count, which becomes 0.
  int shown = std::max(0, std::min(len - v.scroll, r.right - r.left));
  bool password = (GetWindowStyle(hwnd) & ES_PASSWORD) != 0;
  for (int i = 0; i < shown; ++i) {
    // The cast keeps bytes from 0x80 up from being sign-extended into huge code points where char
    // is signed.
    char32_t ch = password ? U'*' : static_cast<unsigned char>(v.text[v.scroll + i]);
    Put(r.left + i, r.top, ch, v.selectAll && v.focused ? palette_->editSelection : a, clip);
  }
  if (v.focused) {
    // The caret is an index into the text, so the scroll is taken off: caret 12 with scroll 10
    // lands two cells from the left.
    caretX_ = r.left + v.caret - v.scroll;
    caretY_ = r.top;
  }
}

void TextSurface::PaintListBox(HWND hwnd, const RECT& clip) {
  ListBoxView v;
  if (!GetListBoxView(hwnd, &v)) return;
  RECT c = ClientOnScreen(hwnd);
  // Rows are cut to the client area as well as to the clip, which keeps items off the border and
  // the scroll bar.
  RECT cc = {std::max(clip.left, c.left), std::max(clip.top, c.top), std::min(clip.right, c.right),
             std::min(clip.bottom, c.bottom)};
  for (int row = 0; row < c.bottom - c.top; ++row) {
    int i = v.top + row;
    BYTE a = palette_->list;
    if (i == v.selection) a = v.focused ? palette_->listFocusSelection : palette_->listSelection;
    Fill({c.left, c.top + row, c.right, c.top + row + 1}, U' ', a, cc);
    // Rows below the last item have no text and stay blank from the Fill.
    if (const char* item = GetListBoxItem(hwnd, i)) PutText(c.left + 1, c.top + row, item, Len(item), a, cc, 0);
    if (i == v.selection && v.focused) {
      caretX_ = c.left;
      caretY_ = c.top + row;
    }
  }
  // Focused without a selection in view: a mark on the first row shows where the keys act.
  const bool selectionShown = v.selection >= v.top && v.selection < v.top + (c.bottom - c.top);
  // With top 5 and four rows, items 5 to 8 are in view, so selection 9 gets the mark, as does a
  // selection of -1. A list without any rows gets neither mark nor caret.
  if (v.focused && !selectionShown && c.bottom > c.top) {
    Put(c.left, c.top, glyphs_->right, palette_->list, cc);
    caretX_ = c.left;
    caretY_ = c.top;
  }
}

void TextSurface::PaintPopup(HMENU menu, const RECT& r, int highlighted) {
  RECT all = ScreenRect();
  // Claims the popup's cells before painting. The loops are held to the screen because owner_ is
  // indexed directly, without a clip rectangle.
  for (int y = std::max(0, r.top); y < std::min(height_, r.bottom); ++y)
    for (int x = std::max(0, r.left); x < std::min(width_, r.right); ++x) owner_[Index(x, y)] = kMenuOwner;
  Fill(r, U' ', palette_->menu, all);
  Box(r, false, palette_->menu, all);
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    RECT ir = MenuPopupItemRect(r, i);
    UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if ((state & MF_SEPARATOR) != 0) {
      // The tees replace the border cells on both sides, so that the separator joins the frame.
      Put(r.left, ir.top, glyphs_->teeLeft, palette_->menu, all);
      for (int x = ir.left; x < ir.right; ++x) Put(x, ir.top, glyphs_->h, palette_->menu, all);
      Put(r.right - 1, ir.top, glyphs_->teeRight, palette_->menu, all);
      continue;
    }
    // Unlike the menu bar, which tests MF_GRAYED alone, a popup also shows MF_DISABLED items as
    // grey.
    bool grayed = (state & (MF_GRAYED | MF_DISABLED)) != 0;
    bool hi = i == highlighted;
    BYTE a = hi ? palette_->menuHighlight : grayed ? palette_->menuGrayed : palette_->menu;
    // A grey item gets no separate hot key colour, even when highlighted.
    BYTE hot = grayed ? a : hi ? palette_->menuHighlightHotKey : palette_->menuHotKey;
    Fill(ir, U' ', a, all);
    // The bit that means checked depends on the current build, so it is looked up there and not
    // taken from a constant.
    if ((state & CurrentBuild().mfChecked) != 0) Put(ir.left, ir.top, glyphs_->check, a, all);
    char text[128];
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    PutText(ir.left + 1, ir.top, text, Len(text), a, all, 0, true, hot);
    if ((state & MF_POPUP) != 0) Put(ir.right - 1, ir.top, glyphs_->submenu, a, all);
  }
  Shadow(r);
}

void TextSurface::PaintMenus(const MenuTrackView& view) {
  if (view.owner == 0) return;
  // Goes from the first level to the deepest, so that a submenu lies over the popup it opened
  // from.
  for (int level = 0; level < view.depth; ++level) PaintPopup(view.popup[level], view.rect[level], view.item[level]);
}

}  // namespace text
