// Cell buffers, clipping and the Surface operations of the text kit.
#include "toolkit/text/text_surface.h"

#include <algorithm>
#include <cstring>

#include "toolkit/core/build.h"
#include "toolkit/core/cell_api.h"
#include "toolkit/core/control_view.h"
#include "toolkit/core/menu.h"
#include "toolkit/core/screen_rects.h"
#include "toolkit/core/window_api.h"

namespace text {
namespace {

// Rectangles that do not meet give an empty result, not a negative one: columns 0 to 5 and 8 to 10
// give left 8, right 5, and right is then raised to 8. Callers can loop over the result without
// checking it.
RECT Intersect(const RECT& a, const RECT& b) {
  RECT r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

bool IsChild(HWND hwnd) { return (GetWindowStyle(hwnd) & WS_CHILD) != 0; }

bool IsFramed(HWND hwnd) {
  DWORD s = GetWindowStyle(hwnd);
  return !IsChild(hwnd) && (s & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) != 0;
}

}  // namespace

TextSurface::TextSurface(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), palette_(&ColourPalette()), glyphs_(&BoxGlyphs()) {
  back_.assign(static_cast<std::size_t>(width_ * height_), Cell{});
  front_ = back_;
  owner_.assign(back_.size(), 0);
  MarkAllDamaged();
}

// Character 0 differs from the blanks and glyphs that painting leaves in the back buffer, so
// Damaged() turns true for the whole screen until Presented() copies it over.
void TextSurface::MarkAllDamaged() {
  for (Cell& c : front_) c.ch = 0;
  InvalidateRect(0, nullptr, TRUE);
}

// A size below 1 is refused and the old buffers stay. Otherwise the old picture is dropped, not
// copied: every cell is blank and without an owner until the next painting.
bool TextSurface::Resize(int width, int height) {
  if (width < 1 || height < 1) return false;
  width_ = width;
  height_ = height;
  back_.assign(static_cast<std::size_t>(width_ * height_), Cell{});
  front_ = back_;
  owner_.assign(back_.size(), 0);
  MarkAllDamaged();
  return true;
}

std::string TextSurface::RowText(int y) const {
  std::string s;
  if (y < 0 || y >= height_) return s;
  for (int x = 0; x < width_; ++x) base::AppendUtf8(s, back_[Index(x, y)].ch);
  return s;
}

std::string TextSurface::RowAttributes(int y) const {
  static const char hex[] = "0123456789ABCDEF";
  std::string s;
  if (y < 0 || y >= height_) return s;
  for (int x = 0; x < width_; ++x) {
    BYTE a = back_[Index(x, y)].attribute;
    // Background digit first: attribute 0x1F gives "1F".
    s += hex[a >> 4];
    s += hex[a & 15];
  }
  return s;
}

SurfaceMetrics TextSurface::Metrics() const { return {1, 2, 1, 1, 1, 1, 1}; }

FrameInsets TextSurface::NonClientInsets(HWND hwnd) const {
  DWORD s = GetWindowStyle(hwnd);
  FrameInsets in{0, 0, 0, 0};
  if (IsChild(hwnd)) {
    if ((s & WS_VSCROLL) != 0) in.right = 1;
    if ((s & WS_HSCROLL) != 0) in.bottom = 1;
    return in;
  }
  // The scroll bars of a framed window lie on its border, so they take no further cells; without a
  // frame each needs a column or row of its own. A menu bar adds one row at the top, which makes 2
  // for a framed window.
  if (IsFramed(hwnd)) {
    in = {1, 1, 1, 1};
  } else {
    if ((s & WS_VSCROLL) != 0) in.right = 1;
    if ((s & WS_HSCROLL) != 0) in.bottom = 1;
  }
  if (GetMenu(hwnd) != 0) in.top += 1;
  return in;
}

int TextSurface::TextWidth(const char* text, bool hotKeyMarks) const {
  if (text == nullptr) return 0;
  char mark = CurrentBuild().hotKeyMark;
  int n = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    // A mark before a letter takes no cell, while one at the end of the text or before a space is
    // shown and counted. With '&' as the mark, "&Open" is 4 wide and "a & b" is 5.
    if (hotKeyMarks && *p == mark && p[1] != '\0' && p[1] != ' ') continue;
    ++n;
  }
  return n;
}

WPARAM TextSurface::NonClientHit(HWND hwnd, int x, int y) const {
  RECT r;
  GetWindowRect(hwnd, &r);
  if (!IsChild(hwnd)) {
    if (GetMenu(hwnd) != 0) {
      RECT c = ClientOnScreen(hwnd);
      if (y == c.top - 1 && x >= c.left && x < c.right) return HTMENU;
    }
    // The whole top border row is the caption, except the three cells after the corner when there
    // is a system menu. The other borders answer HTNOWHERE unless a scroll bar lies there, and so
    // does the client area.
    if (IsFramed(hwnd) && y == r.top) {
      if ((GetWindowStyle(hwnd) & WS_SYSMENU) != 0 && x >= r.left + 1 && x <= r.left + 3) return HTSYSMENU;
      return HTCAPTION;
    }
  }
  RECT v = WindowScrollBarRect(hwnd, SB_VERT);
  if (x >= v.left && x < v.right && y >= v.top && y < v.bottom) return HTVSCROLL;
  RECT h = WindowScrollBarRect(hwnd, SB_HORZ);
  if (x >= h.left && x < h.right && y >= h.top && y < h.bottom) return HTHSCROLL;
  return HTNOWHERE;
}

// The bar lies just outside the client area, in the cells NonClientInsets sets aside. Without the
// style the rectangle is empty, so the hit test in NonClientHit can't match it.
RECT TextSurface::WindowScrollBarRect(HWND hwnd, int bar) const {
  DWORD s = GetWindowStyle(hwnd);
  RECT c = ClientOnScreen(hwnd);
  if (bar == SB_VERT && (s & WS_VSCROLL) != 0) return {c.right, c.top, c.right + 1, c.bottom};
  if (bar == SB_HORZ && (s & WS_HSCROLL) != 0) return {c.left, c.bottom, c.right, c.bottom + 1};
  return {0, 0, 0, 0};
}

// A child is kept within its parent's client columns but may use the parent's lower edge
// (the help viewer puts its buttons on that row).
RECT TextSurface::VisibleRect(HWND hwnd) const {
  RECT r;
  GetWindowRect(hwnd, &r);
  r = Intersect(r, ScreenRect());
  // Climbs to the first window that is not a child, cutting at each step, so a grandchild can't
  // show outside its grandparent. A top-level window is cut by the screen alone.
  for (HWND h = hwnd; IsChild(h);) {
    h = GetParent(h);
    RECT pr, pc = ClientOnScreen(h);
    if (!GetWindowRect(h, &pr)) break;
    r = Intersect(r, {pc.left, pr.top, pc.right, pr.bottom});
  }
  return r;
}

void TextSurface::BeginFrame() {
  // Owner 0 means that no window has claimed the cell. PaintWindow overwrites earlier claims, so
  // windows must be painted from the bottom up after this.
  std::fill(owner_.begin(), owner_.end(), 0);
  caretX_ = caretY_ = -1;
  RECT all = ScreenRect();
  Fill(all, glyphs_ == &BoxGlyphs() ? U'░' : U' ', palette_->desktop, all);
}

void TextSurface::Put(int x, int y, char32_t ch, BYTE attribute, const RECT& clip, HWND owner) {
  if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return;
  // The clip may reach past the screen, and Index does not check: x equal to width_ would land in
  // the first cell of the next row.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // A cell claimed by another window is left alone, so a covered window can repaint without
  // drawing over the one on top.
  if (owner != 0 && owner_[Index(x, y)] != owner) return;
  back_[Index(x, y)] = Cell{ch, attribute};
}

int TextSurface::PutText(int x, int y, const char* text, int length, BYTE attribute, const RECT& clip, HWND owner,
                         bool hotKeyMarks, BYTE hotAttribute) {
  if (text == nullptr) return 0;
  char mark = CurrentBuild().hotKeyMark;
  bool hotDone = false;
  int written = 0;
  for (int i = 0; i < length && text[i] != '\0'; ++i) {
    // Bytes from 0x80 up must become code points 0x80 to 0xFF; a negative char would turn into a
    // huge char32_t.
    unsigned char c = static_cast<unsigned char>(text[i]);
    BYTE a = attribute;
    if (hotKeyMarks && c == static_cast<unsigned char>(mark) && i + 1 < length && text[i + 1] != '\0' &&
        text[i + 1] != ' ') {
      // Only the first mark colours its letter. A later one is dropped and the letter after it is
      // drawn plain.
      if (!hotDone) {
        ++i;
        c = static_cast<unsigned char>(text[i]);
        a = hotAttribute;
        hotDone = true;
      } else {
        continue;
      }
    }
    Put(x + written, y, c, a, clip, owner);
    // Cells that Put clips away count too, so the rest of the text keeps its columns and the
    // result is the full width of the text.
    ++written;
  }
  return written;
}

void TextSurface::Fill(const RECT& r, char32_t ch, BYTE attribute, const RECT& clip, HWND owner) {
  const int left = std::max({r.left, clip.left, 0}), right = std::min({r.right, clip.right, width_});
  const int top = std::max({r.top, clip.top, 0}), bottom = std::min({r.bottom, clip.bottom, height_});
  const Cell cell{ch, attribute};
  for (int y = top; y < bottom; ++y) {
    Cell* row = &back_[Index(0, y)];
    const HWND* owners = &owner_[Index(0, y)];
    if (owner == 0) {
      std::fill(row + left, row + right, cell);
      continue;
    }
    // Another window may hold part of the row, so an owned fill has to test cell by cell.
    for (int x = left; x < right; ++x)
      if (owners[x] == owner) row[x] = cell;
  }
}

void TextSurface::Box(const RECT& r, bool d, BYTE a, const RECT& clip, HWND owner) {
  const TextGlyphs& g = *glyphs_;
  // A frame needs two rows and two columns for its corners; anything smaller is not drawn. At
  // exactly 2 by 2 both loops are empty and only the corners appear.
  if (r.right - r.left < 2 || r.bottom - r.top < 2) return;
  for (int x = r.left + 1; x < r.right - 1; ++x) {
    Put(x, r.top, d ? g.dh : g.h, a, clip, owner);
    Put(x, r.bottom - 1, d ? g.dh : g.h, a, clip, owner);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    Put(r.left, y, d ? g.dv : g.v, a, clip, owner);
    Put(r.right - 1, y, d ? g.dv : g.v, a, clip, owner);
  }
  Put(r.left, r.top, d ? g.dtl : g.tl, a, clip, owner);
  Put(r.right - 1, r.top, d ? g.dtr : g.tr, a, clip, owner);
  Put(r.left, r.bottom - 1, d ? g.dbl : g.bl, a, clip, owner);
  Put(r.right - 1, r.bottom - 1, d ? g.dbr : g.br, a, clip, owner);
}

// Changes attributes only, so the text beneath stays readable in the shadow colour, and does so
// whoever owns the cells. For columns 10 to 19 and rows 5 to 9 (right 20, bottom 10) it dims
// columns 20 and 21 on rows 6 to 10, and columns 12 to 19 on row 10.
void TextSurface::Shadow(const RECT& r) {
  auto dim = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    back_[Index(x, y)].attribute = palette_->shadow;
  };
  for (int y = r.top + 1; y <= r.bottom; ++y)
    for (int x = r.right; x < r.right + 2; ++x) dim(x, y);
  for (int x = r.left + 2; x < r.right; ++x) dim(x, r.bottom);
}

