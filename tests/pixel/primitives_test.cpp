/*
 * Draws single shapes into small framebuffers and checks the result pixel by pixel or by counting
 * a colour in a rectangle. Most expectations are exact positions, so a shape that moves by one
 * pixel fails here. Rectangles are half-open throughout: right and bottom are the first column and
 * row outside.
 */
#include <gtest/gtest.h>

#include "toolkit/pixel/buttons.h"
#include "toolkit/pixel/frames.h"
#include "toolkit/pixel/glyphs.h"
#include "toolkit/pixel/icons.h"
#include "toolkit/pixel/scroll_bar.h"

using namespace pixel;

namespace {

// A colour that none of the drawing uses, so pixels that still have it are known to be untouched.
constexpr Argb kBack = 0xFF123456;

int CountColor(const Framebuffer& fb, const RECT& r, Argb c) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += fb.Pixel(x, y) == c;
  return n;
}

TEST(Framebuffer, DrawingStaysInsideNestedClipsAndTheBuffer) {
  Framebuffer fb(20, 10, kBack);
  fb.PushClip(RECT{2, 2, 15, 8});
  // The two clips meet in columns 5 to 14 and rows 2 to 7, which is 10 by 6 or 60 pixels. The fill
  // covers exactly those, the line is cut to 10 pixels, and the single pixel at 1,1 is dropped.
  fb.PushClip(RECT{5, 0, 30, 30});  // intersects with the outer clip
  fb.FillRect(RECT{-5, -5, 50, 50}, kWhite);
  fb.HLine(-100, 100, 3, kBlack);
  fb.SetPixel(1, 1, kBlack);
  fb.PopClip();
  EXPECT_EQ(CountColor(fb, RECT{5, 2, 15, 8}, kBack), 0);
  EXPECT_EQ(CountColor(fb, RECT{0, 0, 20, 10}, kBack), 200 - 60);
  EXPECT_EQ(CountColor(fb, RECT{0, 3, 20, 4}, kBlack), 10);
  fb.FillRect(RECT{0, 0, 20, 10}, kBlack);  // the outer clip is back
  // With the inner clip popped, the outer one allows 13 by 6 pixels.
  EXPECT_EQ(CountColor(fb, RECT{0, 0, 20, 10}, kBlack), 13 * 6);
  fb.PopClip();
  fb.PopClip();  // one pop too many keeps the whole buffer
  fb.FillRect(RECT{0, 0, 20, 10}, kBlack);
  EXPECT_EQ(CountColor(fb, RECT{0, 0, 20, 10}, kBlack), 200);
  // Reading outside the buffer yields 0 instead of touching memory beyond it.
  EXPECT_EQ(fb.Pixel(-1, 0), 0u);
  EXPECT_EQ(fb.Pixel(20, 0), 0u);
}

TEST(Framebuffer, BlendMixesByCoverage) {
  Framebuffer fb(3, 1, kWhite);
  fb.BlendPixel(0, 0, kBlack, 0);
  fb.BlendPixel(1, 0, kBlack, 255);
  fb.BlendPixel(2, 0, kBlack, 128);
  EXPECT_EQ(fb.Pixel(0, 0), kWhite);
  EXPECT_EQ(fb.Pixel(1, 0), kBlack);
  // Black at coverage 128 leaves 255 - 128 = 127 of the white, which is 0x7F in each channel;
  // alpha stays full.
  EXPECT_EQ(fb.Pixel(2, 0), 0xFF7F7F7Fu);
}

TEST(Frames, FocusRectangleAlternatesDotsAndLeavesTheInsideAlone) {
  Framebuffer fb(12, 8, kWhite);
  DrawFocusRect(fb, RECT{1, 1, 11, 7});
  for (int x = 1; x < 11; ++x) {
    EXPECT_EQ(fb.Pixel(x, 1) == kBlack, (x - 1) % 2 == 0) << x;
    // Dots follow the sum of the x and y distances from the corner, so the bottom row, 5 rows
    // down, is out of step with the top one.
    EXPECT_EQ(fb.Pixel(x, 6) == kBlack, (x - 1 + 5) % 2 == 0) << x;
  }
  for (int y = 1; y < 7; ++y) EXPECT_EQ(fb.Pixel(1, y) == kBlack, (y - 1) % 2 == 0) << y;
  EXPECT_EQ(CountColor(fb, RECT{2, 2, 10, 6}, kBlack), 0);
  // The outline of the 10 by 6 rectangle has 28 pixels, and every second one is black.
  EXPECT_EQ(CountColor(fb, RECT{0, 0, 12, 8}, kBlack), 14);
}

