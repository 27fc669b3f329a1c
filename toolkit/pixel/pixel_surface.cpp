// Layers, metrics, layout and hit testing of the pixel surface.
#include "toolkit/pixel/pixel_surface.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "toolkit/core/build.h"
#include "toolkit/core/cell_api.h"
#include "toolkit/core/control_view.h"
#include "toolkit/core/menu.h"
#include "toolkit/core/resource.h"
#include "toolkit/core/screen_rects.h"
#include "toolkit/core/window_api.h"
#include "toolkit/pixel/icons.h"
#include "toolkit/pixel/label.h"
#include "toolkit/pixel/scroll_bar.h"
#include "toolkit/pixel/window_frame.h"

namespace pixel {

namespace {

bool IsChild(HWND hwnd) { return (GetWindowStyle(hwnd) & WS_CHILD) != 0; }

// Climbs until a window without WS_CHILD is reached; a child whose parent is 0 yields 0. The
// result is the key into layers_ and templateFonts_, which is how a child finds the layer it draws
// in.
HWND TopLevelOf(HWND hwnd) {
  while (hwnd != 0 && IsChild(hwnd)) hwnd = GetParent(hwnd);
  return hwnd;
}

// The sixteen colours of a PC attribute byte.
constexpr Argb kPcColours[16] = {0xFF000000, 0xFF000080, 0xFF008000, 0xFF008080, 0xFF800000, 0xFF800080,
                                 0xFF808000, 0xFFC0C0C0, 0xFF808080, 0xFF0000FF, 0xFF00FF00, 0xFF00FFFF,
                                 0xFFFF0000, 0xFFFF00FF, 0xFFFFFF00, 0xFFFFFFFF};

// A caption's title as it fits between the caption boxes: cut at the right with "..." when too long.
std::string FittedTitle(PixelFont& font, const FrameParts& p, const std::string& title) {
  // With a caption 200 wide and boxes of 18 each, the room is 200 - 8 - 19 - 38 = 135 pixels.
  int room = RectWidth(p.caption) - 8;
  if (!IsEmpty(p.sysMenuBox)) room -= RectWidth(p.sysMenuBox) + 1;
  if (!IsEmpty(p.minimizeBox)) room -= RectWidth(p.minimizeBox) + RectWidth(p.maximizeBox) + 2;
  if (font.Measure(title) <= room) return title;
  // Bytes are dropped until the rest fits together with its dots, then trailing spaces go, so the
  // dots touch the last word. When nothing is left the title is empty, not bare dots.
  std::string cut = title;
  while (!cut.empty() && font.Measure(cut + "...") > room) cut.pop_back();
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut.empty() ? std::string() : cut + "...";
}

}  // namespace

PixelSurface::PixelSurface(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {}

// Until this has succeeded TargetOf hands out no framebuffer and TextWidth returns 0, so paint
// calls draw nothing.
bool PixelSurface::Load() {
  loaded_ = fonts_.Load();
  return loaded_;
}

RECT PixelSurface::DefaultWindowRect() const {
  if (!desktop_) return RECT{0, 0, width_, height_};
  // The outer min wins on a small screen: 600 wide gives w = 600 and x = 0, while 1200 wide gives
  // w = 800 and x = 200.
  const int w = std::min(width_, std::max(640, width_ * 2 / 3));
  const int h = std::min(height_, std::max(480, height_ * 2 / 3));
  const int x = (width_ - w) / 2, y = (height_ - h) / 2;
  return RECT{x, y, x + w, y + h};
}

// Also finds layers that were not painted in the last frame (shown is false). The pointer stays
// good until BeginFrame erases the layer of a destroyed window.
const PixelSurface::Layer* PixelSurface::LayerOf(HWND hwnd) const {
  auto it = layers_.find(hwnd);
  return it != layers_.end() ? &it->second : nullptr;
}

// Composed afresh on each call by copying the layers in stacking order, so later ones cover
// earlier ones. The reference is to screen_, which the next call overwrites.
const Framebuffer& PixelSurface::Screen() {
  screen_.Reset(width_, height_, kDesktop);
  for (HWND h : stacking_) {
    const Layer& l = layers_[h];
    for (int y = 0; y < l.pixels.height(); ++y)
      for (int x = 0; x < l.pixels.width(); ++x) screen_.SetPixel(l.rect.left + x, l.rect.top + y, l.pixels.Pixel(x, y));
  }
  return screen_;
}

// Windows of a program's own (the help window) show their lists and fields in the plain font.
PixelFont& PixelSurface::FontOf(HWND hwnd) const {
  // A fixed stock font set on the window itself beats the font of its dialog template. The
  // template font is looked up by top-level window, so the controls of a dialog share it.
  const HANDLE chosen = GetWindowFont(hwnd);
  if (chosen != 0 && (chosen == GetStockObject(SYSTEM_FIXED_FONT) || chosen == GetStockObject(ANSI_FIXED_FONT)))
    return fonts_.FixedFont();
  HWND top = TopLevelOf(hwnd);
  auto it = templateFonts_.find(top);
  if (it != templateFonts_.end()) return *it->second;
  ControlKind kind = GetControlKind(hwnd);
  if (!IsDialogWindow(top) && (kind == ControlKind::ListBox || kind == ControlKind::Edit)) return fonts_.DialogFont();
  return fonts_.SystemFont();
}

// A size below 1 is refused and the old size stays in force.
bool PixelSurface::Resize(int width, int height) {
  if (width < 1 || height < 1) return false;
  width_ = width;
  height_ = height;
  InvalidateRect(0, nullptr, TRUE);
  return true;
}

SurfaceMetrics PixelSurface::Metrics() const {
  LookMetrics m = MetricsOf(fonts_.SystemFont(), fonts_.DialogFont());
  // Filled by position, so this order must match the field order of SurfaceMetrics.
  return {m.menuItemHeight, m.menuBarGap, m.popupFrame, m.popupCheckWidth, m.buttonHeight, m.lineHeight, m.scrollBarSize,
          kIconSize};
}

// The parts come out in screen co-ordinates, as hit testing needs them; PaintFrameOf shifts them
// to the layer before drawing.
FrameParts PixelSurface::PartsOf(HWND hwnd) const {
  return LayoutFrame(fonts_.SystemFont(), WindowRectOf(hwnd), FrameStyleOf(GetWindowStyle(hwnd), GetMenu(hwnd) != 0));
}

FrameInsets PixelSurface::NonClientInsets(HWND hwnd) const {
  DWORD s = GetWindowStyle(hwnd);
  FrameInsets in{0, 0, 0, 0};
  if (IsChild(hwnd)) {
    // Among children only a list box with WS_BORDER gets an inset for its border; other kinds get
    // none even with that style.
    if ((s & WS_BORDER) != 0 && GetControlKind(hwnd) == ControlKind::ListBox) in = {1, 1, 1, 1};
  } else {
    RECT r = WindowRectOf(hwnd);
    FrameParts p = PartsOf(hwnd);
    in = {p.client.left - r.left, p.client.top - r.top, r.right - p.client.right, r.bottom - p.client.bottom};
  }
  // A control's bar lies over its border; a window's lies inside its frame.
  int bar = ScrollBarSize(fonts_.SystemFont());
  // With a bar of 17, a bordered list box gets a right inset of 17, not 18, while a window with a
  // frame of 4 gets 21.
  if ((s & WS_VSCROLL) != 0) in.right = IsChild(hwnd) ? bar : in.right + bar;
  if ((s & WS_HSCROLL) != 0) in.bottom = IsChild(hwnd) ? bar : in.bottom + bar;
  return in;
}

int PixelSurface::TextWidth(const char* text, bool hotKeyMarks) const {
  if (text == nullptr || !loaded_) return 0;
  return MeasureLabel(fonts_.SystemFont(), text, hotKeyMarks ? CurrentBuild().hotKeyMark : '\0');
}

RECT PixelSurface::MapDialogRect(RECT r) const {
  // The rectangle is passed on as a corner and a size, not as two corners.
  return DialogUnitsToPixels(fonts_.DialogFont().BaseUnits(), r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The units are scaled by the template's own font, but the frame around them is measured in the
// system font. Without dialogFrame the plain converted rectangle is returned.
RECT PixelSurface::MapTemplateRect(const DialogTemplate& t, RECT r, bool dialogFrame) const {
  PixelFont& font = fonts_.ForTemplate(t);
  RECT p = DialogUnitsToPixels(font.BaseUnits(), r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (!dialogFrame) return p;
  // The frame is worked out as for a top-level pop-up, whatever child or visible bits the template
  // carries.
  DWORD style = (t.style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
  RECT outer = OuterFromClient(fonts_.SystemFont(), p, FrameStyleOf(style, false));
  // A dialog is at least as wide as its whole title in the caption, between its boxes.
  if (t.caption != nullptr && (style & WS_CAPTION) == WS_CAPTION) {
    const FrameParts parts = LayoutFrame(fonts_.SystemFont(), outer, FrameStyleOf(style, false));
    // Maximize is counted as wide as minimize: boxes of 18 give 18 + 1 + 38 = 57. The sum is
    // reserved on both sides of the title, and the last term of `need` adds the frame outside the
    // caption.
    const int boxes = RectWidth(parts.sysMenuBox) + 1 + (IsEmpty(parts.minimizeBox) ? 0 : RectWidth(parts.minimizeBox) * 2 + 2);
    const int need = fonts_.SystemFont().Measure(t.caption) + 8 + 2 * boxes + (RectWidth(outer) - RectWidth(parts.caption));
    if (RectWidth(outer) < need) {
      // The growth is split over both sides and the odd pixel goes right: 29 moves the left edge
      // by 14 and the right by 15.
      const int grow = need - RectWidth(outer);
      outer.left -= grow / 2;
      outer.right += grow - grow / 2;
    }
  }
  return outer;
}

void PixelSurface::TemplateDialogCreated(HWND dialog, const DialogTemplate& t) {
  // Only a pointer is kept, so the font must stay alive in fonts_. BeginFrame removes the entry
  // once the dialog is gone.
  templateFonts_[dialog] = &fonts_.ForTemplate(t);
}

int PixelSurface::ListItemHeight(HWND hwnd) const {
  return FontOf(hwnd).Metrics().height;
}

// At least 1, so that a caller can divide by it.
int PixelSurface::AverageCharWidth() const { return std::max(1, fonts_.SystemFont().Metrics().averageWidth); }

// Takes screen co-ordinates. Scroll bars are tested first, and they are all a child can report. An
// absent bar has an all-zero rectangle, which contains no point because right and bottom are
// exclusive.
WPARAM PixelSurface::NonClientHit(HWND hwnd, int x, int y) const {
  RECT v = WindowScrollBarRect(hwnd, SB_VERT);
  if (x >= v.left && x < v.right && y >= v.top && y < v.bottom) return HTVSCROLL;
  RECT h = WindowScrollBarRect(hwnd, SB_HORZ);
  if (x >= h.left && x < h.right && y >= h.top && y < h.bottom) return HTHSCROLL;
  if (IsChild(hwnd)) return HTNOWHERE;
  switch (HitFrame(PartsOf(hwnd), x, y)) {
    case FramePart::Caption:
    case FramePart::MinimizeBox:
    // Both boxes count as caption here; FramePartAt is the call that tells them apart.
    case FramePart::MaximizeBox: return HTCAPTION;
    case FramePart::SysMenu: return HTSYSMENU;
    case FramePart::MenuBar: return HTMENU;
    case FramePart::Client: return HTCLIENT;
    default: return HTNOWHERE;
  }
}

FramePart PixelSurface::FramePartAt(HWND hwnd, int x, int y) const {
  return IsChild(hwnd) ? FramePart::Nowhere : HitFrame(PartsOf(hwnd), x, y);
}

// The bars sit against the outside of the client area, in the room NonClientInsets adds for them.
// With both present, the square where they would meet at the bottom right belongs to neither.
RECT PixelSurface::WindowScrollBarRect(HWND hwnd, int bar) const {
  DWORD s = GetWindowStyle(hwnd);
  RECT c = ClientOnScreen(hwnd);
  int size = ScrollBarSize(fonts_.SystemFont());
  if (bar == SB_VERT && (s & WS_VSCROLL) != 0) return {c.right, c.top, c.right + size, c.bottom};
  if (bar == SB_HORZ && (s & WS_HSCROLL) != 0) return {c.left, c.bottom, c.right, c.bottom + size};
  return {0, 0, 0, 0};
}

void PixelSurface::BeginFrame() {
  for (auto it = layers_.begin(); it != layers_.end();) {
    // Menu layers are named by handles that need not be windows, so they are exempt from the
    // IsWindow test. Surviving layers keep their pixels but count as not shown until painted
    // again.
    if (!IsWindow(it->first) && !IsMenuLayer(it->first)) it = layers_.erase(it);
    else (it++)->second.shown = false;
  }
  for (auto it = templateFonts_.begin(); it != templateFonts_.end();)
    it = IsWindow(it->first) ? std::next(it) : templateFonts_.erase(it);
  // The PaintWindow calls that follow rebuild the order, so they must come bottom window first.
  stacking_.clear();
}

// Nothing is left to finish: painting goes straight into the layers, and Screen composes only on
// demand.
void PixelSurface::EndFrame() {}

// A null fb means there is nothing to draw in. PaintWindow creates the layer of a top-level
// window, so that window must be painted before its children can draw.
PixelSurface::Target PixelSurface::TargetOf(HWND hwnd) {
  Target t;
  auto it = layers_.find(TopLevelOf(hwnd));
  if (it == layers_.end() || !loaded_) return t;
  t.fb = &it->second.pixels;
  t.origin = {it->second.rect.left, it->second.rect.top};
  return t;
}

// The first source that applies wins: own attribute, dialog grey, class brush, white. An own
// attribute of 255 means none; otherwise its high four bits choose the colour, so 0x1F gives
// kPcColours[1].
Argb PixelSurface::BackgroundOf(HWND hwnd) const {
  BYTE own = GetOwnAttribute(hwnd);
  if (own != 255) return kPcColours[own >> 4];
  if (IsDialogWindow(hwnd)) return kDialogBackground;
  char cls[64];
  WNDCLASS wc;
  COLORREF colour;
  // A COLORREF holds red in its lowest byte, so the channels are taken apart from the low end up.
  if (GetClassName(hwnd, cls, sizeof cls) > 0 && GetClassInfo(0, cls, &wc) && wc.hbrBackground != 0 &&
      GetBrushColor(wc.hbrBackground, &colour))
    return Rgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  return kWhite;
}

BYTE PixelSurface::WindowAttribute(HWND hwnd) const {
  BYTE own = GetOwnAttribute(hwnd);
  // 0x70 is entry 0 (black) on entry 7 (light grey) of kPcColours.
  return own != 255 ? own : 0x70;
}

void PixelSurface::PaintWindow(HWND hwnd) {
  if (!loaded_) return;
  if (!IsChild(hwnd)) {
    auto found = layers_.find(hwnd);
    // A serial is given only when a layer is created. A handle reused after BeginFrame dropped its
    // old layer therefore gets a new number.
    if (found == layers_.end()) found = layers_.emplace(hwnd, Layer{Framebuffer(), RECT{}, nextSerial_++, false}).first;
    Layer& l = found->second;
    // The rectangle must be set before TargetOf is called, since its corner becomes the origin of
    // everything drawn in the layer.
    l.rect = WindowRectOf(hwnd);
    l.pixels.Reset(std::max(1, l.rect.right - l.rect.left), std::max(1, l.rect.bottom - l.rect.top), kDesktop);
    l.shown = true;
    stacking_.push_back(hwnd);
    Target t = TargetOf(hwnd);
    PaintFrameOf(hwnd, t);
    EraseClient(hwnd);
    PaintWindowScrollBars(hwnd, t);
    return;
  }
  // Only plain child windows are erased and given bars here; a child of another kind is left
  // untouched.
  if (GetControlKind(hwnd) == ControlKind::Window) {
    EraseClient(hwnd);
    Target t = TargetOf(hwnd);
    if (t.fb != nullptr) PaintWindowScrollBars(hwnd, t);
  }
}

void PixelSurface::PaintFrameOf(HWND hwnd, Target& t) {
  if (t.fb == nullptr) return;
  PixelFont& sys = fonts_.SystemFont();
  FrameStyle style = FrameStyleOf(GetWindowStyle(hwnd), GetMenu(hwnd) != 0);
  FrameParts p = PartsOf(hwnd);
  // FittedTitle uses only widths, so p can stay in screen co-ordinates while the copy is shifted
  // for drawing.
  FrameParts local = p;
  for (RECT* r : {&local.outer, &local.caption, &local.sysMenuBox, &local.minimizeBox, &local.maximizeBox,
                  &local.menuBar, &local.client})
    *r = t.Local(*r);
  const char* title = GetWindowTextView(hwnd);
  bool active = GetActiveWindow() == hwnd && IsWindowEnabled(hwnd);
  PaintFrame(*t.fb, sys, local, style, FittedTitle(sys, p, title != nullptr ? title : ""), active);
  if (!style.menuBar) return;
  HMENU menu = GetMenu(hwnd);
  // A negative count, as for an invalid menu, is treated as an empty bar.
  int count = std::max(0, GetMenuItemCount(menu));
  std::vector<std::string> texts(static_cast<std::size_t>(count));
  std::vector<std::string_view> views;
  for (int i = 0; i < count; ++i) {
    char text[128];
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    texts[static_cast<std::size_t>(i)] = text;
  }
  // The views point into the strings of texts, so they are taken only after all are filled in, and
  // texts must not change before PaintMenuBar returns.
  for (const std::string& s : texts) views.push_back(s);
  const MenuTrackView& track = CurrentMenuTrack();
  PaintMenuBar(*t.fb, sys, local.menuBar, views.data(), count, track.owner == hwnd ? track.barItem : -1);
}

// The caller must have checked that t.fb is not null. A bar whose state cannot be had is not
// drawn.
void PixelSurface::PaintWindowScrollBars(HWND hwnd, Target& t) {
  ScrollBarView v;
  DWORD style = GetWindowStyle(hwnd);
  if ((style & WS_VSCROLL) != 0 && GetScrollBarView(hwnd, SB_VERT, &v))
    DrawScrollBar(*t.fb, t.Local(WindowScrollBarRect(hwnd, SB_VERT)), true, v.pos, v.min, v.max);
  if ((style & WS_HSCROLL) != 0 && GetScrollBarView(hwnd, SB_HORZ, &v))
    DrawScrollBar(*t.fb, t.Local(WindowScrollBarRect(hwnd, SB_HORZ)), false, v.pos, v.min, v.max);
}

void PixelSurface::DrawText(HWND hwnd, int x, int y, const char* text, int length, BYTE attribute) {
  Target t = TargetOf(hwnd);
  if (t.fb == nullptr || text == nullptr || length <= 0) return;
  PixelFont& font = FontOf(hwnd);
  RECT c = ClientOnScreen(hwnd);
  ClipScope clip(*t.fb, t.Local(c));
  std::string_view s(text, static_cast<std::size_t>(length));
  int w = font.Measure(s);
  // Client to screen to layer: with the window at 100, the client at 104 and x = 10, left is 104 +
  // 10 - 100 = 14.
  int left = c.left + x - t.origin.x, top = c.top + y - t.origin.y;
  // Only the cell behind the text is filled, from the high four bits of the attribute; clearing
  // the rest of the row is left to ClearRow.
  t.fb->FillRect({left, top, left + w, top + font.Metrics().height}, kPcColours[attribute >> 4]);
  font.Draw(*t.fb, left, top, s, kPcColours[attribute & 15]);
}

void PixelSurface::ClearRow(HWND hwnd, int y, int x, BYTE attribute) {
  Target t = TargetOf(hwnd);
  if (t.fb == nullptr) return;
  RECT c = ClientOnScreen(hwnd);
  ClipScope clip(*t.fb, t.Local(c));
  int h = FontOf(hwnd).Metrics().height;
  // Runs from x to the right edge of the client, one line of the window's font high. A negative x
  // starts at the left edge.
  t.fb->FillRect(t.Local({c.left + std::max(0, x), c.top + y, c.right, c.top + y + h}), kPcColours[attribute >> 4]);
}

void PixelSurface::EraseClient(HWND hwnd) {
  Target t = TargetOf(hwnd);
  if (t.fb == nullptr) return;
  RECT c = t.Local(ClientOnScreen(hwnd));
  t.fb->FillRect(c, BackgroundOf(hwnd));
  char cls[32];
  // The raised edge lies inside the client area, so it has to be drawn again after each erase, and
  // what is painted later can cover it.
  if (IsDialogWindow(hwnd) && GetClassName(hwnd, cls, sizeof cls) > 0 && std::strcmp(cls, "CPDialog") == 0)
    DrawRaisedFrame(*t.fb, c, 1);
}

void PixelSurface::ScrollClient(HWND hwnd, const RECT* area, int dx, int dy) {
  Target t = TargetOf(hwnd);
  if (t.fb == nullptr) return;
  RECT c = t.Local(ClientOnScreen(hwnd));
  RECT r = area == nullptr ? c : Intersect(c, {c.left + area->left, c.top + area->top, c.left + area->right, c.top + area->bottom});
  // The client may reach beyond the layer, and the copy below must read only pixels that exist.
  r = Intersect(r, {0, 0, t.fb->width(), t.fb->height()});
  int w = RectWidth(r), h = RectHeight(r);
  if (w <= 0 || h <= 0) return;
  // Source and target overlap, so the old pixels are saved before any is overwritten.
  std::vector<Argb> copy;
  copy.reserve(static_cast<std::size_t>(w * h));
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) copy.push_back(t.fb->Pixel(x, y));
  Argb bg = BackgroundOf(hwnd);
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      // Each target pixel looks back to where it came from. With dy = -16 in an area 100 high, row
      // 0 takes row 16, and rows 84 to 99 find no source and get the background.
      int sx = x - dx - r.left, sy = y - dy - r.top;
      t.fb->SetPixel(x, y, sx >= 0 && sx < w && sy >= 0 && sy < h ? copy[static_cast<std::size_t>(sy * w + sx)] : bg);
    }
}

}  // namespace pixel
