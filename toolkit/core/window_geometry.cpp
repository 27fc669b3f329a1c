// Window geometry: rectangles, co-ordinate conversion, moving, and which window is at a point.
#include <vector>

#include "toolkit/core/surface.h"
#include "toolkit/core/window_internal.h"

namespace {

void OffsetWindow(Window& w, int dx, int dy) {
  w.rect.left += dx;
  w.rect.right += dx;
  w.rect.top += dy;
  w.rect.bottom += dy;
  for (HWND c : w.children)
    if (Window* cw = FindWindowRecord(c)) OffsetWindow(*cw, dx, dy);
}

}  // namespace

bool PointInRect(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

RECT ScreenClientRect(const Window& w) {
  RECT r = w.rect;
  if (Surface* s = CurrentSurface()) {
    FrameInsets in = s->NonClientInsets(w.handle);
    r.left += in.left;
    r.top += in.top;
    r.right -= in.right;
    r.bottom -= in.bottom;
  }
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = w->rect;
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr || rect == nullptr) return FALSE;
  RECT c = ScreenClientRect(*w);
  *rect = {0, 0, c.right - c.left, c.bottom - c.top};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr || point == nullptr) return FALSE;
  RECT c = ScreenClientRect(*w);
  point->x += c.left;
  point->y += c.top;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr || point == nullptr) return FALSE;
  RECT c = ScreenClientRect(*w);
  point->x -= c.left;
  point->y -= c.top;
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr) return FALSE;
  if (Window* p = FindWindowRecord(w->parent)) {
    RECT pc = ScreenClientRect(*p);
    x += pc.left;
    y += pc.top;
  }
  bool sized = width != w->rect.right - w->rect.left || height != w->rect.bottom - w->rect.top;
  OffsetWindow(*w, x - w->rect.left, y - w->rect.top);
  w->rect.right = x + width;
  w->rect.bottom = y + height;
  RECT cr{};
  GetClientRect(hwnd, &cr);
  SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(cr.left), static_cast<WORD>(cr.top)));
  if (sized)
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(cr.right), static_cast<WORD>(cr.bottom)));
  MarkScreenDirty();  // the frame is recomposed whole, so `repaint` changes nothing here
  return TRUE;
}

// Children may lie over their parent's frame (the text kit puts buttons on a window's lower
// edge), so a child is hit anywhere inside its parent's window rectangle.
static HWND HitChild(HWND hwnd, int x, int y) {
  Window* w = FindWindowRecord(hwnd);
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    Window* cw = FindWindowRecord(*it);
    if (cw == nullptr || (cw->style & WS_VISIBLE) == 0 || !PointInRect(cw->rect, x, y)) continue;
    // A group box frames other controls: it never takes a click that a sibling can take.
    if (cw->kind == ControlKind::Button && (cw->style & BS_KINDMASK) == BS_GROUPBOX) continue;
    return HitChild(*it, x, y);
  }
  return hwnd;
}

HWND WindowFromPoint(POINT p) {
  const std::vector<HWND>& topLevels = TopLevelWindows();
  for (auto it = topLevels.rbegin(); it != topLevels.rend(); ++it) {
    Window* w = FindWindowRecord(*it);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0 || !PointInRect(w->rect, p.x, p.y)) continue;
    return HitChild(*it, p.x, p.y);
  }
  return 0;
}

