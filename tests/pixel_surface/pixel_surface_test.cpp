// The pixel surface under the kit: template rectangles for each font, list rows in pixels,
// frame hits, and layers composed into the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "toolkit/core/control_view.h"
#include "toolkit/core/kit.h"
#include "toolkit/core/resource.h"
#include "toolkit/pixel/dialog_units.h"
#include "toolkit/pixel/pixel_surface.h"
#include "toolkit/pixel/window_frame.h"
#include "toolkit/testing/headless.h"

namespace {

using pixel::PixelSurface;

// Gives each test a fresh 640 by 480 surface and a driver working on it. The driver holds a
// pointer to the surface, so TearDown releases it while the surface is still alive.
class PixelSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running. TearDown still runs, and resetting the
    // empty driver pointer does nothing.
    if (!surface.Load()) GTEST_SKIP() << "no font";
    driver = std::make_unique<HeadlessDriver>(&surface, PixelKitBuild);
  }
  void TearDown() override { driver.reset(); }

  PixelSurface surface{640, 480};
  std::unique_ptr<HeadlessDriver> driver;
};

// Shared by the templates and by the frame layouts they are checked against; the sizes agree only
// when both use the same style.
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

TEST_F(PixelSurfaceTest, TemplatesAreMeasuredInTheirOwnFontAndGetTheirFrameAroundTheClient) {
  // The two templates differ in their font and are otherwise alike in size and style, so a
  // difference in pixels comes from the font.
  const DialogTemplate helv{"A", "A", nullptr, "Helv", 6, kDialogStyle, 10, 10, 100, 50, nullptr, 0};
  const DialogTemplate system{"B", "B", nullptr, nullptr, 0, kDialogStyle, 10, 10, 100, 50, nullptr, 0};
  RECT units{10, 10, 110, 60};
  RECT small = surface.MapTemplateRect(helv, units, false);
  RECT large = surface.MapTemplateRect(system, units, false);
  // A horizontal dialog unit is a quarter of the font's base width, a vertical one an eighth of
  // its base height. With base units of 6 by 13, for example, 100 by 50 units become 150 by 81
  // pixels, the fraction being cut off.
  EXPECT_EQ(small.right - small.left, 100 * surface.DialogFont().BaseUnits().x / 4);
  EXPECT_EQ(small.bottom - small.top, 50 * surface.DialogFont().BaseUnits().y / 8);
  EXPECT_GT(large.right - large.left, small.right - small.left) << "the system font is the larger one";
  // The dialog's own rectangle is its client area plus frame and caption.
  RECT outer = surface.MapTemplateRect(helv, units, true);
  // Takes the outer rectangle apart again: the client area left inside the frame must be as large
  // as the one measured without a frame.
  pixel::FrameParts parts = pixel::LayoutFrame(surface.SystemFont(), outer, pixel::FrameStyleOf(kDialogStyle, false));
  EXPECT_EQ(parts.client.right - parts.client.left, small.right - small.left);
  EXPECT_EQ(parts.client.bottom - parts.client.top, small.bottom - small.top);
}

TEST_F(PixelSurfaceTest, ListBoxesScrollAndTakeClicksByItemRows) {
  HWND top = CreateWindow("Static", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
  // The height is five rows plus 2 pixels for the border's top and bottom lines, so exactly five
  // items show.
  HWND list = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 10, 10, 200,
                           5 * surface.ListItemHeight(0) + 2, top, static_cast<HMENU>(7), 0, nullptr);
  ASSERT_NE(list, 0);
  for (int i = 0; i < 20; ++i) {
    char item[16];
    std::snprintf(item, sizeof item, "item %02d", i);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  SetFocus(list);
  int h = surface.ListItemHeight(list);
  // Nothing is selected at first, so the first Down picks item 0 and the seventh item 6. With five
  // rows in view the list must scroll to show items 2 to 6.
  for (int i = 0; i < 7; ++i) driver->Key(VK_DOWN);
  driver->RunUntilIdle();
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 6);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 2) << "five rows show, the selection is the last of them";
  RECT c;
  GetClientRect(list, &c);
  // Aims at the middle of the fourth row. The top item is 2, so that row holds 2 + 3 = 5. The
  // driver clicks in screen coordinates, hence the conversion from client ones.
  POINT p{c.left + 5, 3 * h + h / 2};
  ClientToScreen(list, &p);
  driver->Click(p.x, p.y);
  driver->RunUntilIdle();
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 5) << "the fourth row shows item 5";
}

