// Scroll bars: a window's own bars and the scroll-bar control, thumb dragging, their views.
#include <algorithm>
#include <cstdint>

#include "toolkit/core/build.h"
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_internal.h"
#include "toolkit/core/kit_state.h"

namespace {

// Keeps the range and position of scroll bars and turns mouse and key input into WM_HSCROLL and
// WM_VSCROLL notices. StateOf finds the record to work on: one of a window's own two bars, or the
// control's state. CodeAt sorts a click; arrows and page areas send a notice at once, while the
// thumb starts a drag that is held in the session and takes the capture. ScrollDragMouse then
// reports the movement and, on release, the final position. The notices do not move the thumb;
// that takes a call to SetScrollPos.
ScrollBarState* StateOf(HWND hwnd, int bar) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr) return nullptr;
  if (bar == SB_CTL) return w->kind == ControlKind::ScrollBar ? &w->control : nullptr;
  if (bar == SB_VERT) return &w->vscroll;
  if (bar == SB_HORZ) return &w->hscroll;
  return nullptr;
}

// The scroll code for a hit at `offset` cells into a bar of `length` cells.
WPARAM CodeAt(const ScrollBarState& s, int offset, int length) {
  if (offset <= 0) return SB_LINEUP;
  if (offset >= length - 1) return SB_LINEDOWN;
  ScrollBarView v{s.min, s.max, s.pos};
  // The two end cells are arrows and the thumb moves in the cells between. In a bar of 10 cells
  // with range 0 to 100 and position 50, the offset is 50 * 7 / 100 = 3, so the thumb is at cell
  // 4: a hit at 2 pages up and one at 7 pages down.
  int thumb = 1 + ScrollThumbOffset(v, std::max(1, length - 2));
  if (offset < thumb) return SB_PAGEUP;
  if (offset > thumb) return SB_PAGEDOWN;
  return SB_THUMBPOSITION;
}


void StartDrag(HWND hwnd, int bar, HWND notify, const RECT& r, bool vertical) {
  Kit().session.thumbDrag = {hwnd, bar, notify, r, vertical};
  SetCapture(hwnd);
}

// The scroll position the thumb stands for at a screen point.
int PositionAt(const ScrollBarState& s, POINT p) {
  int length = (Kit().session.thumbDrag.vertical ? Kit().session.thumbDrag.rect.bottom - Kit().session.thumbDrag.rect.top : Kit().session.thumbDrag.rect.right - Kit().session.thumbDrag.rect.left) - 2;
  int offset = (Kit().session.thumbDrag.vertical ? p.y - Kit().session.thumbDrag.rect.top : p.x - Kit().session.thumbDrag.rect.left) - 1;
  // A track of one cell or an empty range has only one position to offer, and leaving here also
  // avoids dividing by zero below.
  if (length <= 1 || s.max <= s.min) return s.min;
  // The pointer may leave the bar during a drag; it then counts as the nearest end of the track.
  offset = std::clamp(offset, 0, length - 1);
  // The first track cell gives min and the last gives max, rounding down between them. With 8
  // track cells and range 0 to 100, offset 4 gives 4 * 100 / 7 = 57.
  return s.min + static_cast<int>(static_cast<long>(offset) * (s.max - s.min) / (length - 1));
}

}  // namespace

bool ScrollDragMouse(HWND hwnd, UINT message, POINT screenPoint) {
  // False tells the caller that the message is not part of a drag on this window.
  if (Kit().session.thumbDrag.hwnd == 0 || Kit().session.thumbDrag.hwnd != hwnd || (message != WM_MOUSEMOVE && message != WM_LBUTTONUP)) return false;
  ScrollBarState* s = StateOf(hwnd, Kit().session.thumbDrag.bar);
  if (s == nullptr) return false;
  int pos = PositionAt(*s, screenPoint);
  UINT notice = Kit().session.thumbDrag.vertical ? WM_VSCROLL : WM_HSCROLL;
  // The high word of lParam names the scroll-bar control, and is 0 for a window's own bar, so the
  // receiver can tell them apart.
  HWND control = Kit().session.thumbDrag.bar == SB_CTL ? hwnd : 0;
  HWND notify = Kit().session.thumbDrag.notify;
  if (message == WM_MOUSEMOVE) {
    SendMessage(notify, notice, SB_THUMBTRACK, MAKELPARAM(static_cast<WORD>(pos), control));
    return true;
  }
  // The drag is cleared before the capture is released and the notices go out, so code that runs
  // from them finds no drag in progress. What the notices need was read from it above.
  Kit().session.thumbDrag = ThumbDrag{};
  ReleaseCapture();
  SendMessage(notify, notice, SB_THUMBPOSITION, MAKELPARAM(static_cast<WORD>(pos), control));
  SendMessage(notify, notice, SB_ENDSCROLL, MAKELPARAM(static_cast<WORD>(pos), control));
  return true;
}