// The first source that applies wins: the window's own attribute (255 means none), the dialog
// colour, the class brush, the palette's window colour. The brush counts only with the colour
// palette. A white brush, 0xFFFFFF, is nearest to light grey and gives black on light grey, 0x70.
BYTE TextSurface::BackgroundOf(HWND hwnd) const {
  BYTE own = GetOwnAttribute(hwnd);
  if (own != 255) return own;
  if (IsDialogWindow(hwnd)) return palette_->dialog;
  char cls[64];
  WNDCLASS wc;
  COLORREF colour;
  if (GetClassName(hwnd, cls, sizeof cls) > 0 && GetClassInfo(0, cls, &wc) && wc.hbrBackground != 0 &&
      GetBrushColor(wc.hbrBackground, &colour) && palette_ == &ColourPalette())
    return Attr(NearestBackground(colour), NearestBackground(colour) == kBlack ? kLightGrey : kBlack);
  return palette_->window;
}

BYTE TextSurface::WindowAttribute(HWND hwnd) const {
  // A control takes the background of its parent, so that its blank cells blend in.
  if (IsChild(hwnd) && GetControlKind(hwnd) != ControlKind::Window) return BackgroundOf(GetParent(hwnd));
  return BackgroundOf(hwnd);
}

void TextSurface::DrawText(HWND hwnd, int x, int y, const char* text, int length, BYTE attribute) {
  RECT c = ClientOnScreen(hwnd);
  RECT clip = Intersect(c, VisibleRect(hwnd));
  // Text starting left of the client area loses its leading characters: x = -3 with length 10
  // draws 7 characters from column 0. If all of it lies to the left, the length becomes 0 and
  // nothing is drawn.
  if (x < 0) {
    int skip = std::min(-x, length);
    text += skip;
    length -= skip;
    x = 0;
  }
  PutText(c.left + x, c.top + y, text, length, attribute, clip, hwnd);
}

