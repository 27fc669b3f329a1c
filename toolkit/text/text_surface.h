// The character-cell surface: a back buffer of cells painted by the kit, a front buffer of what
// the driver last showed, and the painters of every window and control.
#pragma once

#include <string>
#include <vector>

#include "toolkit/core/surface.h"
#include "base/utf8.h"
#include "toolkit/text/text_palette.h"

namespace text {

struct Cell {
  char32_t ch = U' ';
  BYTE attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

class TextSurface : public Surface {
 public:
  TextSurface(int width = 80, int height = 25);

  // Looks: box-drawing or plain ASCII frames, colour or monochrome attributes.
  void SetAsciiFrames(bool ascii) { glyphs_ = ascii ? &AsciiGlyphs() : &BoxGlyphs(); MarkAllDamaged(); }
  void SetMonochrome(bool mono) { palette_ = mono ? &MonochromePalette() : &ColourPalette(); MarkAllDamaged(); }
  const TextPalette& Palette() const { return *palette_; }
  const TextGlyphs& Glyphs() const { return *glyphs_; }

  // The back buffer, a row as UTF-8 text, and the damaged cells against the front buffer.
  const Cell& At(int x, int y) const { return back_[Index(x, y)]; }
  std::string RowText(int y) const;
  std::string RowAttributes(int y) const;  // two hex digits per cell
  bool Damaged(int x, int y) const { return !(back_[Index(x, y)] == front_[Index(x, y)]); }
  // Copies the back buffer to the front buffer after the driver has shown it.
  void Presented() { front_ = back_; }
  void MarkAllDamaged();
  // The caret of the focused edit field, list or check box, x < 0 when none.
  int CaretX() const { return caretX_; }
  int CaretY() const { return caretY_; }

  // Surface.
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool Resize(int width, int height) override;
  SurfaceMetrics Metrics() const override;
  FrameInsets NonClientInsets(HWND hwnd) const override;
  int TextWidth(const char* text, bool hotKeyMarks) const override;
  int ControlTextExtent(HWND hwnd) const override;
  RECT MapDialogRect(RECT r) const override { return r; }
  int AverageCharWidth() const override { return 1; }
  bool Monochrome() const override { return palette_ == &MonochromePalette(); }
  WPARAM NonClientHit(HWND hwnd, int x, int y) const override;
  RECT WindowScrollBarRect(HWND hwnd, int bar) const override;
  void BeginFrame() override;
  void PaintWindow(HWND hwnd) override;
  void PaintControl(HWND hwnd) override;
  void PaintMenus(const MenuTrackView& view) override;
  void EndFrame() override {}
  BYTE WindowAttribute(HWND hwnd) const override;
  void DrawText(HWND hwnd, int x, int y, const char* text, int length, BYTE attribute) override;
  void ClearRow(HWND hwnd, int y, int x, BYTE attribute) override;
  void EraseClient(HWND hwnd) override;
  void ScrollClient(HWND hwnd, const RECT* area, int dx, int dy) override;

  // Cell primitives, clipped to `clip` and to cells owned by `owner` (0: no owner check).
  void Put(int x, int y, char32_t ch, BYTE attribute, const RECT& clip, HWND owner = 0);
  // Writes a text; with hot-key marks, the marked letter takes `hotAttribute`. Returns cells written.
  int PutText(int x, int y, const char* text, int length, BYTE attribute, const RECT& clip, HWND owner,
              bool hotKeyMarks = false, BYTE hotAttribute = 0);
  void Fill(const RECT& r, char32_t ch, BYTE attribute, const RECT& clip, HWND owner = 0);
  void Box(const RECT& r, bool doubleLine, BYTE attribute, const RECT& clip, HWND owner = 0);
  void Shadow(const RECT& r);
  // The part of the screen a window may paint: its rectangle within its parents' rectangles.
  RECT VisibleRect(HWND hwnd) const;
  RECT ScreenRect() const { return {0, 0, width_, height_}; }

 private:
  int Index(int x, int y) const { return y * width_ + x; }
  void PaintFrame(HWND hwnd, const RECT& clip);
  void PaintMenuBar(HWND hwnd, const RECT& clip);
  void PaintScrollBar(const RECT& r, bool vertical, int min, int max, int pos, const RECT& clip, HWND owner);
  void PaintButton(HWND hwnd, const RECT& clip);
  void PaintStatic(HWND hwnd, const RECT& clip);
  void PaintEdit(HWND hwnd, const RECT& clip);
  void PaintListBox(HWND hwnd, const RECT& clip);
  void PaintPopup(HMENU menu, const RECT& r, int highlighted);
  BYTE BackgroundOf(HWND hwnd) const;

  int width_, height_;
  std::vector<Cell> back_, front_;
  std::vector<HWND> owner_;
  const TextPalette* palette_;
  const TextGlyphs* glyphs_;
  int caretX_ = -1, caretY_ = -1;
};

// AppendUtf8 (base/utf8.h) encodes one code point as UTF-8.

}  // namespace text
