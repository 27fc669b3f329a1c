// Frames: when the screen changed, every visible window is painted bottom up, then open menus.
#include <algorithm>

#include "toolkit/core/cell_api.h"
#include "toolkit/core/driver.h"
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/menu.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_internal.h"
#include "toolkit/core/kit_state.h"

namespace {

// Paints whole frames, not regions: a change only sets the session's dirty flag, and the next
// ComposeScreen repaints the visible windows and then the menus. PaintTree draws a window before
// its children so that they land on top, and a hidden or iconic window takes its whole subtree out
// of the frame. The cell, attribute and scroll calls go straight to the attached surface, and do
// nothing or give a default when there is none. KitResize fits the top-level windows to a new
// screen size.
void PaintTree(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr || (w->style & WS_VISIBLE) == 0 || w->iconic) return;
  Kit().attached.surface->PaintWindow(hwnd);
  SendMessage(hwnd, WM_PAINT, 0, 0);
  // The WM_PAINT handler may have destroyed the window, so the old pointer cannot be used and the
  // record is looked up again.
  w = FindWindowRecord(hwnd);
  if (w == nullptr) return;
  // The list is copied because painting a child can run code that adds or removes children.
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) PaintTree(c);
}

}  // namespace

Surface* CurrentSurface() { return Kit().attached.surface; }

void AttachSurface(Surface* s) {
  Kit().attached.surface = s;
  Kit().session.dirty = true;
}

void MarkScreenDirty() {
  // Without this test, a paint handler that calls InvalidateRect would ask for a new frame during
  // each frame, and the screen would never settle.
  if (!Kit().session.composing) Kit().session.dirty = true;
}

void ComposeScreen() {
  if (Kit().attached.surface == nullptr) return;
  if (Kit().session.dirty) {
    Kit().session.composing = true;
    // Cleared before painting, not after: AttachSurface sets the flag directly, so a surface
    // attached during the frame still gets a frame of its own.
    Kit().session.dirty = false;
    Kit().attached.surface->BeginFrame();
    std::vector<HWND> tops = TopLevelWindows();
    for (HWND h : tops) PaintTree(h);
    Kit().attached.surface->PaintMenus(CurrentMenuTrack());
    Kit().attached.surface->EndFrame();
    Kit().session.composing = false;
  }
  if (Driver* d = CurrentDriver()) d->Present();
}

HANDLE BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  if (ps != nullptr) {
    *ps = PAINTSTRUCT{};
    // The window handle doubles as the device context, and the paint rectangle is the whole client
    // area because no update region is kept.
    ps->hdc = hwnd;
    GetClientRect(hwnd, &ps->rcPaint);
  }
  return hwnd;
}

void EndPaint(HWND, const PAINTSTRUCT*) {}

// The window and rectangle are ignored; the whole screen is repainted at the next ComposeScreen.
void InvalidateRect(HWND, const RECT*, BOOL) { MarkScreenDirty(); }

void UpdateWindow(HWND) { ComposeScreen(); }

void PutCellTextN(HWND hwnd, int row, int column, const char* text, int length, BYTE attribute) {
  if (Kit().attached.surface != nullptr && text != nullptr && FindWindowRecord(hwnd) != nullptr)
    Kit().attached.surface->DrawText(hwnd, column, row, text, length, attribute);
}

void PutCellText(HWND hwnd, int row, int column, const char* text, BYTE attribute) {
  int n = 0;
  if (text != nullptr)
    while (text[n] != '\0') ++n;
  PutCellTextN(hwnd, row, column, text, n, attribute);
}

void ClearCellRow(HWND hwnd, int row, int column, BYTE attribute) {
  if (Kit().attached.surface != nullptr && FindWindowRecord(hwnd) != nullptr) Kit().attached.surface->ClearRow(hwnd, row, column, attribute);
}

void EraseWindow(HWND hwnd) {
  if (Kit().attached.surface != nullptr && FindWindowRecord(hwnd) != nullptr) Kit().attached.surface->EraseClient(hwnd);
}

BYTE GetWindowAttribute(HWND hwnd) {
  if (Kit().attached.surface == nullptr || FindWindowRecord(hwnd) == nullptr) return 0x07;
  return Kit().attached.surface->WindowAttribute(hwnd);
}

void SetWindowAttribute(HWND hwnd, BYTE attribute) {
  if (Window* w = FindWindowRecord(hwnd)) {
    w->attribute = attribute;
    MarkScreenDirty();
  }
}

void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* area, const RECT*) {
  if (Kit().attached.surface != nullptr && FindWindowRecord(hwnd) != nullptr) Kit().attached.surface->ScrollClient(hwnd, area, dx, dy);
}

int GetAverageCharWidth() { return Kit().attached.surface != nullptr ? Kit().attached.surface->AverageCharWidth() : 1; }

BOOL IsMonochromeDisplay() { return Kit().attached.surface != nullptr && Kit().attached.surface->Monochrome() ? TRUE : FALSE; }

BOOL IsDialogWindow(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w != nullptr && w->isDialog ? TRUE : FALSE;
}

BOOL IsScrollBarWindow(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w != nullptr && w->kind == ControlKind::ScrollBar ? TRUE : FALSE;
}

void KitResize(int width, int height) {
  if (Kit().attached.surface == nullptr) return;
  // The old size must be read before Resize, since it decides below which windows filled the
  // screen and how far the others move.
  int oldW = Kit().attached.surface->Width();
  int oldH = Kit().attached.surface->Height();
  if (!Kit().attached.surface->Resize(width, height)) return;
  std::vector<HWND> tops = TopLevelWindows();
  for (HWND h : tops) {
    Window* w = FindWindowRecord(h);
    if (w == nullptr) continue;
    RECT r = w->rect;
    int rw = r.right - r.left;
    int rh = r.bottom - r.top;
    // A window other than a dialog that covered the whole old screen is stretched to cover the new
    // one. The rest keep their size and move by half the difference: from 80 to 100 columns, a
    // left edge at 10 goes to 20.
    if (!w->isDialog && r.left <= 0 && r.top <= 0 && rw >= oldW && rh >= oldH) {
      MoveWindow(h, 0, 0, width, height, TRUE);
    } else {
      int x = r.left + (width - oldW) / 2;
      int y = r.top + (height - oldH) / 2;
      // The limit at 0 is applied last, so a window wider than the new screen keeps its left edge
      // in view and runs off the right.
      x = std::max(0, std::min(x, width - rw));
      y = std::max(0, std::min(y, height - rh));
      MoveWindow(h, x, y, rw, rh, TRUE);
    }
  }
  MarkScreenDirty();
}