TEST(Frames, RaisedAndSunkenEdgesSwapLightAndShadow) {
  Framebuffer fb(10, 10, kLightGrey);
  DrawRaisedFrame(fb, RECT{0, 0, 10, 10});
  EXPECT_EQ(fb.Pixel(0, 0), kWhite);
  EXPECT_EQ(fb.Pixel(5, 0), kWhite);
  EXPECT_EQ(fb.Pixel(9, 5), kDarkGrey);
  EXPECT_EQ(fb.Pixel(5, 9), kDarkGrey);
  EXPECT_EQ(fb.Pixel(5, 5), kLightGrey);
  // Drawn over the raised frame without clearing, so the sunken one must overwrite the old edge
  // pixels.
  DrawSunkenFrame(fb, RECT{0, 0, 10, 10});
  EXPECT_EQ(fb.Pixel(5, 0), kDarkGrey);
  EXPECT_EQ(fb.Pixel(5, 1), kBlack);
  EXPECT_EQ(fb.Pixel(9, 5), kWhite);
}

TEST(Frames, GroupFrameLeavesTheTitleGapOpen) {
  Framebuffer fb(40, 20, kLightGrey);
  // The gap runs from column 8 up to but not including 20, so columns 7 and 20 are the first black
  // ones on either side.
  DrawGroupFrame(fb, RECT{0, 5, 40, 20}, 8, 20, GroupStyle::Plain);
  EXPECT_EQ(fb.Pixel(7, 5), kBlack);
  EXPECT_EQ(CountColor(fb, RECT{8, 5, 20, 6}, kBlack), 0);
  EXPECT_EQ(fb.Pixel(20, 5), kBlack);
  EXPECT_EQ(fb.Pixel(10, 19), kBlack);
}

TEST(Buttons, CheckedBoxHasInkInsideAndUncheckedNone) {
  for (bool checked : {false, true}) {
    Framebuffer fb(13, 13, kLightGrey);
    DrawCheckBox(fb, RECT{0, 0, 13, 13}, checked);
    const RECT inside{1, 1, 12, 12};
    EXPECT_EQ(CountColor(fb, inside, kBlack) > 0, checked);
    // Inside the one-pixel border lie 11 by 11 = 121 pixels, and each must be white or black, so
    // none of the grey behind shows through.
    EXPECT_EQ(CountColor(fb, inside, kWhite) + CountColor(fb, inside, kBlack), 121);
    EXPECT_EQ(fb.Pixel(1, 1) == kBlack, checked);   // the X runs corner to corner
    EXPECT_EQ(fb.Pixel(11, 1) == kBlack, checked);
    EXPECT_EQ(fb.Pixel(0, 6), kBlack);  // border
  }
}

TEST(Buttons, RadioDotOnlyWhenChecked) {
  for (bool checked : {false, true}) {
    Framebuffer fb(12, 12, kLightGrey);
    DrawRadioButton(fb, RECT{0, 0, 12, 12}, checked);
    EXPECT_EQ(fb.Pixel(6, 6) == kBlack, checked);
    EXPECT_EQ(fb.Pixel(6, 0), kBlack);       // ring
    EXPECT_EQ(fb.Pixel(0, 0), kLightGrey);   // outside the circle
    // White in both states: the dot must not reach the ring.
    EXPECT_EQ(fb.Pixel(6, 2), kWhite);
  }
}

TEST(Buttons, DefaultButtonHasHeavyFrameAndPressedShiftsTheLabel) {
  Framebuffer normal(40, 20, kLightGrey), def(40, 20, kLightGrey), pressed(40, 20, kLightGrey);
  RECT r{0, 0, 40, 20};
  RECT normalLabel = DrawPushButton(normal, r, false, false);
  DrawPushButton(def, r, false, true);
  RECT pressedLabel = DrawPushButton(pressed, r, true, false);
  EXPECT_EQ(normal.Pixel(0, 0), kLightGrey);  // cut corner
  EXPECT_EQ(normal.Pixel(0, 10), kBlack);
  EXPECT_EQ(normal.Pixel(1, 10), kWhite);
  // The default button's frame is two pixels thick, so the second pixel, white on a normal button,
  // is black here.
  EXPECT_EQ(def.Pixel(1, 10), kBlack);
  EXPECT_EQ(def.Pixel(20, 18), kBlack);
  EXPECT_EQ(pressed.Pixel(1, 10), kDarkGrey);
  EXPECT_EQ(pressed.Pixel(38, 10), kLightGrey);  // no shadow on the right when pressed
  EXPECT_EQ(pressedLabel.left, normalLabel.left + 1);
  EXPECT_EQ(pressedLabel.top, normalLabel.top + 1);
}

