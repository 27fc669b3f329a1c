/*
 * Gives the render tests the menu commands that open the dialogs, a folder for their pictures, and
 * ways to look at what was painted. The desktop surface already keeps a framebuffer for a window,
 * which TopLayer hands out; the text surface has character cells, which CellPicture paints into a
 * new framebuffer. Both call UpdateWindow(0) before they read. RectInLayer yields coordinates in
 * such a layer, ready for CountColour.
 */
#include "tests/vantowin/render_fixture.h"

#include <sys/stat.h>

#include "base/utf8.h"
#include "toolkit/core/window_api.h"
#include "toolkit/pixel/font.h"

const DialogCommand kDialogCommands[30] = {
    {"SAVEAS", 1250},   {"ABOUT", 8250},    {"CPP", 2050},      {"NONANSI", 2100},  {"UNIX", 2150},
    {"VERBOSE", 2200},  {"DEFINE", 2250},   {"BEEPS", 3100},    {"COLOR", 3150},    {"NOTICES", 3200},
    {"DISPLAY", 3050},  {"FUNCTION", 6050}, {"COMMENTS", 6100}, {"METRICS", 6200},  {"OUTPUT", 5000},
    {"LIST", 6150},     {"REFERENC", 6250}, {"GRAPHICS", 7050}, {"REPORTS", 7200},  {"PAGE", 7150},
    {"INCLUDES", 4050}, {"DEFINES", 4150},  {"FILES", 4250},    {"CONTROLS", 4100}, {"REFORMAT", 7101},
    {"BRACES", 7102},   {"INDENT", 7103},   {"RUN", 1350},      {"CPPTREE", 6300},  {"FILEOPEN", 1100},
};

std::string RenderFolder(const char* build) {
  std::string root = std::string(VANTO_BINARY_DIR) + "/renders";
  // mkdir makes one level at a time, so the parent comes first. A folder left by an earlier run
  // makes the call fail, and the path is returned all the same.
  mkdir(root.c_str(), 0755);
  std::string folder = root + "/" + build;
  mkdir(folder.c_str(), 0755);
  return folder;
}

const pixel::Framebuffer& TopLayer(pixel::PixelSurface& surface) {
  UpdateWindow(0);
  // Static, because the function returns a reference that must outlive the call even when no
  // window exists.
  static const pixel::Framebuffer none;
  if (surface.Stacking().empty()) return none;
  return surface.LayerOf(surface.Stacking().back())->pixels;
}

pixel::Framebuffer CellPicture(text::TextSurface& cells) {
  // Indexed by half an attribute: 0x1F gives background 1 (blue) and text colour 15 (white).
  static const pixel::Argb kColours[16] = {0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA,
                                           0xFFAA5500, 0xFFAAAAAA, 0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
                                           0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};
  UpdateWindow(0);
  // Opened once and kept. Without the font, cells are 8 by 16 and show their backgrounds only.
  static std::unique_ptr<pixel::PixelFont> font = pixel::PixelFont::Open("DejaVu Sans Mono", 14, false);
  const int cw = font ? font->Advance(U'M') : 8, ch = font ? font->Metrics().height : 16;
  pixel::Framebuffer fb(cells.Width() * cw, cells.Height() * ch);
  for (int y = 0; y < cells.Height(); ++y)
    for (int x = 0; x < cells.Width(); ++x) {
      const text::Cell& c = cells.At(x, y);
      fb.FillRect(RECT{x * cw, y * ch, (x + 1) * cw, (y + 1) * ch}, kColours[c.attribute >> 4]);
      if (font && c.ch != U' ') {
        std::string text;
        base::AppendUtf8(text, c.ch);
        pixel::ClipScope clip(fb, RECT{x * cw, y * ch, (x + 1) * cw, (y + 1) * ch});
        font->Draw(fb, x * cw, y * ch, text, kColours[c.attribute & 15]);
      }
    }
  return fb;
}

int CountColour(const pixel::Framebuffer& fb, const RECT& r, pixel::Argb c) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += fb.Pixel(x, y) == c ? 1 : 0;
  return n;
}

RECT RectInLayer(HWND control) {
  // The climb stops at the first window without WS_CHILD, so a dialog is not left for its owner.
  // With that window at (100,80), a control at (130,120) comes out at (30,40).
  HWND top = control;
  while ((GetWindowStyle(top) & WS_CHILD) != 0) top = GetParent(top);
  RECT t, r;
  GetWindowRect(top, &t);
  GetWindowRect(control, &r);
  return RECT{r.left - t.left, r.top - t.top, r.right - t.left, r.bottom - t.top};
}
