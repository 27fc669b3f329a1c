/*
 * Checks the three pieces that turn X11 input into Windows-style input: keysym to virtual key,
 * decoded event to messages, and two presses to a double click. Each test walks a table of inputs
 * and expected results, so a new case is mostly a new row. The key and message tests call free
 * functions, while the click test feeds presses in order to an object that remembers the earlier
 * ones.
 */
#include <cstdint>
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "toolkit/pixel/click_tracker.h"
#include "toolkit/pixel/pixel_event.h"
#include "toolkit/pixel/virtual_keys.h"

using namespace pixel;

namespace {

// Letters give the upper-case code whatever their case, so XK_z and XK_Z both yield 0x5A, and left
// and right Shift share 0x10. Keysyms without a code, here XK_exclam and XK_eacute, must yield 0.
TEST(VirtualKeys, KeysymsMapToWindowsCodes) {
  struct Case {
    unsigned long keysym;
    WORD vk;
  } cases[] = {
      {XK_F1, 0x70},        {XK_F10, 0x79},      {XK_Return, 0x0D},    {XK_KP_Enter, 0x0D}, {XK_Escape, 0x1B},
      {XK_Tab, 0x09},       {XK_ISO_Left_Tab, 0x09}, {XK_BackSpace, 0x08}, {XK_Left, 0x25},  {XK_Up, 0x26},
      {XK_Right, 0x27},     {XK_Down, 0x28},     {XK_Prior, 0x21},     {XK_Next, 0x22},     {XK_Home, 0x24},
      {XK_End, 0x23},       {XK_Insert, 0x2D},   {XK_Delete, 0x2E},    {XK_Shift_L, 0x10},  {XK_Shift_R, 0x10},
      {XK_Control_R, 0x11}, {XK_Alt_L, 0x12},    {XK_a, 0x41},         {XK_Z, 0x5A},        {XK_z, 0x5A},
      {XK_0, 0x30},         {XK_9, 0x39},        {XK_KP_7, 0x67},      {XK_space, 0x20},    {XK_comma, 0xBC},
      {XK_exclam, 0},       {XK_eacute, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromKeysym(c.keysym), c.vk) << std::hex << c.keysym;
}

// A key that carries a character yields two messages, the key first and then the character. Alt
// moves the pair from 256 and 258 to 260 and 262 and sets bit 29 of lParam; F10 takes 260 even
// without Alt, and then bit 29 stays clear.
TEST(KitMessages, EventsBecomeTheWindowsMessages) {
  auto key = [](PixelEventKind kind, WORD vk, char32_t ch, std::uint8_t mods) {
    PixelEvent e{kind};
    e.vk = vk, e.ch = ch, e.modifiers = mods;
    return e;
  };
  auto mouse = [](PixelEventKind kind, std::uint8_t button, std::uint8_t buttons, int x, int y) {
    PixelEvent e{kind};
    e.button = button, e.buttons = buttons, e.x = x, e.y = y;
    return e;
  };
  PixelEvent resize{PixelEventKind::Resize};
  resize.width = 640, resize.height = 480;
  // The held left button and Shift combine in wParam: 1 | 4 gives 5.
  PixelEvent shiftClick = mouse(PixelEventKind::ButtonDown, kButtonLeft, 1, 3, 4);
  shiftClick.modifiers = kModShift;
  struct Case {
    PixelEvent e;
    int count;
    KitMessage m[2];
  } cases[] = {
      {key(PixelEventKind::KeyDown, VK_F1, 0, 0), 1, {{256, 0x70, 1}}},
      {key(PixelEventKind::KeyDown, 'A', 'a', 0), 2, {{256, 'A', 1}, {258, 'a', 1}}},
      {key(PixelEventKind::KeyDown, 'F', 'f', kModAlt), 2, {{260, 'F', 1 | (1 << 29)}, {262, 'f', 1 | (1 << 29)}}},
      {key(PixelEventKind::KeyDown, VK_F10, 0, 0), 1, {{260, 0x79, 1}}},
      {key(PixelEventKind::KeyDown, VK_RETURN, '\r', 0), 2, {{256, 0x0D, 1}, {258, 0x0D, 1}}},
      {key(PixelEventKind::KeyUp, VK_ESCAPE, 0, 0), 1, {{257, 0x1B, 1 | (LPARAM{3} << 30)}}},
      {key(PixelEventKind::KeyUp, VK_MENU, 0, 0), 1, {{261, 0x12, 1 | (LPARAM{3} << 30)}}},
      {mouse(PixelEventKind::ButtonDown, kButtonLeft, 1, 10, 20), 1, {{513, 1, MAKELPARAM(10, 20)}}},
      {mouse(PixelEventKind::ButtonUp, kButtonLeft, 0, 10, 20), 1, {{514, 0, MAKELPARAM(10, 20)}}},
      {mouse(PixelEventKind::DoubleClick, kButtonLeft, 1, 10, 20), 1, {{515, 1, MAKELPARAM(10, 20)}}},
      {mouse(PixelEventKind::ButtonDown, kButtonRight, 4, 1, 2), 1, {{516, 2, MAKELPARAM(1, 2)}}},
      {mouse(PixelEventKind::MouseMove, 0, 0, -1, 5), 1, {{512, 0, MAKELPARAM(0xFFFF, 5)}}},
      {shiftClick, 1, {{513, 1 | 4, MAKELPARAM(3, 4)}}},
      {resize, 1, {{5, 0, MAKELPARAM(640, 480)}}},
      {PixelEvent{PixelEventKind::Close}, 1, {{16, 0, 0}}},
      {PixelEvent{PixelEventKind::FocusGained}, 1, {{7, 0, 0}}},
      {PixelEvent{PixelEventKind::FocusLost}, 1, {{8, 0, 0}}},
  };
  for (const Case& c : cases) {
    KitMessage out[2]{};
    // The count is asserted first because it bounds the loop below; a mismatch ends the test
    // before any message is compared.
    ASSERT_EQ(ToKitMessages(c.e, out), c.count) << c.m[0].message;
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(out[i].message, c.m[i].message);
      EXPECT_EQ(out[i].wParam, c.m[i].wParam) << c.m[i].message;
      EXPECT_EQ(out[i].lParam, c.m[i].lParam) << c.m[i].message;
    }
  }
  // Auto-repeat is told from a first press by bit 30 of lParam, which the key-down rows above
  // expect to be clear.
  PixelEvent repeat = key(PixelEventKind::KeyDown, VK_DOWN, 0, 0);
  repeat.repeat = true;
  KitMessage out[2];
  ToKitMessages(repeat, out);
  EXPECT_NE(out[0].lParam & (LPARAM{1} << 30), 0);
}

// A pair 400 ms apart and moved by 2 and 3 pixels counts, while 501 ms or a 5-pixel move does not.
// A double click uses up its presses, so a third quick press is single again. A time stamp earlier
// than the previous one must not count as close.
TEST(ClickTracker, SecondPressCloseInTimeAndPlaceIsADoubleClick) {
  struct Press {
    int window, button;
    unsigned long ms;
    int x, y;
    bool dbl;
  };
  struct Case {
    const char* what;
    Press presses[3];
    int count;
  } cases[] = {
      {"quick pair", {{1, 1, 1000, 10, 10, false}, {1, 1, 1400, 12, 13, true}}, 2},
      {"third starts anew", {{1, 1, 1000, 10, 10, false}, {1, 1, 1100, 10, 10, true}, {1, 1, 1200, 10, 10, false}}, 3},
      {"too slow", {{1, 1, 1000, 10, 10, false}, {1, 1, 1501, 10, 10, false}}, 2},
      {"moved", {{1, 1, 1000, 10, 10, false}, {1, 1, 1100, 15, 10, false}}, 2},
      {"other button", {{1, 1, 1000, 10, 10, false}, {1, 3, 1100, 10, 10, false}}, 2},
      {"other window", {{1, 1, 1000, 10, 10, false}, {2, 1, 1100, 10, 10, false}}, 2},
      {"clock behind", {{1, 1, 1000, 10, 10, false}, {1, 1, 900, 10, 10, false}}, 2},
  };
  for (const Case& c : cases) {
    // Each case needs its own tracker, or the last press of one case could pair with the first of
    // the next.
    ClickTracker t;
    for (int i = 0; i < c.count; ++i) {
      const Press& p = c.presses[i];
      EXPECT_EQ(t.Press(p.window, p.button, p.ms, p.x, p.y), p.dbl) << c.what << " press " << i;
    }
  }
}

}  // namespace
