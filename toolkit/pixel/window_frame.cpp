/*
 * Turns window style bits into a frame description, lays that out as rectangles, and uses the same
 * rectangles to find the part under a point and to paint. FrameStyleOf comes first, then
 * LayoutFrame, whose result goes to both HitFrame and PaintFrame. An absent part is an empty
 * rectangle, which the later steps rely on. OuterFromClient runs the layout backwards and must add
 * up the same heights.
 */
#include "toolkit/pixel/window_frame.h"

#include "toolkit/core/styles.h"
#include "toolkit/pixel/controls.h"
#include "toolkit/pixel/frames.h"
#include "toolkit/pixel/glyphs.h"
#include "toolkit/pixel/label.h"

namespace pixel {

namespace {

// Right and bottom are exclusive, so adjoining parts never share a pixel and an empty rectangle
// contains no point.
bool Contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// A caption box (minimise or maximise): raised grey face with an arrow, a black line on its left.
void PaintCaptionBox(Framebuffer& fb, const RECT& box, ArrowDirection arrow) {
  // This line lies one column outside the box, so the layout and the title must leave that column
  // free.
  fb.VLine(box.left - 1, box.top, box.bottom - 1, kBlack);
  fb.FillRect(box, kLightGrey);
  DrawRaisedFrame(fb, box, 2);
  // Setting the lowest bit keeps the arrow size odd: a box 20 high gives 11, one 18 high gives 9.
  DrawArrowTriangle(fb, box, arrow, (RectHeight(box) / 2) | 1);
}

// The restore box of a maximised window: an arrow up above an arrow down.
void PaintRestoreBox(Framebuffer& fb, const RECT& box) {
  fb.VLine(box.left - 1, box.top, box.bottom - 1, kBlack);
  fb.FillRect(box, kLightGrey);
  DrawRaisedFrame(fb, box, 2);
  const int middle = (box.top + box.bottom) / 2;
  const int size = (RectHeight(box) / 4) | 1;
  DrawArrowTriangle(fb, RECT{box.left, box.top + 1, box.right, middle + 1}, ArrowDirection::Up, size);
  DrawArrowTriangle(fb, RECT{box.left, middle - 1, box.right, box.bottom - 1}, ArrowDirection::Down, size);
}

}  // namespace

FrameStyle FrameStyleOf(DWORD style, bool hasMenu) {
  FrameStyle f;
  // WS_CAPTION is WS_BORDER | WS_DLGFRAME: a caption alone has a thin border.
  const bool dialogFrame = (style & WS_CAPTION) == WS_DLGFRAME;
  // A sizing frame, a dialog frame bit, or WS_DLGFRAME without WS_BORDER each select the wide
  // border, ahead of the thin one.
  const bool heavy = (style & WS_THICKFRAME) || (style & DS_MODALFRAME) || dialogFrame;
  f.border = heavy ? kModalBorderWidth : (style & WS_BORDER) ? 1 : 0;
  f.caption = (style & WS_CAPTION) == WS_CAPTION;
  f.sysMenu = f.caption && (style & WS_SYSMENU);
  // WS_MINIMIZEBOX and WS_MAXIMIZEBOX share their bits with WS_GROUP and WS_TABSTOP, which only
  // child windows use; a caption tells the two apart.
  f.minMaxBoxes = f.caption && !(style & WS_CHILD) && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  f.menuBar = hasMenu && !(style & WS_CHILD);
  // Without caption boxes the flag stays false even if WS_MAXIMIZE is set, since it only selects
  // which box is painted.
  f.maximized = f.minMaxBoxes && (style & WS_MAXIMIZE);
  return f;
}

FrameParts LayoutFrame(PixelFont& systemFont, const RECT& outer, const FrameStyle& style) {
  // Zeroed rectangles mark the parts that the style does not ask for.
  FrameParts p{};
  p.outer = outer;
  RECT inner = Inset(outer, style.border, style.border);
  if (style.caption) {
    // The boxes and the bar are one pixel shorter than the caption height, which leaves a row for
    // the black line below them.
    const int ch = CaptionHeight(systemFont), side = ch - 1;
    p.caption = RECT{inner.left, inner.top, inner.right, inner.top + side};
    if (style.sysMenu) p.sysMenuBox = RECT{inner.left, inner.top, inner.left + side, inner.top + side};
    if (style.minMaxBoxes) {
      p.maximizeBox = RECT{inner.right - side, inner.top, inner.right, inner.top + side};
      // The extra pixel leaves a column for the maximise box's left line: with side 18 and a right
      // edge of 200, the boxes span 182..200 and 163..181, and the line is at 181.
      p.minimizeBox = RECT{inner.right - 2 * side - 1, inner.top, inner.right - side - 1, inner.top + side};
    }
    // Moves down by the full caption height, not by side, so the bottom line stays out of the menu
    // bar and client.
    inner.top += ch;
  }
  if (style.menuBar) {
    p.menuBar = RECT{inner.left, inner.top, inner.right, inner.top + MenuItemHeight(systemFont)};
    inner.top = p.menuBar.bottom;
  }
  p.client = inner;
  return p;
}

RECT OuterFromClient(PixelFont& systemFont, const RECT& client, const FrameStyle& style) {
  // Must match what LayoutFrame takes off the top, or laying out the result would not give back
  // the same client.
  const int top = style.border + (style.caption ? CaptionHeight(systemFont) : 0) +
                  (style.menuBar ? MenuItemHeight(systemFont) : 0);
  return RECT{client.left - style.border, client.top - top, client.right + style.border, client.bottom + style.border};
}

FramePart HitFrame(const FrameParts& parts, int x, int y) {
  if (!Contains(parts.outer, x, y)) return FramePart::Nowhere;
  if (Contains(parts.client, x, y)) return FramePart::Client;
  if (Contains(parts.menuBar, x, y)) return FramePart::MenuBar;
  // The boxes lie inside the caption rectangle, so they have to be tested before it.
  if (Contains(parts.sysMenuBox, x, y)) return FramePart::SysMenu;
  if (Contains(parts.minimizeBox, x, y)) return FramePart::MinimizeBox;
  if (Contains(parts.maximizeBox, x, y)) return FramePart::MaximizeBox;
  // One more row makes the line under the caption count as caption rather than border.
  const RECT bar{parts.caption.left, parts.caption.top, parts.caption.right, parts.caption.bottom + 1};
  if (!IsEmpty(parts.caption) && Contains(bar, x, y)) return FramePart::Caption;
  return FramePart::Border;
}

void PaintFrame(Framebuffer& fb, PixelFont& systemFont, const FrameParts& parts, const FrameStyle& style,
                std::string_view title, bool active) {
  if (style.border == 1) fb.Outline(parts.outer, kBlack);
  if (style.border > 1) DrawModalBorder(fb, parts.outer);
  // Without a caption there are no boxes or title either, so only the border is painted.
  if (IsEmpty(parts.caption)) return;
  const RECT& c = parts.caption;
  fb.FillRect(c, active ? kNavy : kWhite);
  fb.HLine(c.left, c.right - 1, c.bottom, kBlack);
  RECT text = c;
  if (!IsEmpty(parts.sysMenuBox)) {
    DrawSystemMenuBox(fb, parts.sysMenuBox);
    text.left = parts.sysMenuBox.right + 1;
  }
  // LayoutFrame sets both boxes together, so this one test covers the maximise box too.
  if (!IsEmpty(parts.minimizeBox)) {
    PaintCaptionBox(fb, parts.minimizeBox, ArrowDirection::Down);
    if (style.maximized) PaintRestoreBox(fb, parts.maximizeBox);
    else PaintCaptionBox(fb, parts.maximizeBox, ArrowDirection::Up);
    // Stops the title short of the black line left of the minimise box.
    text.right = parts.minimizeBox.left - 1;
  }
  DrawLabel(fb, systemFont, text, title, active ? kWhite : kBlack, Align::Center, 0);
}

}  // namespace pixel
