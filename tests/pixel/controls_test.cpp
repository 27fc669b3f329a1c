/*
 * Paints controls and window frames into framebuffers in memory and judges them by counting pixels
 * of a colour inside chosen rectangles. The layout tests compare rectangles instead, with sizes
 * worked out from the font metrics so that they follow the loaded fonts. Fixture tests need the
 * fonts loaded by SetUp before they measure or paint, while the frame style table needs none.
 * Backgrounds are filled with a known colour first, so untouched areas can be recognised.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "toolkit/pixel/controls.h"
#include "toolkit/core/styles.h"
#include "toolkit/pixel/dialog_units.h"
#include "toolkit/pixel/window_frame.h"

using namespace pixel;

namespace {

class Controls : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test measures with fonts that
  // did not load.
  void SetUp() override { ASSERT_TRUE(fonts_.Load()); }
  PixelFont& font() { return fonts_.DialogFont(); }
  PixelFont& sys() { return fonts_.SystemFont(); }
  FontSet fonts_;
};

// The right and bottom edges are exclusive, as in RECT use elsewhere: {0, 0, 2, 3} covers 6
// pixels. Each comparison adds 1 or 0.
int Count(const Framebuffer& fb, const RECT& r, Argb c) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += fb.Pixel(x, y) == c;
  return n;
}

TEST_F(Controls, FocusIsDottedAroundTheLabelOnly) {
  const RECT r{0, 0, 150, 16};
  Framebuffer plain(150, 16, kWhite), focused(150, 16, kWhite);
  PaintCheckBox(plain, font(), r, "Allow", true, ControlState{});
  // The first ControlState member is the focus and the second the disabled state. These two paints
  // differ in the focus alone, so every differing pixel below belongs to the dotted mark.
  PaintCheckBox(focused, font(), r, "Allow", true, ControlState{true});
  int changedInBox = 0, changedRight = 0, changed = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 150; ++x) {
      if (plain.Pixel(x, y) == focused.Pixel(x, y)) continue;
      ++changed;
      changedInBox += x < 13;
      // The label's right edge is taken as 20 plus its measured width, with 4 pixels allowed for
      // the mark around it.
      changedRight += x > 20 + font().Measure("Allow") + 4;
    }
  EXPECT_GT(changed, 10);
  EXPECT_EQ(changedInBox, 0);
  EXPECT_EQ(changedRight, 0);
}

TEST_F(Controls, DisabledTextIsGrey) {
  const RECT r{0, 0, 150, 16};
  Framebuffer fb(150, 16, kWhite);
  PaintRadioButton(fb, font(), r, "Windows based TALVOwin", false, ControlState{false, true});
  // Counting starts at x = 16 to leave out the button's own mark, so the result speaks for the
  // label.
  EXPECT_EQ(Count(fb, RECT{16, 0, 150, 16}, kBlack), 0);
  EXPECT_GT(Count(fb, RECT{16, 0, 150, 16}, kDarkGrey), 10);
}

TEST_F(Controls, ListBoxShowsSelectionAndScrollsOnlyWhenItMust) {
  const std::string_view items[] = {"A.DAT", "B.DAT", "C.DAT", "D.DAT", "E.DAT", "F.DAT"};
  const int h = font().Metrics().height;
  // One pixel of border above and below makes up the 2, which leaves room for exactly three rows
  // of text.
  const RECT r{0, 0, 120, 3 * h + 2};
  ASSERT_EQ(ListBoxVisibleRows(font(), r), 3);
  const int bar = ScrollBarSize(font());
  // The numbers are the item count, the first item shown and the selected item. Three items fit
  // the three rows and need no bar; six do not, and the bar's light grey must appear in the strip
  // inside the right border.
  Framebuffer few(120, r.bottom, kWhite), many(120, r.bottom, kWhite);
  PaintListBox(few, font(), r, ListLook{items, 3, 0, 1}, ControlState{});
  PaintListBox(many, font(), r, ListLook{items, 6, 2, 3}, ControlState{});
  EXPECT_EQ(Count(few, RECT{120 - bar, 1, 119, r.bottom - 1}, kLightGrey), 0);
  EXPECT_GT(Count(many, RECT{120 - bar, 1, 119, r.bottom - 1}, kLightGrey), 20);
  // The selected item is the second row in both: item 1 from the top, item 3 from 2.
  for (const Framebuffer* fb : {&few, &many}) {
    // Row n starts at 1 + n * h, below the border. The second row must be navy and the rows on
    // either side free of it, so a selection drawn one row off fails.
    EXPECT_GT(Count(*fb, RECT{1, 1 + h, 40, 1 + 2 * h}, kNavy), 30);
    EXPECT_EQ(Count(*fb, RECT{1, 1, 40, 1 + h}, kNavy), 0);
    EXPECT_EQ(Count(*fb, RECT{1, 1 + 2 * h, 40, 1 + 3 * h}, kNavy), 0);
  }
}

TEST_F(Controls, EditCaretSitsAfterTheTextBeforeIt) {
  const RECT r{0, 0, 100, 20};
  for (int caret : {0, 3}) {
    Framebuffer fb(100, 20, kWhite);
    PaintEdit(fb, font(), r, EditLook{"ABCDEF", caret, 0, 0, 0}, ControlState{true});
    // Text starts at x = 4, so caret 0 stands at 4 and caret 3 at 4 plus the width of "ABC".
    const int x = 4 + font().Measure(std::string_view("ABCDEF").substr(0, caret));
    int column = 0;
    for (int y = 2; y < 18; ++y) column += fb.Pixel(x, y) != kWhite;
    // Nearly a full text height of non-white pixels in one column is asked for, so that a caret is
    // seen and not just a stray dot.
    EXPECT_GE(column, font().Metrics().height - 1) << caret;
  }
  Framebuffer unfocused(100, 20, kWhite), selected(100, 20, kWhite);
  PaintEdit(unfocused, font(), r, EditLook{"ABCDEF", 0, 0, 0, 0}, ControlState{});
  // A caret of -1 draws none, and 0 to 6 selects all six letters, which leaves the navy as the
  // selection's background.
  PaintEdit(selected, font(), r, EditLook{"ABCDEF", -1, 0, 6, 0}, ControlState{true});
  EXPECT_EQ(Count(unfocused, RECT{3, 3, 5, 17}, kBlack), 0);  // no caret without the focus
  EXPECT_GT(Count(selected, Inset(r, 2, 2), kNavy), 100);
}

TEST_F(Controls, MenuLayoutTilesTitlesAndRows) {
  const std::string_view titles[] = {"&File", "&Parsing", "&Help"};
  const LookMetrics m = MetricsOf(sys(), font());
  const RECT bar{10, 20, 400, 20 + m.menuItemHeight};
  RECT a = MenuBarItemRect(sys(), bar, titles, 3, 0), b = MenuBarItemRect(sys(), bar, titles, 3, 1);
  EXPECT_EQ(a.left, 10);
  EXPECT_EQ(a.right, b.left);
  // A title's width is its label plus one gap, and the next title starts where it ends, so the bar
  // has no dead pixels between titles.
  EXPECT_EQ(RectWidth(b), MeasureLabel(sys(), "&Parsing") + m.menuBarGap);
  const MenuItemView items[] = {{"&New"}, {""}, {"E&xit", true}};
  const RECT popup = PopupMenuRect(sys(), 5, 7, items, 3);
  // The item with the empty label takes a full row like the others, hence three rows plus the
  // frame at top and bottom.
  EXPECT_EQ(RectHeight(popup), 3 * m.menuItemHeight + 2 * m.popupFrame);
  const int widest = std::max(MeasureLabel(sys(), "&New"), MeasureLabel(sys(), "E&xit"));
  // The widest label sets the width, with a check column on both sides of it.
  EXPECT_EQ(RectWidth(popup), widest + 2 * m.popupCheckWidth + 2 * m.popupFrame);
  EXPECT_EQ(PopupItemRect(sys(), popup, 0).bottom, PopupItemRect(sys(), popup, 1).top);
  EXPECT_EQ(PopupItemRect(sys(), popup, 2).bottom, popup.bottom - m.popupFrame);
  Framebuffer fb(300, 100, kDarkGrey);
  PaintPopupMenu(fb, sys(), popup, items, 3, 0);
  EXPECT_GT(Count(fb, PopupItemRect(sys(), popup, 0), kNavy), 50);
  // The popup lies inside the buffer, so the background must shrink by exactly its area. A pixel
  // painted outside it or left unpainted within it would break the equality.
  EXPECT_EQ(Count(fb, RECT{0, 0, 300, 100}, kDarkGrey), 300 * 100 - RectWidth(popup) * RectHeight(popup));
  const RECT exitRow = PopupItemRect(sys(), popup, 2);
  // "E&xit" is given as checked, so its left column must hold the black pixels of a mark.
  EXPECT_GT(Count(fb, RECT{exitRow.left, exitRow.top, exitRow.left + m.popupCheckWidth, exitRow.bottom}, kBlack), 8);
}

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the table also tries each alone, where no
// caption may appear. WS_TABSTOP and WS_GROUP share their bits with the maximize and minimize
// boxes; the child that has them must get no boxes. That child also shows that the menu flag gives
// it no menu bar.
TEST(FrameStyle, StyleBitsChooseTheFrameParts) {
  struct Case {
    DWORD style;
    bool menu;
    int border;
    bool caption, sysMenu, minMax, menuBar;
  } cases[] = {
      {WS_OVERLAPPEDWINDOW, true, kModalBorderWidth, true, true, true, true},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, false, kModalBorderWidth, true, true, false, false},
      {WS_POPUP | WS_CAPTION, false, 1, true, false, false, false},
      {WS_CHILD | WS_BORDER | WS_TABSTOP | WS_GROUP, true, 1, false, false, false, false},
      {WS_CHILD, false, 0, false, false, false, false},
      {WS_POPUP | WS_DLGFRAME, false, kModalBorderWidth, false, false, false, false},
  };
  for (const Case& c : cases) {
    const FrameStyle f = FrameStyleOf(c.style, c.menu);
    EXPECT_EQ(f.border, c.border) << std::hex << c.style;
    EXPECT_EQ(f.caption, c.caption) << std::hex << c.style;
    EXPECT_EQ(f.sysMenu, c.sysMenu) << std::hex << c.style;
    EXPECT_EQ(f.minMaxBoxes, c.minMax) << std::hex << c.style;
    EXPECT_EQ(f.menuBar, c.menuBar) << std::hex << c.style;
  }
}

TEST_F(Controls, FrameLayoutRoundTripsAndHitsItsParts) {
  const FrameStyle style = FrameStyleOf(WS_OVERLAPPEDWINDOW, true);
  const RECT client{30, 60, 330, 260};
  const RECT outer = OuterFromClient(sys(), client, style);
  // LayoutFrame must undo OuterFromClient: starting from the client rectangle, the same four edges
  // have to come back.
  const FrameParts p = LayoutFrame(sys(), outer, style);
  EXPECT_EQ(p.client.left, client.left);
  EXPECT_EQ(p.client.top, client.top);
  EXPECT_EQ(p.client.right, client.right);
  EXPECT_EQ(p.client.bottom, client.bottom);
  EXPECT_EQ(p.menuBar.bottom, client.top);
  // One pixel row separates the caption from the menu bar, whereas the menu bar touches the client
  // area directly.
  EXPECT_EQ(p.caption.bottom + 1, p.menuBar.top);
  // The points at the corners check the edges: outer.right - 1 is still border, while outer.right
  // is already outside because that edge is exclusive.
  struct Hit {
    int x, y;
    FramePart part;
  } hits[] = {
      {outer.left, outer.top, FramePart::Border},
      {p.sysMenuBox.left + 2, p.sysMenuBox.top + 2, FramePart::SysMenu},
      {(p.caption.left + p.caption.right) / 2, p.caption.top + 3, FramePart::Caption},
      {p.minimizeBox.left + 2, p.minimizeBox.top + 2, FramePart::MinimizeBox},
      {p.maximizeBox.right - 1, p.maximizeBox.bottom - 1, FramePart::MaximizeBox},
      {p.menuBar.left + 5, p.menuBar.top + 5, FramePart::MenuBar},
      {client.left, client.top, FramePart::Client},
      {outer.right - 1, outer.bottom - 1, FramePart::Border},
      {outer.right, outer.bottom, FramePart::Nowhere},
  };
  for (const Hit& h : hits) EXPECT_EQ(HitFrame(p, h.x, h.y), h.part) << h.x << "," << h.y;
}

TEST_F(Controls, FramePaintsBorderAndActiveOrInactiveCaption) {
  const FrameStyle style = FrameStyleOf(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, false);
  const RECT outer{10, 10, 250, 150};
  const FrameParts p = LayoutFrame(sys(), outer, style);
  for (bool active : {true, false}) {
    Framebuffer fb(260, 160, kDarkGrey);
    PaintFrame(fb, sys(), p, style, "Sample Settings", active);
    EXPECT_EQ(fb.Pixel(outer.left, outer.top), kBlack);
    EXPECT_EQ(fb.Pixel(outer.left + 2, outer.top + 60), kLightGrey);
    // Starts right of the system menu box so that the box's own pixels do not add to the colour
    // counts.
    const RECT title{p.sysMenuBox.right + 1, p.caption.top, p.caption.right, p.caption.bottom};
    // The caption swaps its colours with the state: white letters on navy when active, black on
    // white when not. The large count is the background, the small one the letters.
    EXPECT_GT(Count(fb, title, active ? kNavy : kWhite), 1000);
    EXPECT_GT(Count(fb, title, active ? kWhite : kBlack), 20);  // the title's letters
    EXPECT_EQ(Count(fb, p.client, kDarkGrey), RectWidth(p.client) * RectHeight(p.client));  // client untouched
  }
}

}  // namespace
