// Decoded terminal events as the kit receives them through the terminal driver.
#include <cstdint>
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/core/kit.h"
#include "toolkit/testing/headless.h"
#include "toolkit/text/terminal_colour.h"
#include "toolkit/text/terminal_driver.h"
#include "toolkit/text/text_palette.h"

using namespace text;

namespace {

// What the tests compare of a queued message; the window it was sent to is not kept.
struct Posted {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Gives each test a focused window on a headless screen and a way to see which messages a single
// terminal event turns into.
class TerminalDriverFeed : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "FeedTarget";
    ASSERT_TRUE(RegisterClass(&wc));
    // Placed at column 10, row 5 with 20 by 8 cells, so that the mouse tests' cell 13,7 lies
    // inside it.
    target_ = CreateWindow("FeedTarget", "Target", WS_POPUP, 10, 5, 20, 8, 0, 0, 0, nullptr);
    ASSERT_NE(target_, 0);
    ShowWindow(target_, SW_SHOWNORMAL);
    SetFocus(target_);
    // Creating, showing and focusing the window may queue messages of their own; they must be gone
    // before a test counts input messages.
    Drain();
  }
  void TearDown() override {
    KitReset();
    UnregisterClass("FeedTarget", 0);
  }
  // The input messages the kit posts for one event, in order.
  std::vector<Posted> Feed(const TermEvent& e) {
    // Lets go of keys held since the previous event and throws away the messages this causes, so
    // the result holds only what the new event posts.
    KitReleaseKeys();
    Drain();
    TerminalDriver::Feed(e);
    std::vector<Posted> out;
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) out.push_back({m.message, m.wParam, m.lParam});
    return out;
  }
  void Drain() {
    MSG m;
    // Messages are removed but not dispatched, so no window procedure acts on them.
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
    }
  }
  static TermEvent Key(std::uint32_t code, std::uint8_t mods = 0) {
    TermEvent e;
    e.kind = TermEventKind::Key;
    e.code = code;
    e.mods = mods;
    return e;
  }
  // Borrows Key for the code and modifiers, then corrects the kind.
  static TermEvent Char(char32_t cp, std::uint8_t mods = 0) {
    TermEvent e = Key(cp, mods);
    e.kind = TermEventKind::Char;
    return e;
  }
  static TermEvent Mouse(MouseAction action, int x, int y, bool twice = false, std::uint8_t button = 0) {
    TermEvent e;
    e.kind = TermEventKind::Mouse;
    e.action = action;
    e.x = x;
    e.y = y;
    e.doubleClick = twice;
    e.button = button;
    return e;
  }

  // As a member it is constructed before SetUp runs, so the headless screen exists before the
  // window is created.
  HeadlessDriver headless_;
  HWND target_ = 0;
};

TEST_F(TerminalDriverFeed, KeysAndCharacters) {
  const struct {
    TermEvent event;
    UINT message;
    WPARAM wParam;
  } cases[] = {
      {Char(U'a'), WM_CHAR, 'a'},
      {Key(kitkey::Enter), WM_CHAR, 13},
      {Key(kitkey::Escape), WM_CHAR, 27},
      {Key(kitkey::Tab), WM_CHAR, 9},
      {Key(kitkey::Backspace), WM_CHAR, 8},
      {Char(2, kModCtrl), WM_CHAR, 2},
      {Char(0xE9), WM_CHAR, 0xE9},
      {Key(kitkey::F1), WM_KEYDOWN, 0x3B00},
      {Key(kitkey::Up), WM_KEYDOWN, 0x4800},
      {Key(kitkey::ShiftTab), WM_KEYDOWN, 0x0F03},
      {Key(AltKeyCode('f'), kModAlt), WM_SYSCHAR, 'f'},
      {Char(U'.', kModAlt), WM_SYSCHAR, '.'},
  };
  // Keys with an ASCII control code (Enter, Escape, Tab, Backspace) arrive as characters, the
  // function, arrow and Shift+Tab keys as WM_KEYDOWN, and Alt combinations as WM_SYSCHAR.
  for (const auto& c : cases) {
    const std::vector<Posted> got = Feed(c.event);
    // Has to be an assertion that stops the test, because the first element is read next.
    ASSERT_EQ(got.size(), 1u) << c.wParam;
    EXPECT_EQ(got[0].message, c.message) << c.wParam;
    EXPECT_EQ(got[0].wParam, c.wParam);
  }
  EXPECT_TRUE(Feed(Char(0x20AC)).empty()) << "the kit's characters have eight bits";
}

