// How every control and open menu looks on the pixel surface.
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
#include "toolkit/pixel/buttons.h"
#include "toolkit/pixel/glyphs.h"
#include "toolkit/pixel/icons.h"
#include "toolkit/pixel/label.h"
#include "toolkit/pixel/pixel_surface.h"
#include "toolkit/pixel/scroll_bar.h"

namespace pixel {

namespace {

// A control is greyed only when it is disabled itself: a dialog disabled under a message box keeps its look.
bool Enabled(HWND hwnd) { return IsWindowEnabled(hwnd) != 0; }

// A failed name lookup counts as no match, and cls is then not read.
bool OfClass(HWND hwnd, const char* name) {
  char cls[32];
  return GetClassName(hwnd, cls, sizeof cls) > 0 && std::strcmp(cls, name) == 0;
}

bool IsPushButton(HWND hwnd) {
  // The kind bits are compared only once the window is known to be a button, because other
  // controls use the same style bits for other things.
  if (GetControlKind(hwnd) != ControlKind::Button) return false;
  DWORD kind = GetWindowStyle(hwnd) & BS_KINDMASK;
  return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_USERBUTTON;
}

// The push button that shows the heavy frame: the focused one, else the dialog's default button
// while the focus is on no other push button.
bool ShowsDefaultFrame(HWND hwnd) {
  HWND focus = GetFocus();
  if (focus == hwnd) return true;
  if (!IsDefaultButton(hwnd)) return false;
  // With the focus in an edit field the default button keeps its heavy frame. A focused push
  // button takes it over only within the same parent, so one in another dialog changes nothing
  // here.
  return !(focus != 0 && IsPushButton(focus) && GetParent(focus) == GetParent(hwnd));
}

// The first character alone picks the icon; null, empty and all other texts give the information
// icon.
MessageIcon IconOf(const char* text) {
  if (text != nullptr && text[0] == 'X') return MessageIcon::Stop;
  if (text != nullptr && text[0] == '!') return MessageIcon::Exclamation;
  return MessageIcon::Information;
}

Align AlignOf(DWORD style) {
  // The low four bits hold one value, not separate flags, so they are compared as a whole.
  switch (style & 0x0F) {
    case SS_CENTER: return Align::Center;
    case SS_RIGHT: return Align::Right;
    default: return Align::Left;
  }
}

}  // namespace

void PixelSurface::PaintControl(HWND hwnd) {
  Target t = TargetOf(hwnd);
  if (t.fb == nullptr) return;
  // The clip is the parent's client area, so a control reaching past its dialog is cut there. It
  // stays pushed until the painter chosen below has returned.
  ClipScope clip(*t.fb, t.Local(ClientOnScreen(GetParent(hwnd))));
  RECT r = t.Local(WindowRectOf(hwnd));
  switch (GetControlKind(hwnd)) {
    case ControlKind::Static: PaintStaticControl(hwnd, t, r); break;
    case ControlKind::Button: PaintButton(hwnd, t, r); break;
    case ControlKind::Edit: PaintEditControl(hwnd, t, r); break;
    case ControlKind::ListBox: PaintList(hwnd, t, r); break;
    case ControlKind::ScrollBar: {
      ScrollBarView v;
      // When no view can be had, the bar's area is left untouched.
      if (GetScrollBarView(hwnd, SB_CTL, &v))
        DrawScrollBar(*t.fb, r, (GetWindowStyle(hwnd) & SBS_VERT) != 0, v.pos, v.min, v.max);
      break;
    }
    default: break;
  }
}

// What the painters need to show a text whole: a one-line static's text, a check box or radio
// button's square, gap and label (and the focus rectangle's pixel), a group's title after its
// indent, a push button's label inside its bevel.
int PixelSurface::ControlTextExtent(HWND hwnd) const {
  const char* text = GetWindowTextView(hwnd);
  if (text == nullptr || text[0] == '\0') return 0;
  const DWORD style = GetWindowStyle(hwnd);
  const RECT r = WindowRectOf(hwnd);
  PixelFont& font = FontOf(hwnd);
  const int height = font.Metrics().height;
  switch (GetControlKind(hwnd)) {
    case ControlKind::Static:
      // An icon's text only selects a picture and has no width to report. A rectangle at least two
      // lines high also gives 0: with a font height of 16, a height of 32 gives 0 while 31 is
      // measured.
      if ((style & 0x0F) == SS_ICON || RectHeight(r) >= 2 * height) return 0;
      return MeasureLabel(font, ShownText(text), (style & SS_NOPREFIX) != 0 ? '\0' : CurrentBuild().hotKeyMark);
    case ControlKind::Button: {
      const int label = MeasureLabel(font, text, CurrentBuild().hotKeyMark);
      switch (style & BS_KINDMASK) {
        case BS_PUSHBUTTON: case BS_DEFPUSHBUTTON: case BS_USERBUTTON: return label + 8;
        case BS_GROUPBOX: return label + 12;
        // The square's side must follow the same formula as in PaintButton. Font height 16 in a
        // control 20 high gives 15, so a 50-pixel label needs 15 + 4 + 50 + 2 = 71. The inner max
        // keeps the upper bound at 9 or more, since std::clamp requires it not to be below the
        // lower one.
        default: return std::clamp(height - 1, 9, std::max(9, RectHeight(r))) + 4 + label + 2;
      }
    }
    default:
      return 0;
  }
}

void PixelSurface::PaintStaticControl(HWND hwnd, Target& t, const RECT& r) {
  DWORD style = GetWindowStyle(hwnd);
  const char* text = GetWindowTextView(hwnd);
  // Icons are drawn straight onto what is there, before any background fill.
  if ((style & 0x0F) == SS_ICON) {
    DrawMessageIcon(*t.fb, r.left, r.top, IconOf(text));
    return;
  }
  ControlState state;
  state.disabled = !Enabled(hwnd);
  // A mark of '\0' cannot occur inside a C string, so ParseLabel finds no marks and each "&" is
  // shown as typed.
  char mark = (style & SS_NOPREFIX) != 0 ? '\0' : CurrentBuild().hotKeyMark;
  // Shortened below to one text line but kept within r: with a font height of 16, a rectangle 40
  // high gives a line of 16 and one 10 high a line of 10.
  RECT line = r;
  PixelFont& font = FontOf(hwnd);
  // Texts sit at the top of their rectangle, as one line of the font.
  line.bottom = std::min(r.bottom, std::max(r.top + font.Metrics().height, line.top + 1));
  // The whole rectangle is cleared, not just the line, so nothing of an earlier picture stays
  // below the text.
  t.fb->FillRect(r, BackgroundOf(GetParent(hwnd)));
  PaintStatic(*t.fb, font, line, text != nullptr ? text : "", AlignOf(style), state, mark,
              BackgroundOf(GetParent(hwnd)));
}

void PixelSurface::PaintButton(HWND hwnd, Target& t, const RECT& r) {
  DWORD kind = GetWindowStyle(hwnd) & BS_KINDMASK;
  const char* raw = GetWindowTextView(hwnd);
  std::string_view text = raw != nullptr ? raw : "";
  PixelFont& font = FontOf(hwnd);
  Argb bg = BackgroundOf(GetParent(hwnd));
  ControlState state;
  state.focused = GetFocus() == hwnd;
  state.disabled = !Enabled(hwnd);
  state.pressed = IsButtonPressed(hwnd) != 0;
  // These classes change only the group frame and the check box; push and radio buttons look the
  // same in either case.
  bool threeD = OfClass(hwnd, "CPCheckBox") || OfClass(hwnd, "CPRadioButton") || OfClass(hwnd, "CPCanvas");
  switch (kind) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_USERBUTTON:
      PaintPushButton(*t.fb, font, r, text, ShowsDefaultFrame(hwnd), state);
      break;
    case BS_GROUPBOX:
      PaintGroupBox(*t.fb, font, r, text, threeD ? GroupStyle::Etched : GroupStyle::Plain, bg);
      break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      PaintRadioButton(*t.fb, font, r, text, GetButtonCheck(hwnd) != 0, state, bg);
      break;
    // Every kind not named above is drawn as a check box.
    default: {
      PaintCheckBox(*t.fb, font, r, text, GetButtonCheck(hwnd) != 0, state, bg);
      if (threeD) {
        // The CP check box: the same square set into the dialog with a sunken edge.
        const int side = std::clamp(font.Metrics().height - 1, 9, std::max(9, RectHeight(r)));
        // Centres the square vertically: a side of 15 in a height of 20 starts 2 pixels down. The
        // frame is drawn on the box grown by one pixel, so its outer ring surrounds the square and
        // its inner ring covers the square's own border. The clip keeps the grown edge off
        // neighbouring controls.
        const int top = r.top + (RectHeight(r) - side) / 2;
        RECT box{r.left, top, r.left + side, top + side};
        ClipScope clip(*t.fb, r);
        DrawSunkenFrame(*t.fb, Inset(box, -1, -1));
      }
      break;
    }
  }
}

