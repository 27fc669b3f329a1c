// The pixel surface: every top-level window painted in a framebuffer of its own (a layer) in the
// Windows 3.x look, and the whole screen composed from the layers for pictures of it.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "toolkit/core/surface.h"
#include "toolkit/pixel/controls.h"
#include "toolkit/pixel/dialog_units.h"
#include "toolkit/pixel/framebuffer.h"
#include "toolkit/pixel/window_frame.h"

namespace pixel {

// The colour behind every window.
constexpr Argb kDesktop = 0xFF008080;

class PixelSurface : public Surface {
 public:
  PixelSurface(int width = 800, int height = 600);

  // Opens the fonts; false when none can be had (nothing can be drawn then).
  bool Load();

  // A top-level window's pixels, as painted in the last frame.
  struct Layer {
    Framebuffer pixels;
    RECT rect{0, 0, 0, 0};  // where the window is on the screen
    unsigned serial = 0;    // changes when the handle comes to stand for another window
    bool shown = false;     // painted in the last frame
  };
  // Open pop-up menus are layers of their own, above every window, named by these handles, so a
  // driver can show each as a window that no other window clips.
  static constexpr HWND kMenuLayer = 0xFFF0;
  static bool IsMenuLayer(HWND hwnd) { return hwnd >= kMenuLayer && hwnd < kMenuLayer + 2; }
  // The layers of the last frame, bottom up.
  const std::vector<HWND>& Stacking() const { return stacking_; }
  const Layer* LayerOf(HWND hwnd) const;
  // The screen: the desktop with every shown layer in place.
  const Framebuffer& Screen();

  PixelFont& SystemFont() { return fonts_.SystemFont(); }
  PixelFont& DialogFont() { return fonts_.DialogFont(); }
  // The font a window's texts are drawn in: its dialog template's, else the system font.
  PixelFont& FontOf(HWND hwnd) const;

  // Surface.
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool Resize(int width, int height) override;
  SurfaceMetrics Metrics() const override;
  FrameInsets NonClientInsets(HWND hwnd) const override;
  int TextWidth(const char* text, bool hotKeyMarks) const override;
  int ControlTextExtent(HWND hwnd) const override;
  RECT MapDialogRect(RECT r) const override;
  RECT MapTemplateRect(const DialogTemplate& t, RECT r, bool dialogFrame) const override;
  void TemplateDialogCreated(HWND dialog, const DialogTemplate& t) override;
  int ListItemHeight(HWND hwnd) const override;
  int ListItemByteAt(HWND hwnd, const char* text, int x) const override;
  int AverageCharWidth() const override;
  WPARAM NonClientHit(HWND hwnd, int x, int y) const override;
  // On a desktop (SetDesktop) a new main window takes two thirds of the screen, at least
  // 640x480, centred.
  RECT DefaultWindowRect() const override;
  void SetDesktop(bool desktop) { desktop_ = desktop; }
  // The part of a top-level window's frame under the screen point x,y.
  FramePart FramePartAt(HWND hwnd, int x, int y) const;
  RECT WindowScrollBarRect(HWND hwnd, int bar) const override;
  void BeginFrame() override;
  void PaintWindow(HWND hwnd) override;
  void PaintControl(HWND hwnd) override;
  void PaintMenus(const MenuTrackView& view) override;
  void EndFrame() override;
  BYTE WindowAttribute(HWND hwnd) const override;
  void DrawText(HWND hwnd, int x, int y, const char* text, int length, BYTE attribute) override;
  void ClearRow(HWND hwnd, int y, int x, BYTE attribute) override;
  void EraseClient(HWND hwnd) override;
  void ScrollClient(HWND hwnd, const RECT* area, int dx, int dy) override;

 private:
  // Where a window draws: its top-level window's layer, co-ordinates shifted from the screen.
  struct Target {
    Framebuffer* fb = nullptr;
    POINT origin{0, 0};
    RECT Local(const RECT& r) const { return {r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y}; }
  };
  Target TargetOf(HWND hwnd);
  FrameParts PartsOf(HWND hwnd) const;
  Argb BackgroundOf(HWND hwnd) const;
  void PaintFrameOf(HWND hwnd, Target& t);
  void PaintButton(HWND hwnd, Target& t, const RECT& r);
  void PaintStaticControl(HWND hwnd, Target& t, const RECT& r);
  void PaintEditControl(HWND hwnd, Target& t, const RECT& r);
  void PaintList(HWND hwnd, Target& t, const RECT& r);
  void PaintWindowScrollBars(HWND hwnd, Target& t);

  int width_, height_;
  mutable FontSet fonts_;
  bool loaded_ = false;
  std::map<HWND, Layer> layers_;
  std::map<HWND, PixelFont*> templateFonts_;
  std::vector<HWND> stacking_;
  Framebuffer screen_;
  unsigned nextSerial_ = 1;
  bool desktop_ = false;
};

}  // namespace pixel
