/*
 * Translates one input event into the one or two Windows messages it stands for, keeping no state
 * between calls. For a typed key the key message comes first and the character second, and the
 * caller should pass them on in that order. The returned count tells how many entries of out were
 * written.
 */
#include "toolkit/pixel/pixel_event.h"

#include <cstdint>

#include "toolkit/pixel/virtual_keys.h"

namespace pixel {

namespace {

constexpr UINT WM_SIZE = 5, WM_SETFOCUS = 7, WM_KILLFOCUS = 8, WM_PAINT = 15, WM_CLOSE = 16, WM_KEYDOWN = 256,
               WM_KEYUP = 257, WM_CHAR = 258, WM_SYSKEYDOWN = 260, WM_SYSKEYUP = 261, WM_SYSCHAR = 262,
               WM_MOUSEMOVE = 512, WM_LBUTTONDOWN = 513;
constexpr WPARAM MK_LBUTTON = 1, MK_RBUTTON = 2, MK_SHIFT = 4, MK_CONTROL = 8, MK_MBUTTON = 0x10;

WPARAM MouseFlags(const PixelEvent& e) {
  WPARAM f = 0;
  // The event's bits run left, middle, right, but the MK_ values put right before middle, so each
  // bit is mapped by itself.
  if (e.buttons & 1) f |= MK_LBUTTON;
  if (e.buttons & 2) f |= MK_MBUTTON;
  if (e.buttons & 4) f |= MK_RBUTTON;
  if (e.modifiers & kModShift) f |= MK_SHIFT;
  if (e.modifiers & kModControl) f |= MK_CONTROL;
  return f;
}

// Offset of a button's messages from WM_LBUTTONDOWN: left 0, right 3, middle 6.
UINT ButtonBase(std::uint8_t button) {
  return WM_LBUTTONDOWN + (button == kButtonRight ? 3 : button == kButtonMiddle ? 6 : 0);
}

// Only the low 16 bits survive, so a coordinate of -1 is packed as 0xFFFF and must be read back as
// signed.
LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x & 0xFFFF), static_cast<WORD>(y & 0xFFFF)); }

}  // namespace

int ToKitMessages(const PixelEvent& e, KitMessage out[2]) {
  const bool alt = (e.modifiers & kModAlt) != 0;
  // Modifiers are those held after the event, so letting go of Alt arrives with alt false; testing
  // the key code still makes it a system key.
  const bool sys = alt || e.vk == VK_F10 || e.vk == VK_MENU;
  // Repeat count 1, bit 29 with Alt, bit 30 when the key was down before, bit 31 on release.
  const LPARAM keyBits = 1 | (alt ? LPARAM{1} << 29 : 0);
  switch (e.kind) {
    case PixelEventKind::KeyDown: {
      const LPARAM bits = keyBits | (e.repeat ? LPARAM{1} << 30 : 0);
      out[0] = KitMessage{sys ? WM_SYSKEYDOWN : WM_KEYDOWN, e.vk, bits};
      // A character above 0xFFFF gets no character message, but its key message is still sent.
      if (e.ch == 0 || e.ch > 0xFFFF) return 1;
      out[1] = KitMessage{alt ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(e.ch), bits};
      return 2;
    }
    case PixelEventKind::KeyUp:
      // A release sets bits 30 and 31 together, as the key was down before it.
      out[0] = KitMessage{sys ? WM_SYSKEYUP : WM_KEYUP, e.vk, keyBits | (LPARAM{3} << 30)};
      return 1;
    case PixelEventKind::ButtonDown: out[0] = KitMessage{ButtonBase(e.button), MouseFlags(e), Point(e.x, e.y)}; return 1;
    // Down, up and double-click numbers are consecutive for each button: right gives 516, 517,
    // 518.
    case PixelEventKind::ButtonUp: out[0] = KitMessage{ButtonBase(e.button) + 1, MouseFlags(e), Point(e.x, e.y)}; return 1;
    case PixelEventKind::DoubleClick: out[0] = KitMessage{ButtonBase(e.button) + 2, MouseFlags(e), Point(e.x, e.y)}; return 1;
    case PixelEventKind::MouseMove: out[0] = KitMessage{WM_MOUSEMOVE, MouseFlags(e), Point(e.x, e.y)}; return 1;
    // The new position is not in the message; whoever needs it must read x and y from the event.
    case PixelEventKind::Resize: out[0] = KitMessage{WM_SIZE, 0, Point(e.width, e.height)}; return 1;
    case PixelEventKind::Close: out[0] = KitMessage{WM_CLOSE, 0, 0}; return 1;
    case PixelEventKind::FocusGained: out[0] = KitMessage{WM_SETFOCUS, 0, 0}; return 1;
    case PixelEventKind::FocusLost: out[0] = KitMessage{WM_KILLFOCUS, 0, 0}; return 1;
    case PixelEventKind::Exposed: out[0] = KitMessage{WM_PAINT, 0, 0}; return 1;
  }
  return 0;
}

}  // namespace pixel