void PixelSurface::PaintEditControl(HWND hwnd, Target& t, const RECT& r) {
  EditView v;
  if (!GetEditView(hwnd, &v)) return;
  PixelFont& font = FontOf(hwnd);
  std::string shown = v.text != nullptr ? v.text : "";
  // One star per byte keeps the length the same, so the caret's byte offset still fits the text
  // being shown.
  if ((GetWindowStyle(hwnd) & ES_PASSWORD) != 0) shown.assign(shown.size(), '*');
  EditLook look;
  look.text = shown;
  int len = static_cast<int>(shown.size());
  // A caret of -1 stands for none. The clamp covers a caret position beyond the end of the text.
  look.caret = v.focused ? std::clamp(v.caret, 0, len) : -1;
  if (v.focused && v.selectAll) {
    look.selStart = 0;
    look.selEnd = len;
  }
  // The caret stays inside the field: the text scrolls by pixels.
  int inner = RectWidth(r) - 8;
  // Measures the text as shown, stars included, because the caret has to line up with what is
  // drawn. The position is used even without focus, so a field keeps its scroll when it loses the
  // focus.
  int caretX = font.Measure(std::string_view(shown).substr(0, static_cast<std::size_t>(std::clamp(v.caret, 0, len))));
  // Scrolls just far enough to bring the caret to the right end: an inner width of 100 and a caret
  // at 130 give 30, while a caret at 60 gives 0.
  look.scrollX = std::max(0, caretX - inner);
  ControlState state;
  state.focused = v.focused;
  state.disabled = !Enabled(hwnd);
  PaintEdit(*t.fb, font, r, look, state);
}

