// Input of a pixel-kit top-level window, as the X11 presenter decodes it, and the Windows
// messages each event stands for.
//
//   KeyDown      WM_KEYDOWN (256), wParam the virtual key; WM_SYSKEYDOWN (260) while Alt is down
//                and for F10 and Alt itself; followed by WM_CHAR (258) / WM_SYSCHAR (262) with
//                the character when the key types one
//   KeyUp        WM_KEYUP (257) / WM_SYSKEYUP (261)
//   ButtonDown   WM_LBUTTONDOWN (513), WM_RBUTTONDOWN (516), WM_MBUTTONDOWN (519)
//   ButtonUp     WM_LBUTTONUP (514), WM_RBUTTONUP (517), WM_MBUTTONUP (520)
//   DoubleClick  WM_LBUTTONDBLCLK (515), WM_RBUTTONDBLCLK (518), WM_MBUTTONDBLCLK (521); it takes
//                the place of the second press, as on Windows
//   MouseMove    WM_MOUSEMOVE (512); mouse lParam is MAKELPARAM(x, y) in window pixels,
//                wParam the MK_ flags of the buttons and Shift/Control after the event
//   Resize       WM_SIZE (5), lParam MAKELPARAM(width, height); the window was moved or sized
//                (also by the window manager): x,y its top-left corner on the root window
//   Close        WM_CLOSE (16)   (the window manager's close box: WM_DELETE_WINDOW)
//   FocusGained  WM_SETFOCUS (7)
//   FocusLost    WM_KILLFOCUS (8)
//   Exposed      WM_PAINT (15) for `area`; the presenter has already copied that area again from
//                the window's framebuffer, so the kit repaints only when the pixels are stale
#pragma once

#include <cstdint>

#include "toolkit/core/types.h"

namespace pixel {

enum class PixelEventKind { KeyDown, KeyUp, ButtonDown, ButtonUp, DoubleClick, MouseMove, Resize, Close, FocusGained, FocusLost, Exposed };

constexpr std::uint8_t kModShift = 1, kModControl = 2, kModAlt = 4;
constexpr std::uint8_t kButtonLeft = 1, kButtonMiddle = 2, kButtonRight = 3, kWheelUp = 4, kWheelDown = 5;

struct PixelEvent {
  PixelEventKind kind;
  int window = 0;               // the id the window was created with
  WORD vk = 0;                  // keys: virtual key (0 when the key has none)
  char32_t ch = 0;              // KeyDown: character typed, 0 for none
  bool repeat = false;          // KeyDown: the key was already down (auto-repeat)
  std::uint8_t modifiers = 0;   // kMod* held after the event
  std::uint8_t button = 0;      // mouse: kButtonLeft, kButtonMiddle or kButtonRight
  std::uint8_t buttons = 0;     // mouse: bit (1 << (n - 1)) for each button n down after the event
  int x = 0, y = 0;             // mouse: window pixels; Resize: root position
  int width = 0, height = 0;    // Resize: new size
  RECT area{0, 0, 0, 0};        // Expose
};

struct KitMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// The messages an event stands for (at most 2), written to `out`; returns how many.
int ToKitMessages(const PixelEvent& e, KitMessage out[2]);

}  // namespace pixel