TEST_F(PixelSurfaceTest, AClickInAnEditFieldPutsTheCaretNearTheClickedCharacter) {
  HWND top = CreateWindow("Static", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
  HWND edit = CreateWindow("Edit", "ABCDEFGHIJ", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 20, top,
                           static_cast<HMENU>(8), 0, nullptr);
  // One pixel past three average character widths, which should be nearest the gap between C and
  // D, that is caret position 3. The letters vary in width, so the average gives an estimate.
  POINT p{3 * surface.AverageCharWidth() + 1, 5};
  ClientToScreen(edit, &p);
  driver->Click(p.x, p.y);
  driver->RunUntilIdle();
  EditView v{};
  ASSERT_TRUE(GetEditView(edit, &v));
  EXPECT_EQ(v.caret, 3);
}

TEST_F(PixelSurfaceTest, FramePartsAreHitWhereTheyArePainted) {
  HWND w = CreateWindow("Static", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200, 0, 0, 0, nullptr);
  // The window's position and size turned into edges: 20 + 300 = 320 and 20 + 200 = 220. The
  // layout is therefore in screen coordinates, as the hit test below expects.
  pixel::FrameParts parts = pixel::LayoutFrame(surface.SystemFont(), RECT{20, 20, 320, 220},
                                               pixel::FrameStyleOf(WS_OVERLAPPEDWINDOW, false));
  struct Case {
    POINT at;
    WPARAM hit;
  } cases[] = {
      {{(parts.caption.left + parts.caption.right) / 2, parts.caption.top + 2}, HTCAPTION},
      {{parts.sysMenuBox.left + 2, parts.sysMenuBox.top + 2}, HTSYSMENU},
      {{parts.client.left + 5, parts.client.top + 5}, HTCLIENT},
  };
  // The test points come from the same layout function the frame parts are measured with, so they
  // move along when the system font changes.
  for (const Case& c : cases) EXPECT_EQ(surface.NonClientHit(w, c.at.x, c.at.y), c.hit) << c.at.x << "," << c.at.y;
  RECT client;
  GetClientRect(w, &client);
  // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
  EXPECT_EQ(client.right, parts.client.right - parts.client.left);
  EXPECT_EQ(client.bottom, parts.client.bottom - parts.client.top);
}

TEST_F(PixelSurfaceTest, ALongTitleIsCutToFitBetweenTheCaptionsEnds) {
  constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
  HWND w = CreateWindow("Static", "A title far too long for the narrow window it is given to show", kStyle, 0, 0, 160,
                        80, 0, 0, 0, nullptr);
  SetFocus(w);
  // Painting must be brought up to date before the layer's pixels are read.
  UpdateWindow(0);
  // The window sits at 0, 0, so these frame coordinates can be used directly in its layer, whose
  // pixels count from the window's own corner. A window placed elsewhere would need its position
  // subtracted.
  pixel::FrameParts parts =
      pixel::LayoutFrame(surface.SystemFont(), RECT{0, 0, 160, 80}, pixel::FrameStyleOf(kStyle, false));
  const pixel::Framebuffer& layer = surface.LayerOf(w)->pixels;
  // Counts pure white pixels in a range of caption columns, leaving out the first and last pixel
  // row. The right edge is exclusive.
  auto titleInk = [&](int left, int right) {
    int n = 0;
    for (int y = parts.caption.top + 1; y < parts.caption.bottom - 1; ++y)
      for (int x = left; x < right; ++x) n += layer.Pixel(x, y) == pixel::kWhite ? 1 : 0;
    return n;
  };
  EXPECT_EQ(titleInk(parts.caption.right - 3, parts.caption.right), 0) << "the title stops short of the right end";
  // Guards the check above, which an absent title would pass as well.
  EXPECT_GT(titleInk(parts.sysMenuBox.right + 1, parts.caption.right), 50) << "and is there";
}

TEST_F(PixelSurfaceTest, TheScreenShowsEachLayerInItsPlaceTopmostLast) {
  // The windows overlap between 100 and 200 in both directions, so the stacking order decides what
  // shows there.
  HWND below = CreateWindow("Static", "Below", WS_OVERLAPPED | WS_BORDER | WS_VISIBLE, 0, 0, 200, 200, 0, 0, 0, nullptr);
  HWND above = CreateWindow("Static", "Above", WS_POPUP | WS_BORDER | WS_VISIBLE, 100, 100, 200, 100, 0, 0, 0, nullptr);
  UpdateWindow(0);
  ASSERT_EQ(surface.Stacking().size(), 2u);
  EXPECT_EQ(surface.Stacking()[0], below);
  EXPECT_EQ(surface.Stacking()[1], above);
  const pixel::Framebuffer& screen = surface.Screen();
  const pixel::Framebuffer& top = surface.LayerOf(above)->pixels;
  EXPECT_EQ(top.width(), 200);
  EXPECT_EQ(top.height(), 100);
  // The point lies in both windows. The upper one starts at 100, 100, so screen position 150, 150
  // is 50, 50 in its layer.
  EXPECT_EQ(screen.Pixel(150, 150), top.Pixel(50, 50));
  EXPECT_EQ(screen.Pixel(100, 100), pixel::kBlack) << "the border of the window above";
  // This point is outside both windows but still on the 640 by 480 screen.
  EXPECT_EQ(screen.Pixel(400, 400), pixel::kDesktop);
  // The reference `top` points into this window's layer and must not be used from here on.
  DestroyWindow(above);
  UpdateWindow(0);
  EXPECT_EQ(surface.LayerOf(above), nullptr) << "a destroyed window's layer goes";
}

}  // namespace