namespace {

// An item with cross-references: its text in black, each cross-reference in blue and underlined,
// the chosen one of the selected item in the selection's colours (and the focus rectangle).
void PaintLinkedItem(Framebuffer& fb, PixelFont& font, const RECT& line, std::string_view text, const ListItemLinks& links,
                     bool selected, bool focused, bool enabled) {
  const int size = static_cast<int>(text.size());
  // x is the pen position and at the first byte not yet drawn; both move forward together through
  // the loop, so each piece of text is drawn once.
  int x = line.left + 2, at = 0;
  // The underline sits one row below the top of the descent but never leaves the line: ascent 13
  // gives row 14 in a height of 16, and row 13 in a height of 14.
  const int underline = line.top + std::min(font.Metrics().ascent + 1, font.Metrics().height - 1);
  for (int k = 0; k < links.count; ++k) {
    // Keeps spans in order and inside the text, so substr never starts past the end. With size 10
    // and at 6, a span of 4..12 becomes 6..10. A span that lies wholly before at becomes empty: it
    // draws no underline, and the text goes on from the same place.
    const int first = std::clamp(links.spans[k].first, at, size), last = std::clamp(links.spans[k].last, first, size);
    x = font.Draw(fb, x, line.top, text.substr(at, first - at), enabled ? kBlack : kDarkGrey);
    const int width = font.Measure(text.substr(first, last - first));
    const bool chosen = selected && k == links.chosen;
    const RECT span{x, line.top, x + width, line.bottom};
    // The bar goes down before the text and reaches one pixel past it on each side; the focus
    // rectangle below uses the same bounds.
    if (chosen) fb.FillRect(RECT{span.left - 1, span.top, span.right + 1, span.bottom}, kNavy);
    const Argb ink = chosen ? kWhite : enabled ? kBlue : kDarkGrey;
    font.Draw(fb, x, line.top, text.substr(first, last - first), ink);
    if (width > 0) fb.HLine(span.left, span.right - 1, underline, ink);
    if (chosen && focused) DrawFocusRect(fb, RECT{span.left - 1, span.top, span.right + 1, span.bottom}, kWhite);
    x += width;
    at = last;
  }
  // Draws what follows the last cross-reference. When at equals the size, substr yields an empty
  // text, which is valid.
  font.Draw(fb, x, line.top, text.substr(at), enabled ? kBlack : kDarkGrey);
}

}  // namespace