TEST_F(TerminalDriverFeed, AKeyStaysDownUntilTheNextInput) {
  Feed(Key(kitkey::F1));
  // GetKeyState reports a held key in the sign bit, hence the test for a negative value.
  EXPECT_LT(GetKeyState(0x3B00), 0);
  // The fixture releases held keys before it passes on the next event, so F1 reads as up
  // afterwards.
  Feed(Char(U'x'));
  EXPECT_EQ(GetKeyState(0x3B00), 0);
}

TEST_F(TerminalDriverFeed, MouseInClientCells) {
  std::vector<Posted> got = Feed(Mouse(MouseAction::Press, 13, 7));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, WM_LBUTTONDOWN);
  // The expected position is worked out from the window's client origin, so the test holds whether
  // or not the window has a border; with the origin at 10,5 the click would be at 3,2.
  POINT origin{0, 0};
  ClientToScreen(target_, &origin);
  EXPECT_EQ(LOWORD(got[0].lParam), 13 - origin.x);
  EXPECT_EQ(HIWORD(got[0].lParam), 7 - origin.y);
  got = Feed(Mouse(MouseAction::Press, 13, 7, true));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, WM_LBUTTONDBLCLK);
  got = Feed(Mouse(MouseAction::Release, 13, 7));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, WM_LBUTTONUP);
  got = Feed(Mouse(MouseAction::WheelDown, 13, 7));
  // One step of the wheel arrives as three messages, each with the same key code.
  ASSERT_EQ(got.size(), 3u);
  for (const Posted& p : got) EXPECT_EQ(p.wParam, 0x5000);
}

TEST_F(TerminalDriverFeed, ResizeKeepsTheKitsScreenAtLeast80x25) {
  TermEvent e;
  e.kind = TermEventKind::Resize;
  e.x = 100, e.y = 30;
  Feed(e);
  EXPECT_EQ(headless_.Surface().Width(), 100);
  EXPECT_EQ(headless_.Surface().Height(), 30);
  // Both values are below the minimum, so each has to be raised on its own: 60 to 80 and 20 to 25.
  e.x = 60, e.y = 20;
  Feed(e);
  EXPECT_EQ(headless_.Surface().Width(), 80);
  EXPECT_EQ(headless_.Surface().Height(), 25);
}

}  // namespace

// On a monochrome terminal every colour of the kit's look becomes a style; a highlighted menu
// item's hot key must keep the highlight's reverse video, or it shows as a hole in it.
TEST(TerminalLook, MonochromeHotKeysKeepTheirHighlight) {
  const TextPalette& p = MonochromePalette();
  EXPECT_EQ(MonochromeStyle(p.menuHighlightHotKey).reverse, MonochromeStyle(p.menuHighlight).reverse);
  EXPECT_TRUE(MonochromeStyle(p.menuHighlight).reverse);
  // The reverse flag is equal by the first check, so the difference has to lie elsewhere in the
  // style.
  EXPECT_NE(MonochromeStyle(p.menuHighlightHotKey), MonochromeStyle(p.menuHighlight)) << "the hot key must still stand out";
  EXPECT_NE(MonochromeStyle(p.menuHotKey), MonochromeStyle(p.menu));
}

// A focused control looks different from the same control unfocused, in colour and on a
// monochrome terminal (NO_COLOR, vt100) alike.
TEST(TerminalLook, FocusedControlsStandOutInColourAndMonochrome) {
  for (const TextPalette* p : {&ColourPalette(), &MonochromePalette()}) {
    // Compares addresses, which relies on the palette function returning the same object each
    // time.
    const bool mono = p == &MonochromePalette();
    SCOPED_TRACE(mono ? "monochrome" : "colour");
    // The focused check box is held against the dialog's own colour rather than against an
    // unfocused check box entry.
    const std::pair<BYTE, BYTE> pairs[] = {{p->edit, p->editFocus},
                                           {p->listSelection, p->listFocusSelection},
                                           {p->button, p->buttonFocus},
                                           {p->dialog, p->checkFocus}};
    for (const auto& [plain, focused] : pairs) {
      EXPECT_NE(plain, focused);
      // Different attribute bytes can still share a monochrome look, as 0x07 and 0x00 both have no
      // bold, reverse or underline, so the styles are compared as well.
      if (mono) {
        EXPECT_NE(MonochromeStyle(plain), MonochromeStyle(focused)) << int(plain) << " " << int(focused);
      }
    }
    // The edit field typed in keeps the reverse video of the others, so it does not seem to vanish.
    if (mono) {
      EXPECT_TRUE(MonochromeStyle(p->editFocus).reverse);
    }
  }
}
