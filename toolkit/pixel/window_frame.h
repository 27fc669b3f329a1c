// The frame of a window in the Windows 3.x look: border, caption bar with its system-menu,
// minimise and maximise boxes, and the place of the menu bar; layout, hit testing, painting.
#pragma once

#include <string_view>

#include "toolkit/core/types.h"
#include "toolkit/pixel/font.h"
#include "toolkit/pixel/framebuffer.h"

namespace pixel {

struct FrameStyle {
  int border = 0;        // 0 none, 1 a black line, kModalBorderWidth a sizing or dialog frame
  bool caption = false;
  bool sysMenu = false;
  bool minMaxBoxes = false;
  bool menuBar = false;
  bool maximized = false;  // the maximise box is a restore box
};

// The frame a window's style bits (WS_, DS_MODALFRAME) ask for.
FrameStyle FrameStyleOf(DWORD style, bool hasMenu);

struct FrameParts {
  RECT outer;
  RECT caption;      // the bar without its bottom line; empty without a caption
  RECT sysMenuBox, minimizeBox, maximizeBox;  // empty when absent
  RECT menuBar;      // where the menu bar goes (bottom line included); empty without one
  RECT client;
};

FrameParts LayoutFrame(PixelFont& systemFont, const RECT& outer, const FrameStyle& style);
// The outer rectangle whose client area is `client`.
RECT OuterFromClient(PixelFont& systemFont, const RECT& client, const FrameStyle& style);

enum class FramePart { Nowhere, Client, Border, Caption, SysMenu, MinimizeBox, MaximizeBox, MenuBar };
// The part under the point x,y (same co-ordinates as the parts).
FramePart HitFrame(const FrameParts& parts, int x, int y);

// Paints the border and the caption bar (navy with a white title when active, white with a black
// title when not, title centred between the boxes). The menu bar and the client are the caller's.
void PaintFrame(Framebuffer& fb, PixelFont& systemFont, const FrameParts& parts, const FrameStyle& style,
                std::string_view title, bool active);

}  // namespace pixel
