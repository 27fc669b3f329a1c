// What a surface (text cells or pixels) gives the core: metrics, layout and painting.
#pragma once

#include "toolkit/core/types.h"

struct MenuTrackView;
struct DialogTemplate;

struct FrameInsets {
  int left, top, right, bottom;
};

struct SurfaceMetrics {
  int menuItemHeight;    // height of a menu bar and of a pop-up item
  int menuBarGap;        // space between two bar titles
  int popupFrame;        // frame around a pop-up
  int popupCheckWidth;   // room for a check mark before a pop-up item's text
  int buttonHeight;      // height of a message box button
  int lineHeight;        // height of a line of static text
  int scrollBarSize;     // width of a vertical, height of a horizontal scroll bar
  int iconSize = 0;      // side of a message-box icon; 0: the icon is a short text
};

class Surface {
 public:
  virtual ~Surface() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Resize(int width, int height) = 0;
  virtual SurfaceMetrics Metrics() const = 0;
  // Frame, caption, menu bar and window scroll bars around a window's client area.
  virtual FrameInsets NonClientInsets(HWND hwnd) const = 0;
  // Width of a text as drawn (hot-key marks not counted).
  virtual int TextWidth(const char* text, bool hotKeyMarks) const = 0;
  // Turns a template rectangle into screen units (identity in the text kit).
  virtual RECT MapDialogRect(RECT r) const = 0;
  virtual int AverageCharWidth() const = 0;
  // A rectangle of a template in screen units for that template's font (MapDialogRect unless the
  // surface has fonts); `dialogFrame`: the dialog's own rectangle, whose frame the surface may add.
  // Then the news that a dialog was made from a template.
  virtual RECT MapTemplateRect(const DialogTemplate&, RECT r, bool /*dialogFrame*/) const { return MapDialogRect(r); }
  virtual void TemplateDialogCreated(HWND, const DialogTemplate&) {}
  // The width a static or button needs to show its whole text (indicator and margins included),
  // or 0 for a control that is never widened to its text (several lines, icons, others).
  virtual int ControlTextExtent(HWND) const { return 0; }
  // Height of one list-box item in screen units.
  virtual int ListItemHeight(HWND) const { return 1; }
  // The byte of a list item's text drawn at x of the list's client area, -1 off the text or
  // where the surface cannot tell (it then has no clickable cross-references).
  virtual int ListItemByteAt(HWND, const char* /*text*/, int /*x*/) const { return -1; }
  // Whether attributes are shown with the monochrome table.
  virtual bool Monochrome() const { return false; }
  // Where a top-level window made with CW_USEDEFAULT goes: the whole screen, unless the surface
  // is a desktop with room for a window of its own.
  virtual RECT DefaultWindowRect() const { return RECT{0, 0, Width(), Height()}; }
  // Which part of a window's frame a screen point is on (HTCAPTION, HTMENU, HTSYSMENU, ...).
  virtual WPARAM NonClientHit(HWND hwnd, int x, int y) const = 0;
  // A window's own scroll bar (SB_HORZ, SB_VERT) in screen co-ordinates; empty when it has none.
  virtual RECT WindowScrollBarRect(HWND hwnd, int bar) const = 0;

  // One frame: BeginFrame clears, then every visible window from the bottom up gets PaintWindow
  // (frame and background) followed by its WM_PAINT, then the open menus, then EndFrame.
  virtual void BeginFrame() = 0;
  virtual void PaintWindow(HWND hwnd) = 0;
  virtual void PaintControl(HWND hwnd) = 0;
  virtual void PaintMenus(const MenuTrackView& view) = 0;
  virtual void EndFrame() = 0;

  // Drawing into a window's client area, outside or inside WM_PAINT (positions in the surface's units).
  virtual BYTE WindowAttribute(HWND hwnd) const = 0;
  virtual void DrawText(HWND hwnd, int x, int y, const char* text, int length, BYTE attribute) = 0;
  virtual void ClearRow(HWND hwnd, int y, int x, BYTE attribute) = 0;
  virtual void EraseClient(HWND hwnd) = 0;
  virtual void ScrollClient(HWND hwnd, const RECT* area, int dx, int dy) = 0;
};

// The surface the kit paints on; null before one is attached.
Surface* CurrentSurface();
void AttachSurface(Surface* surface);