TEST(Glyphs, InvertTwiceRestoresAndCaretIsVisible) {
  Framebuffer fb(10, 10, kWhite);
  fb.SetPixel(3, 3, kNavy);
  // The caret inverts the colours of rows 2 to 6, so navy turns into its complement. Drawing it
  // again at the same place restores the pixels without a saved copy.
  DrawCaret(fb, 3, 2, 5);
  EXPECT_EQ(fb.Pixel(3, 2), kBlack);
  EXPECT_EQ(fb.Pixel(3, 3), 0xFFFFFF7Fu);
  EXPECT_EQ(fb.Pixel(3, 7), kWhite);
  DrawCaret(fb, 3, 2, 5);
  EXPECT_EQ(fb.Pixel(3, 2), kWhite);
  EXPECT_EQ(fb.Pixel(3, 3), kNavy);
}

TEST(Glyphs, ArrowTrianglePointsTheRightWay) {
  Framebuffer up(9, 9, kWhite), down(9, 9, kWhite);
  DrawArrowTriangle(up, RECT{0, 0, 9, 9}, ArrowDirection::Up, 7);
  DrawArrowTriangle(down, RECT{0, 0, 9, 9}, ArrowDirection::Down, 7);
  // Four rows: the widest (7 pixels) at the base, a single pixel at the tip.
  EXPECT_EQ(CountColor(up, RECT{0, 5, 9, 6}, kBlack), 7);
  EXPECT_EQ(CountColor(up, RECT{0, 2, 9, 3}, kBlack), 1);
  EXPECT_EQ(CountColor(down, RECT{0, 2, 9, 3}, kBlack), 7);
  EXPECT_EQ(CountColor(down, RECT{0, 5, 9, 6}, kBlack), 1);
}

TEST(Glyphs, MenuCheckMarkStaysInItsSquare) {
  Framebuffer fb(20, 20, kWhite);
  DrawMenuCheckMark(fb, 5, 5, 9);
  EXPECT_GT(CountColor(fb, RECT{5, 5, 14, 14}, kBlack), 9);
  // Equal counts for the whole buffer and for the square mean that no ink fell outside it.
  EXPECT_EQ(CountColor(fb, RECT{0, 0, 20, 20}, kBlack), CountColor(fb, RECT{5, 5, 14, 14}, kBlack));
}

// The arrows take 16 pixels at each end and the thumb overlaps each by one, so it moves between 15
// and 85. A position beyond the maximum is held at the end, and an empty range, 0 to 0, gives no
// thumb.
TEST(ScrollBar, ThumbRunsFromTopToBottomOfTheTrack) {
  const RECT bar{0, 0, 16, 100};
  ScrollBarParts top = ScrollBarLayout(bar, true, 0, 0, 10);
  ScrollBarParts mid = ScrollBarLayout(bar, true, 5, 0, 10);
  ScrollBarParts end = ScrollBarLayout(bar, true, 10, 0, 10);
  ScrollBarParts past = ScrollBarLayout(bar, true, 99, 0, 10);
  EXPECT_EQ(top.lineUp.bottom, 16);
  EXPECT_EQ(top.lineDown.top, 84);
  EXPECT_EQ(top.thumb.top, 15);  // shares the arrow's edge
  EXPECT_EQ(end.thumb.bottom, 85);
  EXPECT_EQ(past.thumb.top, end.thumb.top);
  EXPECT_GT(mid.thumb.top, top.thumb.top);
  EXPECT_LT(mid.thumb.top, end.thumb.top);
  EXPECT_EQ(RectHeight(mid.thumb), 16);
  EXPECT_TRUE(IsEmpty(ScrollBarLayout(bar, true, 0, 0, 0).thumb));
  ScrollBarParts horz = ScrollBarLayout(RECT{0, 0, 100, 16}, false, 10, 0, 10);
  EXPECT_EQ(horz.thumb.right, 85);
}

TEST(Icons, EachIconHasItsColoursInsideItsSquare) {
  struct Case {
    MessageIcon icon;
    Argb colour;
  } cases[] = {{MessageIcon::Stop, kRed}, {MessageIcon::Exclamation, kYellow}, {MessageIcon::Information, kBlue}};
  for (const Case& c : cases) {
    Framebuffer fb(40, 40, kDarkGrey);
    DrawMessageIcon(fb, 4, 4, c.icon);
    EXPECT_GT(CountColor(fb, RECT{4, 4, 36, 36}, c.colour), 40);
    // The right side adds the 576 pixels outside the 32 by 32 square to the background pixels
    // inside it, since an icon need not fill its corners. One stray pixel outside would break the
    // equality.
    EXPECT_EQ(CountColor(fb, RECT{0, 0, 40, 40}, kDarkGrey), 40 * 40 - (32 * 32 - CountColor(fb, RECT{4, 4, 36, 36}, kDarkGrey)));
  }
}

}  // namespace