int ScrollThumbOffset(const ScrollBarView& v, int length) {
  if (length <= 1 || v.max <= v.min) return 0;
  int pos = std::clamp(v.pos, v.min, v.max);
  // The reverse of PositionAt, also rounding down: with 8 cells and range 0 to 100, position 99
  // gives cell 6, and only 100 reaches cell 7.
  return static_cast<int>(static_cast<long>(pos - v.min) * (length - 1) / (v.max - v.min));
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL) {
  ScrollBarState* s = StateOf(hwnd, bar);
  if (s == nullptr) return 0;
  int before = s->pos;
  // std::clamp needs min <= max, so with a reversed range the position is stored as given.
  s->pos = s->max >= s->min ? std::clamp(pos, s->min, s->max) : pos;
  MarkScreenDirty();
  return before;
}

int GetScrollPos(HWND hwnd, int bar) {
  ScrollBarState* s = StateOf(hwnd, bar);
  return s != nullptr ? s->pos : 0;
}

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL) {
  ScrollBarState* s = StateOf(hwnd, bar);
  if (s == nullptr) return;
  s->min = minPos;
  s->max = maxPos;
  // A narrower range pulls the position in with it: position 80 becomes 50 when the range is set
  // to 0 to 50.
  if (maxPos >= minPos) s->pos = std::clamp(s->pos, minPos, maxPos);
  MarkScreenDirty();
}

void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  ScrollBarState* s = StateOf(hwnd, bar);
  if (minPos != nullptr) *minPos = s != nullptr ? s->min : 0;
  if (maxPos != nullptr) *maxPos = s != nullptr ? s->max : 0;
}

void ClickWindowScrollBar(HWND hwnd, int bar, POINT p) {
  Surface* surface = CurrentSurface();
  ScrollBarState* s = StateOf(hwnd, bar);
  if (surface == nullptr || s == nullptr) return;
  RECT r = surface->WindowScrollBarRect(hwnd, bar);
  if (!PointInRect(r, p.x, p.y)) return;
  bool vertical = bar == SB_VERT;
  int length = vertical ? r.bottom - r.top : r.right - r.left;
  int offset = vertical ? p.y - r.top : p.x - r.left;
  WPARAM code = CodeAt(*s, offset, length);
  if (code == SB_THUMBPOSITION) {
    StartDrag(hwnd, bar, hwnd, r, vertical);
    return;
  }
  // The notice carries the present position, not a new one; the receiver decides how far a line or
  // page goes.
  SendMessage(hwnd, vertical ? WM_VSCROLL : WM_HSCROLL, code, MAKELPARAM(static_cast<WORD>(s->pos), 0));
}

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr) return 0;
  bool vertical = (w->style & SBS_VERT) != 0;
  UINT notify = vertical ? WM_VSCROLL : WM_HSCROLL;
  switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      RECT r;
      GetClientRect(hwnd, &r);
      // The signed cast keeps a coordinate left of or above the control negative: 0xFFFF is read
      // as -1, which CodeAt treats as the first arrow.
      int x = static_cast<std::int16_t>(LOWORD(lParam));
      int y = static_cast<std::int16_t>(HIWORD(lParam));
      WPARAM code = CodeAt(w->control, vertical ? y : x, vertical ? r.bottom : r.right);
      // The control reports to its parent, whereas a window's own bar reports to the window
      // itself.
      if (code == SB_THUMBPOSITION) StartDrag(hwnd, SB_CTL, w->parent, w->rect, vertical);
      else SendMessage(w->parent, notify, code, MAKELPARAM(static_cast<WORD>(w->control.pos), hwnd));
      return 0;
    }
    case WM_KEYDOWN: {
      const BuildKeys& k = CurrentBuild().keys;
      // Stands for a key that does not scroll; 0 would not do, because it is SB_LINEUP.
      WPARAM code = 0xFFFF;
      // Key codes come from the build, and only the arrow keys along the bar's own direction
      // count.
      if (wParam == (vertical ? k.up : k.left)) code = SB_LINEUP;
      else if (wParam == (vertical ? k.down : k.right)) code = SB_LINEDOWN;
      else if (wParam == k.pageUp) code = SB_PAGEUP;
      else if (wParam == k.pageDown) code = SB_PAGEDOWN;
      if (code != 0xFFFF) SendMessage(w->parent, notify, code, MAKELPARAM(static_cast<WORD>(w->control.pos), hwnd));
      return 0;
    }
    case WM_PAINT:
      if (Surface* s = CurrentSurface()) s->PaintControl(hwnd);
      return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

BOOL GetScrollBarView(HWND hwnd, int bar, ScrollBarView* v) {
  ScrollBarState* s = StateOf(hwnd, bar);
  // On failure *v is left untouched, so the caller must check the result before reading it.
  if (s == nullptr || v == nullptr) return FALSE;
  *v = {s->min, s->max, s->pos};
  return TRUE;
}
