/*
 * Paints whole controls and menus by combining the frame, button, label and font primitives.
 * Nothing is kept between calls: text, selection, scroll position and state all arrive as
 * arguments. Later drawing covers earlier drawing, so backgrounds and highlights are filled before
 * the text that lies on them. The x that DrawLabel returns places the focus rectangle, which keeps
 * it on the text whatever the alignment. The menu painters take their rows and titles from the
 * same rectangle functions that callers can use for layout, so both agree on where an item is.
 */
#include "toolkit/pixel/controls.h"

#include <algorithm>
#include <cstddef>

#include "toolkit/pixel/buttons.h"
#include "toolkit/pixel/glyphs.h"
#include "toolkit/pixel/scroll_bar.h"

namespace pixel {

namespace {

Argb TextColor(const ControlState& s) { return s.disabled ? kDarkGrey : kBlack; }

// The focus rectangle one pixel around a label drawn at x in r.
void FocusAroundLabel(Framebuffer& fb, PixelFont& font, const RECT& r, int x, std::string_view text) {
  const int w = MeasureLabel(font, text), h = font.Metrics().height;
  const int top = r.top + (RectHeight(r) - h) / 2;
  DrawFocusRect(fb, RECT{x - 2, top, x + w + 2, top + h});
}

// The square of a check box or radio button at the left of r, centred vertically.
RECT ButtonSquare(PixelFont& font, const RECT& r) {
  // One less than the line height, at least 9 and otherwise no taller than r: a 13-pixel line
  // gives 12, or 10 when r is 10 high. The inner max keeps the upper bound from falling below the
  // lower one, which std::clamp does not allow.
  const int side = std::clamp(font.Metrics().height - 1, 9, std::max(9, RectHeight(r)));
  const int top = r.top + (RectHeight(r) - side) / 2;
  return RECT{r.left, top, r.left + side, top + side};
}

// Check boxes and radio buttons share the layout: square, gap, label, focus around the label.
template <typename Square>
void PaintButtonWithLabel(Framebuffer& fb, PixelFont& font, const RECT& r, std::string_view text, ControlState state,
                          Argb background, Square square) {
  ClipScope clip(fb, r);
  fb.FillRect(r, background);
  RECT box = ButtonSquare(font, r);
  square(box);
  RECT textRect{box.right + 4, r.top, r.right, r.bottom};
  int x = DrawLabel(fb, font, textRect, text, TextColor(state), Align::Left);
  if (state.focused) FocusAroundLabel(fb, font, textRect, x, text);
}

}  // namespace

void PaintPushButton(Framebuffer& fb, PixelFont& font, const RECT& r, std::string_view text, bool isDefault,
                     ControlState state) {
  ClipScope clip(fb, r);
  // The returned rectangle is already shifted for a pressed button, so label and focus rectangle
  // move together.
  RECT label = DrawPushButton(fb, r, state.pressed, isDefault);
  int x = DrawLabel(fb, font, label, text, TextColor(state), Align::Center);
  if (state.focused) FocusAroundLabel(fb, font, label, x, text);
}

void PaintCheckBox(Framebuffer& fb, PixelFont& font, const RECT& r, std::string_view text, bool checked,
                   ControlState state, Argb background) {
  PaintButtonWithLabel(fb, font, r, text, state, background,
                       [&](const RECT& box) { DrawCheckBox(fb, box, checked, state.disabled); });
}

void PaintRadioButton(Framebuffer& fb, PixelFont& font, const RECT& r, std::string_view text, bool checked,
                      ControlState state, Argb background) {
  PaintButtonWithLabel(fb, font, r, text, state, background,
                       [&](const RECT& box) { DrawRadioButton(fb, box, checked, state.disabled); });
}

void PaintGroupBox(Framebuffer& fb, PixelFont& font, const RECT& r, std::string_view title, GroupStyle style,
                   Argb background) {
  ClipScope clip(fb, r);
  const int h = font.Metrics().height;
  // The frame starts half a line down, so its top edge runs level with the middle of the title.
  RECT frame{r.left, r.top + h / 2, r.right, r.bottom};
  const int w = MeasureLabel(font, title);
  const int textLeft = r.left + 8;
  if (w > 0) {
    // The title's span goes along with two pixels to spare on each side: with r.left 0 and a title
    // 30 wide, it is 6 to 40.
    DrawGroupFrame(fb, frame, textLeft - 2, textLeft + w + 2, style);
    // A long title is cut two pixels short of the right edge, so the background fill leaves the
    // frame's corner standing.
    RECT textRect{textLeft, r.top, std::min(r.right - 2, textLeft + w), r.top + h};
    fb.FillRect(textRect, background);
    DrawLabel(fb, font, textRect, title, kBlack, Align::Left);
  } else {
    DrawGroupFrame(fb, frame, 0, 0, style);
  }
}

void PaintStatic(Framebuffer& fb, PixelFont& font, const RECT& r, std::string_view text, Align align, ControlState state,
                 char mark, Argb background) {
  fb.FillRect(r, background);
  if (mark) {
    DrawLabel(fb, font, r, text, TextColor(state), align, mark);
    return;
  }
  // Without a mark the text is measured and placed here as plain characters. Centred text wider
  // than r starts left of it and loses both ends to the clip: 60 pixels of text in 40 start at
  // r.left - 10.
  ClipScope clip(fb, r);
  const int w = font.Measure(text);
  const int x = align == Align::Left ? r.left : align == Align::Center ? r.left + (RectWidth(r) - w) / 2 : r.right - w;
  font.Draw(fb, x, r.top + (RectHeight(r) - font.Metrics().height) / 2, text, TextColor(state));
}

void PaintEdit(Framebuffer& fb, PixelFont& font, const RECT& r, const EditLook& view, ControlState state) {
  DrawSunkenFrame(fb, r);
  RECT inside = Inset(r, 2, 2);
  fb.FillRect(inside, state.disabled ? kLightGrey : kWhite);
  ClipScope clip(fb, inside);
  // Where the first character would start; scrolling moves it left of the field, and the clip
  // hides that part.
  const int x0 = inside.left + 2 - view.scrollX;
  const int top = inside.top + (RectHeight(inside) - font.Metrics().height) / 2;
  const int len = static_cast<int>(view.text.size());
  // The selection may come in either order and reach past the text; substr throws when its start
  // lies beyond the end. For five bytes of text, selStart 7 and selEnd 2 become s0 2 and s1 5.
  const int s0 = std::clamp(std::min(view.selStart, view.selEnd), 0, len);
  const int s1 = std::clamp(std::max(view.selStart, view.selEnd), 0, len);
  int x = font.Draw(fb, x0, top, view.text.substr(0, s0), TextColor(state));
  if (s1 > s0) {
    const int w = font.Measure(view.text.substr(s0, s1 - s0));
    fb.FillRect(RECT{x, top, x + w, top + font.Metrics().height}, kNavy);
    // Each run starts at the x where the one before it ended, so the parts before, in and after
    // the selection join up.
    x = font.Draw(fb, x, top, view.text.substr(s0, s1 - s0), kWhite);
  }
  font.Draw(fb, x, top, view.text.substr(s1), TextColor(state));
  if (view.caret >= 0 && state.focused) {
    // Measured from x0 rather than x, because the caret may stand at either end of the selection
    // or away from it.
    const int cx = x0 + font.Measure(view.text.substr(0, std::min(view.caret, len)));
    DrawCaret(fb, cx, top, font.Metrics().height);
  }
}

// The border takes one pixel above and one below: a box 67 high with 13-pixel lines has 65 / 13 =
// 5 rows. Only whole rows count.
int ListBoxVisibleRows(PixelFont& font, const RECT& r) { return std::max(0, (RectHeight(r) - 2) / font.Metrics().height); }

void PaintListBox(Framebuffer& fb, PixelFont& font, const RECT& r, const ListLook& view, ControlState state) {
  fb.Outline(r, kBlack);
  RECT inside = Inset(r, 1, 1);
  const int rows = ListBoxVisibleRows(font, r), h = font.Metrics().height;
  const bool scroll = view.count > rows;
  const int barWidth = ScrollBarSize(font);
  RECT items = inside;
  if (scroll) {
    // The bar covers the box's right border, which `inside` already leaves out, hence the - 1.
    // With r.right 100 and a bar of 16, the items end at 84, just where the bar begins.
    items.right -= barWidth - 1;
    // The range ends at the last top that still fills the box: 12 items in 5 rows give 7.
    DrawScrollBar(fb, RECT{r.right - barWidth, r.top, r.right, r.bottom}, true, view.top, 0,
                  std::max(0, view.count - rows));
  }
  fb.FillRect(items, kWhite);
  ClipScope clip(fb, items);
  // Goes one row past the whole ones to show a partial row at the bottom, cut off by the clip.
  // view.top indexes the items directly, so it must not be negative.
  for (int row = 0; row <= rows && view.top + row < view.count; ++row) {
    const int i = view.top + row;
    RECT line{items.left, items.top + row * h, items.right, items.top + (row + 1) * h};
    const bool selected = i == view.selected;
    if (selected) fb.FillRect(line, kNavy);
    font.Draw(fb, line.left + 2, line.top, view.items[i], selected ? kWhite : TextColor(state));
    if (selected && state.focused) DrawFocusRect(fb, line, selected ? kWhite : kBlack);
  }
}

int ScrollBarSize(PixelFont& font) { return std::max(font.Metrics().height + 3, 16); }

int CaptionHeight(PixelFont& systemFont) { return systemFont.Metrics().height + 5; }
int MenuItemHeight(PixelFont& systemFont) { return systemFont.Metrics().height + 4; }

// The values follow the field order of LookMetrics; as all are ints, reordering the fields would
// mix them up without an error. A button is 14 eighths of a line high, rounded down: a 15-pixel
// line gives 26.
LookMetrics MetricsOf(PixelFont& systemFont, PixelFont& dialogFont) {
  (void)dialogFont;
  const int h = systemFont.Metrics().height;
  return LookMetrics{CaptionHeight(systemFont), MenuItemHeight(systemFont), 2 * systemFont.Metrics().averageWidth, 1,
                     h + 3, h * 14 / 8, h, ScrollBarSize(systemFont), kModalBorderWidth};
}

RECT MenuBarItemRect(PixelFont& systemFont, const RECT& bar, const std::string_view* items, int count, int i) {
  const int gap = MetricsOf(systemFont, systemFont).menuBarGap;
  int x = bar.left;
  for (int k = 0; k < count; ++k) {
    const int w = MeasureLabel(systemFont, items[k]) + gap;
    // The bar's last pixel row is left out, so a highlighted title does not paint over the bottom
    // line.
    if (k == i) return RECT{x, bar.top, x + w, bar.bottom - 1};
    x += w;
  }
  // An index outside the titles gets an empty rectangle just after the last one.
  return RECT{x, bar.top, x, bar.bottom - 1};
}

void PaintMenuBar(Framebuffer& fb, PixelFont& systemFont, const RECT& r, const std::string_view* items, int count,
                  int highlighted) {
  ClipScope clip(fb, r);
  fb.FillRect(r, kWhite);
  fb.HLine(r.left, r.right - 1, r.bottom - 1, kBlack);
  for (int i = 0; i < count; ++i) {
    RECT item = MenuBarItemRect(systemFont, r, items, count, i);
    if (i == highlighted) fb.FillRect(item, kNavy);
    DrawLabel(fb, systemFont, item, items[i], i == highlighted ? kWhite : kBlack, Align::Center);
  }
}

// With a 15-pixel line, three items and a widest text of 60, the check width is 18 and a row 19,
// so the menu is 60 + 36 + 2 = 98 wide and 57 + 2 = 59 high.
RECT PopupMenuRect(PixelFont& systemFont, int x, int y, const MenuItemView* items, int count) {
  int w = 0;
  for (int i = 0; i < count; ++i) w = std::max(w, MeasureLabel(systemFont, items[i].text));
  const LookMetrics m = MetricsOf(systemFont, systemFont);
  return RECT{x, y, x + w + 2 * m.popupCheckWidth + 2 * m.popupFrame,
              y + std::max(count, 0) * m.menuItemHeight + 2 * m.popupFrame};
}

// Separators take a full row too, so a row's place follows from its index alone. The index is not
// checked against the item count.
RECT PopupItemRect(PixelFont& systemFont, const RECT& r, int i) {
  const LookMetrics m = MetricsOf(systemFont, systemFont);
  const int top = r.top + m.popupFrame + i * m.menuItemHeight;
  return RECT{r.left + m.popupFrame, top, r.right - m.popupFrame, top + m.menuItemHeight};
}

void PaintPopupMenu(Framebuffer& fb, PixelFont& systemFont, const RECT& r, const MenuItemView* items, int count,
                    int highlighted) {
  ClipScope clip(fb, r);
  fb.FillRect(r, kWhite);
  fb.Outline(r, kBlack);
  const int column = MetricsOf(systemFont, systemFont).popupCheckWidth;
  for (int i = 0; i < count; ++i) {
    const RECT row = PopupItemRect(systemFont, r, i);
    const int h = RectHeight(row);
    // Handled before the highlight, so a separator is never inverted even when its index is the
    // highlighted one.
    if (items[i].text.empty()) {
      fb.HLine(row.left, row.right - 1, row.top + h / 2, kBlack);
      continue;
    }
    const bool lit = i == highlighted;
    if (lit) fb.FillRect(row, kNavy);
    // Grey wins over the highlight: a greyed item keeps its dark ink on the navy bar.
    const Argb ink = items[i].grayed ? kDarkGrey : lit ? kWhite : kBlack;
    if (items[i].checked) {
      // Sized to leave a margin in both directions: a column of 18 and a row of 19 give min(14,
      // 13) = 13, placed 2 from the left and 3 from the top.
      const int size = std::min(column - 4, h - 6);
      DrawMenuCheckMark(fb, row.left + (column - size) / 2, row.top + (h - size) / 2, size, ink);
    }
    // A tab sets off the item's key ("Close\tAlt+F4"), drawn at the right end of the row.
    const std::string_view text = items[i].text;
    // Without a tab, find returns npos and substr(0, npos) is the whole text. A key ends one check
    // width short of the row's right end.
    const std::size_t tab = text.find('\t');
    DrawLabel(fb, systemFont, RECT{row.left + column, row.top, row.right, row.bottom}, text.substr(0, tab), ink, Align::Left);
    if (tab != std::string_view::npos)
      DrawLabel(fb, systemFont, RECT{row.left + column, row.top, row.right - column, row.bottom}, text.substr(tab + 1), ink,
                Align::Right);
  }
}

}  // namespace pixel