// Finds the character under x, counted from the left edge of the item's line, and returns its
// first byte, or -1 when x lies before the text or past its end. It adds up the width of one
// character after another, so its result fits the painted text only while both use the same font
// and the same starting indent.
int PixelSurface::ListItemByteAt(HWND hwnd, const char* text, int x) const {
  if (text == nullptr) return -1;
  PixelFont& font = FontOf(hwnd);
  const std::string_view s = text;
  int left = 2;  // where PaintList starts the text
  for (std::size_t at = 0; at < s.size();) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so next moves past them and a
    // character is never split.
    std::size_t next = at + 1;
    while (next < s.size() && (static_cast<unsigned char>(s[next]) & 0xC0) == 0x80) ++next;
    // The ranges are half-open and touch: with characters 7 pixels wide the first covers 2..8 and
    // the second 9..15, so x 10 gives the second.
    const int right = left + font.Measure(s.substr(at, next - at));
    if (x >= left && x < right) return static_cast<int>(at);
    left = right;
    at = next;
  }
  return -1;
}

void PixelSurface::PaintList(HWND hwnd, Target& t, const RECT& r) {
  ListBoxView v;
  if (!GetListBoxView(hwnd, &v)) return;
  PixelFont& font = FontOf(hwnd);
  bool enabled = Enabled(hwnd);
  t.fb->Outline(r, kBlack);
  RECT c = t.Local(ClientOnScreen(hwnd));
  t.fb->FillRect(c, kWhite);
  int h = font.Metrics().height;
  {
    ClipScope clip(*t.fb, c);
    // Stops at the last item or at the first row starting below the client area. A height of 50
    // with rows of 16 draws four rows, the last cut by the clip to 2 pixels.
    for (int row = 0; v.top + row < v.count && c.top + row * h < c.bottom; ++row) {
      int i = v.top + row;
      RECT line{c.left, c.top + row * h, c.right, c.top + (row + 1) * h};
      bool selected = i == v.selection;
      const char* item = GetListBoxItem(hwnd, i);
      const ListItemLinks links = GetListBoxItemLinks(hwnd, i);
      if (links.count > 0) {
        PaintLinkedItem(*t.fb, font, line, item != nullptr ? item : "", links, selected, v.focused, enabled);
        // An item with links gets no bar across the row; its highlight and focus rectangle were
        // drawn on the chosen link alone.
        continue;
      }
      // The bar must precede the text, and the focus rectangle follows both so that its dots stay
      // visible.
      if (selected) t.fb->FillRect(line, kNavy);
      font.Draw(*t.fb, line.left + 2, line.top, item != nullptr ? item : "",
                selected ? kWhite : enabled ? kBlack : kDarkGrey);
      if (selected && v.focused) DrawFocusRect(*t.fb, line, kWhite);
    }
    // When the selection lies above the first visible row or is no valid item, the focus is shown
    // on the top row instead. An empty list with the focus is marked this way too.
    if (v.focused && (v.selection < v.top || v.selection >= v.count))
      DrawFocusRect(*t.fb, RECT{c.left, c.top, c.right, c.top + h});
  }
  // Runs after the inner clip is popped, so the scroll bars are not cut to the client area.
  PaintWindowScrollBars(hwnd, t);
}