void TextSurface::ClearRow(HWND hwnd, int y, int x, BYTE attribute) {
  RECT c = ClientOnScreen(hwnd);
  RECT clip = Intersect(c, VisibleRect(hwnd));
  Fill({c.left + std::max(0, x), c.top + y, c.right, c.top + y + 1}, U' ', attribute, clip, hwnd);
}

void TextSurface::EraseClient(HWND hwnd) {
  RECT c = ClientOnScreen(hwnd);
  Fill(c, U' ', WindowAttribute(hwnd), Intersect(c, VisibleRect(hwnd)), hwnd);
}

void TextSurface::ScrollClient(HWND hwnd, const RECT* area, int dx, int dy) {
  RECT c = ClientOnScreen(hwnd);
  RECT r = c;
  if (area != nullptr) r = Intersect(c, {c.left + area->left, c.top + area->top, c.left + area->right, c.top + area->bottom});
  r = Intersect(r, VisibleRect(hwnd));
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  // The cells are copied first because source and target overlap; moving them in place would read
  // cells already overwritten.
  std::vector<Cell> copy;
  copy.reserve(static_cast<std::size_t>(w * h));
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) copy.push_back(back_[Index(x, y)]);
  BYTE a = WindowAttribute(hwnd);
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      // Works back from each target cell to its source. With dy = -1 row 0 takes row 1, and the
      // last row has no source and turns blank, for the caller to repaint.
      int sx = x - dx - r.left, sy = y - dy - r.top;
      Cell cell = sx >= 0 && sx < w && sy >= 0 && sy < h ? copy[static_cast<std::size_t>(sy * w + sx)] : Cell{U' ', a};
      if (owner_[Index(x, y)] == hwnd) back_[Index(x, y)] = cell;
    }
}

void TextSurface::PaintWindow(HWND hwnd) {
  RECT clip = VisibleRect(hwnd);
  // A group box claims no cells, so the controls inside it keep theirs whichever is painted first.
  bool groupBox = GetControlKind(hwnd) == ControlKind::Button && (GetWindowStyle(hwnd) & BS_KINDMASK) == BS_GROUPBOX;
  if (!groupBox)
    for (int y = clip.top; y < clip.bottom; ++y)
      for (int x = clip.left; x < clip.right; ++x) owner_[Index(x, y)] = hwnd;
  // The cells are claimed by now, as the owner check in Put and Fill would otherwise drop the
  // drawing. For a control only the vertical scroll bar is drawn here.
  if (IsChild(hwnd) && GetControlKind(hwnd) != ControlKind::Window) {
    ScrollBarView v;
    DWORD s = GetWindowStyle(hwnd);
    if ((s & WS_VSCROLL) != 0 && GetScrollBarView(hwnd, SB_VERT, &v))
      PaintScrollBar(WindowScrollBarRect(hwnd, SB_VERT), true, v.min, v.max, v.pos, clip, hwnd);
    return;  // controls paint their own cells
  }
  PaintFrame(hwnd, clip);
  EraseClient(hwnd);
}

}  // namespace text