namespace {

// Lets the window procedure, which has no other link to the test, hand over what it received. The
// test clears it before creating the window.
std::vector<WPARAM> systemCommands;

LRESULT RecordSystemCommands(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The low four bits of a system command are reserved for internal use and have to be masked off
  // before comparing: 0xF032 becomes 0xF030, SC_MAXIMIZE. The message still goes on to
  // DefWindowProc, so the command takes effect, as the closing at the end requires.
  if (message == WM_SYSCOMMAND) systemCommands.push_back(wParam & 0xFFF0);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

// One click on the control-menu box opens the control menu (what does not apply greyed), a
// choice from it is a WM_SYSCOMMAND, Alt+Space opens it from the keyboard, a double click closes.
TEST_F(PixelSurfaceTest, TheControlMenuBoxOpensTheControlMenuAndADoubleClickCloses) {
  WNDCLASS wc{};
  wc.lpfnWndProc = RecordSystemCommands;
  wc.lpszClassName = "ControlMenuProbe";
  ASSERT_TRUE(RegisterClass(&wc));
  systemCommands.clear();
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  HWND top = CreateWindow("ControlMenuProbe", "Probe", style, 20, 20, 300, 200, 0, 0, 0, nullptr);
  ASSERT_NE(top, 0);
  RECT outer{};
  GetWindowRect(top, &outer);
  // The box is located from the window's actual rectangle, and the clicks go to its centre.
  const RECT box = pixel::LayoutFrame(surface.SystemFont(), outer, pixel::FrameStyleOf(style, false)).sysMenuBox;
  const int x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
  std::vector<std::string> items;
  bool openAfterClick = false;
  // Runs as a step of the driver while the menu is open. It copies the state into the locals
  // above, since Escape has closed the menu by the time the checks are made.
  auto readMenu = [&] {
    const MenuTrackView& v = CurrentMenuTrack();
    openAfterClick = v.owner == top && v.depth == 1;
    items.clear();
    // With no pop-up open the depth test ends the loop at once, before popup[0] is looked at.
    for (int i = 0; v.depth == 1 && i < GetMenuItemCount(v.popup[0]); ++i) {
      // Zeroed for every item, so one without text, such as the separator, is recorded as an empty
      // string.
      char text[64] = {};
      GetMenuString(v.popup[0], static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      const bool grey = (GetMenuState(v.popup[0], static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0;
      items.push_back(std::string(text) + (grey ? " (grey)" : ""));
    }
  };
  driver->Click(x, y).Then(readMenu).Key(VK_ESCAPE);
  driver->RunUntilIdle();
  EXPECT_TRUE(openAfterClick) << "one click opens the menu";
  // Restore is grey because the window is neither maximized nor minimized. The empty entry is the
  // separator before Close.
  EXPECT_EQ(items, (std::vector<std::string>{"&Restore (grey)", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "",
                                             "&Close\tAlt+F4"}));
  EXPECT_TRUE(IsWindow(top)) << "and closes nothing";
  EXPECT_TRUE(systemCommands.empty());

  // Alt+Space, then "x" chooses Maximize.
  driver->Alt(' ').Then(readMenu).Type("x");
  driver->RunUntilIdle();
  EXPECT_TRUE(openAfterClick) << "Alt+Space opens the menu";
  // The whole list is compared, so opening the menu with Alt+Space must not add a command of its
  // own.
  EXPECT_EQ(systemCommands, std::vector<WPARAM>{SC_MAXIMIZE});

  driver->DoubleClick(x, y);
  driver->RunUntilIdle();
  EXPECT_FALSE(IsWindow(top)) << "a double click on the box closes the window";
  // Looks at the last entry because the earlier SC_MAXIMIZE is still in the list.
  EXPECT_EQ(systemCommands.back(), SC_CLOSE);
}

// A dialog narrower than its title is widened until the whole title fits between its boxes.
TEST_F(PixelSurfaceTest, ADialogIsWideEnoughForItsWholeTitle) {
  const char* title = "About VANTO ( HELP for TALVO )";
  // At 20 units the title does not fit and the dialog has to grow; at 300 it must keep the width
  // the template asks for.
  for (short width : {20, 300}) {
    const DialogTemplate t{"A", title, nullptr, "Helv", 6, kDialogStyle, 0, 0, width, 50, nullptr, 0};
    const RECT units{0, 0, width, 50};
    const RECT outer = surface.MapTemplateRect(t, units, true);
    const pixel::FrameParts parts = pixel::LayoutFrame(surface.SystemFont(), outer, pixel::FrameStyleOf(kDialogStyle, false));
    // The space for the title runs from the right edge of the control-menu box to the end of the
    // caption.
    const int room = parts.caption.right - parts.sysMenuBox.right;
    EXPECT_GE(room, surface.SystemFont().Measure(title)) << width;
    if (width == 300) {
      // The units start at 0, so the right edge of the mapped rectangle is also its width.
      EXPECT_EQ(parts.client.right - parts.client.left, surface.MapTemplateRect(t, units, false).right) << "a wide one stays";
    }
  }
}

// WM_SETFONT with a stock fixed font sets a control's text in a fixed-pitch font.
TEST_F(PixelSurfaceTest, AFixedFontLinesColumnsUp) {
  HWND top = CreateWindow("Static", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
  HWND list = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, top, static_cast<HMENU>(7), 0, nullptr);
  // In a proportional font four narrow letters measure less than four wide ones. This check shows
  // that the equality at the end comes from WM_SETFONT.
  EXPECT_NE(surface.FontOf(list).Measure("iiii"), surface.FontOf(list).Measure("WWWW")) << "proportional at first";
  SendMessage(list, WM_SETFONT, GetStockObject(SYSTEM_FIXED_FONT), 0);
  EXPECT_EQ(SendMessage(list, WM_GETFONT, 0, 0), GetStockObject(SYSTEM_FIXED_FONT));
  // The font is looked up again after the message, not kept from before it.
  EXPECT_EQ(surface.FontOf(list).Measure("iiii"), surface.FontOf(list).Measure("WWWW"));
}

// An open pop-up is a layer of its own on top, where the menu lays it out, so a window smaller
// than its menu does not cut the menu off.
TEST_F(PixelSurfaceTest, AnOpenPopUpIsALayerOfItsOwnAboveItsWindow) {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  // The items can share one id because none of them is chosen; they just give the menu its height.
  for (const char* item : {"&New", "&Open...", "&Save", "Save &as...", "E&xit"})
    AppendMenu(file, MF_STRING, 100, item);
  AppendMenu(bar, MF_POPUP, file, "&File");
  // At 60 pixels high the window is too small to hold a menu of five items.
  HWND top = CreateWindow("Static", "Small", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 60, 0, bar, 0, nullptr);
  ASSERT_NE(top, 0);
  RECT popup{}, layer{}, window{};
  bool onTop = false;
  // The layer exists while the menu is open, so its place is noted in a step between opening and
  // the Escapes. UpdateWindow comes first to bring the layers up to date.
  driver->Alt('f').Then([&] {
    UpdateWindow(0);
    popup = CurrentMenuTrack().rect[0];
    const HWND last = surface.Stacking().empty() ? 0 : surface.Stacking().back();
    // A menu layer is looked up by the last handle in the stacking order, and its rectangle is
    // read only after this test has confirmed it.
    onTop = PixelSurface::IsMenuLayer(last);
    if (onTop) layer = surface.LayerOf(last)->rect;
    GetWindowRect(top, &window);
  });
  // The first Escape closes the pop-up, the second leaves the menu bar.
  driver->Key(VK_ESCAPE).Key(VK_ESCAPE);
  driver->RunUntilIdle();
  EXPECT_TRUE(onTop);
  EXPECT_EQ(layer.top, popup.top);
  EXPECT_EQ(layer.bottom, popup.bottom);
  EXPECT_GT(popup.bottom, window.bottom) << "the pop-up reaches below its small window";
  UpdateWindow(0);
  EXPECT_FALSE(PixelSurface::IsMenuLayer(surface.Stacking().back())) << "a closed menu leaves no layer shown";
}

// A list item's cross-references are drawn in blue and underlined, the chosen one of the selected
// item in the selection's colours; a click tells which one it was on.
TEST_F(PixelSurfaceTest, ListItemLinksAreBlueAndUnderlinedAndTakeClicks) {
  HWND top = CreateWindow("Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
  HWND list = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY, 10, 10, 300,
                           4 * surface.ListItemHeight(0) + 2, top, static_cast<HMENU>(7), 0, nullptr);
  const char* text = "see Keys and Open here";
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  // Byte ranges in the text with an exclusive end: 4 to 8 is "Keys", 13 to 17 is "Open". The 1 in
  // the next line makes the second span the chosen one.
  const ListLinkSpan spans[] = {{4, 8}, {13, 17}};
  const ListItemLinks links{spans, 2, 1};
  SendMessage(list, LB_SETITEMLINKS, 0, reinterpret_cast<LPARAM>(&links));
  // The chosen link takes the selection's colours when its item is selected, so this must precede
  // the painting.
  SendMessage(list, LB_SETCURSEL, 0, 0);
  UpdateWindow(0);
  pixel::PixelFont& font = surface.FontOf(list);
  const int ascent = font.Metrics().ascent, h = font.Metrics().height;
  POINT origin{0, 0};
  ClientToScreen(list, &origin);
  const pixel::Framebuffer& screen = surface.Screen();
  // Screen x of the boundary before a given byte: the list's left edge, 2 pixels of indent and the
  // width of the text up to there. left(4), for instance, measures "see ".
  auto left = [&](int byte) {
    return origin.x + 2 + font.Measure(std::string_view(text, static_cast<std::size_t>(byte)));
  };
  auto count = [&](int from, int to, int y0, int y1, pixel::Argb c) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = from; x < to; ++x) n += screen.Pixel(x, y) == c ? 1 : 0;
    return n;
  };
  // One row below the baseline, kept inside the item: with ascent 11 and height 14 it is row 12,
  // with ascent 13 and height 14 the last row, 13.
  const int underline = origin.y + std::min(ascent + 1, h - 1);
  // "Keys": blue letters with a blue line under the whole of it.
  int bluish = 0;  // the letters are smoothed: their ink is blue mixed with the white behind
  for (int yy = origin.y; yy < underline; ++yy)
    for (int x = left(4); x < left(8); ++x) {
      const pixel::Argb c = screen.Pixel(x, yy);
      // Takes strong blue with clearly weaker red and green. A half-smoothed 0x8080FF counts,
      // while white fails because its red and green are 0xFF.
      bluish += (c & 0xFF) > 0x80 && ((c >> 8) & 0xFF) < 0xC0 && ((c >> 16) & 0xFF) < 0xC0 ? 1 : 0;
    }
  EXPECT_GT(bluish, 10);
  // The count equals the full width of the word, so the line has no gaps.
  EXPECT_EQ(count(left(4), left(8), underline, underline + 1, pixel::kBlue), left(8) - left(4));
  // "see ": plain black text, no link colour.
  EXPECT_GT(count(left(0), left(4), origin.y, origin.y + h, pixel::kBlack), 5);
  EXPECT_EQ(count(left(0), left(4), origin.y, origin.y + h, pixel::kBlue), 0);
  // "Open", chosen: white on the selection's navy, underlined in white; the rest of the row stays white.
  EXPECT_GT(count(left(13), left(17), origin.y, origin.y + h, pixel::kNavy), 20);
  EXPECT_EQ(count(left(13), left(17), underline, underline + 1, pixel::kWhite), left(17) - left(13));
  // Starts 2 pixels after the link to leave room for its edge. Although the item is selected, the
  // word "here" must not get the selection's background.
  EXPECT_EQ(count(left(17) + 2, left(22), origin.y, origin.y + h, pixel::kNavy), 0);

  const int y = origin.y + h / 2;
  driver->Click((left(13) + left(17)) / 2, y);
  driver->RunUntilIdle();
  // The hit is the index of the span under the click, 0 for the first, and -1 when the click falls
  // outside both.
  EXPECT_EQ(SendMessage(list, LB_GETLINKHIT, 0, 0), 1) << "on Open";
  driver->Click((left(4) + left(8)) / 2, y);
  driver->RunUntilIdle();
  EXPECT_EQ(SendMessage(list, LB_GETLINKHIT, 0, 0), 0) << "on Keys";
  driver->Click((left(9) + left(12)) / 2, y);
  driver->RunUntilIdle();
  EXPECT_EQ(SendMessage(list, LB_GETLINKHIT, 0, 0), -1) << "on the plain word between";
}