void PixelSurface::PaintMenus(const MenuTrackView& view) {
  if (view.owner == 0 || !loaded_) return;
  PixelFont& sys = fonts_.SystemFont();
  // Draws at most two pop-ups, the second being the one opened from the first, even if the view
  // reports more.
  for (int level = 0; level < view.depth && level < 2; ++level) {
    // Each pop-up in a layer of its own, its rectangle on the screen.
    const HWND id = static_cast<HWND>(kMenuLayer + level);
    auto found = layers_.find(id);
    // A layer is made when its level is first opened and then reused; only a new one takes a
    // serial number.
    if (found == layers_.end()) found = layers_.emplace(id, Layer{Framebuffer(), RECT{}, nextSerial_++, false}).first;
    Layer& layer = found->second;
    layer.rect = view.rect[level];
    // Each paint starts from a fresh white buffer with an empty clip stack. The minimum of 1 by 1
    // keeps the buffer from being empty when the rectangle is.
    layer.pixels.Reset(std::max(1, RectWidth(layer.rect)), std::max(1, RectHeight(layer.rect)), kWhite);
    layer.shown = true;
    // Levels are added in order, so a submenu comes after the menu that opened it.
    stacking_.push_back(id);
    Target t;
    t.fb = &layer.pixels;
    // The layer's buffer begins at the pop-up's own corner, so screen rectangles have to be taken
    // relative to it before drawing.
    t.origin = POINT{layer.rect.left, layer.rect.top};
    HMENU menu = view.popup[level];
    int count = std::max(0, GetMenuItemCount(menu));
    // Both vectors get their full size before the loop, so no string is moved after an item has
    // been set from it.
    std::vector<std::string> texts(static_cast<std::size_t>(count));
    std::vector<MenuItemView> items(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
      // A separator keeps its default item and an empty text, which still holds its place so that
      // indexes match the menu's positions.
      if ((state & MF_SEPARATOR) != 0) continue;
      char text[128];
      GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      texts[static_cast<std::size_t>(i)] = text;
      items[static_cast<std::size_t>(i)].text = texts[static_cast<std::size_t>(i)];
      // An item that opens a submenu is never shown as checked, whatever its other state bits say.
      items[static_cast<std::size_t>(i)].checked = (state & MF_POPUP) == 0 && (state & CurrentBuild().mfChecked) != 0;
      items[static_cast<std::size_t>(i)].grayed = (state & (MF_GRAYED | MF_DISABLED)) != 0;
    }
    RECT r = t.Local(view.rect[level]);
    PaintPopupMenu(*t.fb, sys, r, items.data(), count, view.item[level]);
    // The arrows need a second pass because PaintPopupMenu paints the rows they lie on.
    for (int i = 0; i < count; ++i) {
      if ((GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_POPUP) == 0) continue;
      RECT row = t.Local(MenuPopupItemRect(view.rect[level], i));
      int side = RectHeight(row);
      // The arrow is centred in a square at the row's right end. Setting the lowest bit makes its
      // size odd and thus symmetric: a row 18 high gives 6, then 7. It turns white on the
      // highlighted row to stand out from the bar.
      DrawArrowTriangle(*t.fb, RECT{row.right - side, row.top, row.right, row.bottom}, ArrowDirection::Right,
                        (side / 3) | 1, i == view.item[level] ? kWhite : kBlack);
    }
  }
}

}  // namespace pixel
