// Menus: tracking by keyboard and mouse with the select and idle messages in order, F1 while
// a menu is open, check marks, greyed items, nested pop-ups and menus built at run time.
#include <cstddef>

#include "tests/toolkit/kit_fixture.h"

namespace {

// Gives each test a main window carrying the SAMPLE menu, the handles of its parts and two filters
// over the recorded messages. A test queues its keys and callbacks on the driver first;
// RunUntilIdle then works through them, so the message checks come after it.
class MenuTest : public KitTest {
 protected:
  HWND main = 0;
  HMENU bar = 0, file = 0, layout = 0, nested = 0;
  void SetUp() override {
    KitTest::SetUp();
    main = MakeMain();
    bar = GetMenu(main);
    // Pop-ups are fetched by position, not by name: File is 0 and Layout 1 on the bar, and
    // List/reformat is 1 inside Layout, after Graphic lines. Reordering the entries in
    // sample_resources.cpp changes what these handles mean.
    file = GetSubMenu(bar, 0);
    layout = GetSubMenu(bar, 1);
    nested = GetSubMenu(layout, 1);
    // Creating the window has already sent messages; dropping them leaves just what the test
    // itself causes.
    seen.clear();
  }
  // Takes in control notifications as well as menu choices, since both arrive as WM_COMMAND; the
  // order is that of arrival.
  std::vector<UINT> Commands() const {
    std::vector<UINT> out;
    for (const Seen& s : SeenOf(WM_COMMAND)) out.push_back(s.wParam);
    return out;
  }
  // Pairs wParam (the command of an item, or the menu handle of a pop-up) with the flags in the
  // low word of lParam. The high word is left out, so a test that needs it must read SeenOf
  // itself.
  std::vector<std::pair<WPARAM, WORD>> Selects() const {
    std::vector<std::pair<WPARAM, WORD>> out;
    for (const Seen& s : SeenOf(WM_MENUSELECT)) out.push_back({s.wParam, LOWORD(s.lParam)});
    return out;
  }
};

TEST_F(MenuTest, TheResourceMenuHasItsTreeAndHandlesAboveEveryCommand) {
  ASSERT_NE(bar, 0);
  EXPECT_EQ(GetMenuItemCount(bar), 3);
  // A pop-up has no command of its own and answers -1; Output, at position 2, is a plain title and
  // answers its command.
  EXPECT_EQ(GetMenuItemID(bar, 0), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuItemID(bar, 2), 5000u);
  // The separator counts as an item, which makes four and puts Exit at position 3.
  EXPECT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(GetMenuItemID(file, 1), 1100u);
  EXPECT_EQ(GetMenuItemID(layout, 1), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuItemID(nested, 1), 7102u);
  for (HMENU m : {bar, file, layout, nested}) EXPECT_GE(m, kFirstMenuHandle);
  // The template gives 7150 the flag 0x08 and 7200 the flag 0x01; read back, they must appear as
  // the build's checked flag and MF_GRAYED.
  EXPECT_EQ(GetMenuState(layout, 7150, MF_BYCOMMAND) & CurrentBuild().mfChecked, CurrentBuild().mfChecked);
  EXPECT_EQ(GetMenuState(layout, 7200, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  // Compared whole instead of masked, so a stray bit beside MF_POPUP fails the test.
  EXPECT_EQ(GetMenuState(layout, 1, MF_BYPOSITION), MF_POPUP) << "a pop-up never reads as checked";
}

TEST_F(MenuTest, KeyboardTrackingReportsEachHighlightThenTheCloseThenTheCommand) {
  const BuildKeys& k = CurrentBuild().keys;
  // F10 highlights File without opening it, Right moves to Layout, the first Down lands on 7050
  // and the second on List/reformat. The first Enter opens that pop-up on 7101 and the second
  // chooses it: five highlights, then the close.
  driver.Key(k.f10).Key(k.right).Key(k.down).Key(k.down).Key(VK_RETURN).Key(VK_RETURN);
  driver.RunUntilIdle();
  EXPECT_EQ(Selects(), (std::vector<std::pair<WPARAM, WORD>>{{file, MF_HILITE | MF_POPUP},
                                                             {layout, MF_HILITE | MF_POPUP},
                                                             {7050, MF_HILITE},
                                                             {nested, MF_HILITE | MF_POPUP},
                                                             {7101, MF_HILITE},
                                                             {0, 0xFFFF}}));
  EXPECT_EQ(HIWORD(SeenOf(WM_MENUSELECT).back().lParam), 0) << "the closing form names no menu";
  EXPECT_EQ(Commands(), (std::vector<UINT>{7101}));
  // Every message of the close comes before the command.
  std::size_t close = 0, command = 0;
  // Each index keeps the last match. The lists checked above hold one close and one command, so
  // these are the positions of that pair.
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (seen[i].message == WM_MENUSELECT && LOWORD(seen[i].lParam) == 0xFFFF) close = i;
    if (seen[i].message == WM_COMMAND) command = i;
  }
  EXPECT_LT(close, command);
}

TEST_F(MenuTest, EnterIdleFollowsEachInputWithTheKeyJustPressedDown) {
  const BuildKeys& k = CurrentBuild().keys;
  // Alt+F opens File on New and Down moves to Open, which is why the command below is 1100. Three
  // inputs must give three idle messages, and no Enter is among the keys queued here.
  driver.Alt('f').Key(k.down).Key(k.f1);
  driver.RunUntilIdle();
  std::vector<Seen> idles = SeenOf(WM_ENTERIDLE);
  ASSERT_EQ(idles.size(), 3u);
  for (const Seen& s : idles) EXPECT_EQ(s.wParam, MSGF_MENU);
  EXPECT_FALSE(idles[0].f1Down);
  EXPECT_FALSE(idles[1].f1Down);
  EXPECT_TRUE(idles[2].f1Down) << "GetKeyState(F1) < 0 while the idle message for F1 is handled";
  // The posted Enter chose the highlighted item; F1 itself did nothing in the menu.
  EXPECT_EQ(Commands(), (std::vector<UINT>{1100}));
  EXPECT_EQ(Selects().back(), (std::pair<WPARAM, WORD>{0, 0xFFFF}));
}

TEST_F(MenuTest, HotKeysOpenTitlesAndChooseItemsIncludingANestedPopup) {
  // In Layout "l" opens List/reformat and "b" chooses 7102 there. Alt+O chooses Output at once, as
  // it has no pop-up, and after F10 the letters "f" and "x" open File and choose Exit.
  driver.Alt('l').Type("lb");
  driver.Alt('o');
  driver.Key(CurrentBuild().keys.f10).Type("fx");
  driver.RunUntilIdle();
  EXPECT_EQ(Commands(), (std::vector<UINT>{7102, 5000, 1400}));
}

TEST_F(MenuTest, MovingAlongAnOpenBarPastAPlainTitleKeepsOpeningPopups) {
  const BuildKeys& k = CurrentBuild().keys;
  driver.Alt('l').Key(k.right);
  // Then queues its callback between the keys, so the tracking state is read at that very point of
  // the input; once the menu has closed there would be nothing left to see.
  driver.Then([&] {
    EXPECT_EQ(CurrentMenuTrack().depth, 0) << "the plain title has no pop-up";
    EXPECT_EQ(CurrentMenuTrack().barItem, 2);
  });
  // Output is the last title, so Right wraps from bar item 2 to File at 0.
  driver.Key(k.right);
  driver.Then([&] {
    EXPECT_EQ(CurrentMenuTrack().depth, 1) << "the next title opens again";
    EXPECT_EQ(CurrentMenuTrack().popup[0], file);
  });
  // The way back wraps too: File at 0, then Output at 2, then Layout at 1, whose pop-up must open
  // again.
  driver.Key(k.left).Key(k.left);
  driver.Then([&] { EXPECT_EQ(CurrentMenuTrack().popup[0], layout); });
  driver.Key(VK_ESCAPE).Key(k.right);
  driver.Then([&] { EXPECT_EQ(CurrentMenuTrack().depth, 0) << "after Escape the bar moves closed"; });
  driver.Key(VK_ESCAPE);
  driver.RunUntilIdle();
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTest, TheMenuClosesWhenTheFocusMovesToAnotherWindow) {
  const BuildKeys& k = CurrentBuild().keys;
  HWND other = 0;
  driver.Alt('l');
  driver.Then([&] {
    // A failed ASSERT leaves just this lambda, not the test; the edit would then not be created
    // and the checks at the end would fail as well.
    ASSERT_EQ(CurrentMenuTrack().depth, 1);
    other = CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE, 1, 5, 10, 1, main, 300, 0, nullptr);
    SetFocus(other);
  });
  // These keys are queued behind the change of focus. Were the menu still tracking, Down and Enter
  // would choose an item of Layout.
  driver.Key(k.down).Key(VK_RETURN);
  driver.RunUntilIdle();
  EXPECT_EQ(CurrentMenuTrack().owner, 0) << "tracking ended";
  // The edit is a child of the main window with number 300, so its notifications are recorded
  // there too. The loop allows for them, and also for none.
  for (UINT command : Commands()) EXPECT_EQ(command, 300u) << "only the edit's notifications, no menu command";
  EXPECT_EQ(Selects().back(), (std::pair<WPARAM, WORD>{0, 0xFFFF}));
  EXPECT_EQ(GetFocus(), other);
}

TEST_F(MenuTest, GreyedItemsAreNotChosenAndEscapeClosesLevelByLevel) {
  const BuildKeys& k = CurrentBuild().keys;
  int beeps = driver.Beeps();
  // "r" is the greyed Report layout: it beeps once and leaves the menu open. One Escape then
  // closes the pop-up and the next leaves the bar, so the last Down must find no menu.
  driver.Alt('l').Type("r").Key(VK_ESCAPE).Key(VK_ESCAPE).Key(k.down);
  driver.RunUntilIdle();
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(driver.Beeps() - beeps, 1);
  EXPECT_EQ(CurrentMenuTrack().owner, 0) << "tracking ended";
  EXPECT_EQ(Selects().back(), (std::pair<WPARAM, WORD>{0, 0xFFFF}));
}

TEST_F(MenuTest, TheMouseOpensATitleAndChoosesAnItem) {
  RECT title = MenuBarItemRect(main, 0);
  driver.Click(title.left + 1, title.top);
  driver.Then([&] {
    ASSERT_EQ(CurrentMenuTrack().depth, 1);
    // The rectangle of an item can be had only while its pop-up is open, hence the callback.
    // Position 3 is Exit, and a press alone is sent, with no release queued after it.
    RECT item = MenuPopupItemRect(CurrentMenuTrack().rect[0], 3);
    KitMouse(WM_LBUTTONDOWN, item.left + 2, item.top);
  });
  driver.RunUntilIdle();
  EXPECT_EQ(Commands(), (std::vector<UINT>{1400}));
  // Output has no pop-up, so the click on the title itself is the choice. The list was not
  // cleared, so 5000 follows 1400.
  RECT out = MenuBarItemRect(main, 2);
  driver.Click(out.left + 1, out.top);
  driver.RunUntilIdle();
  EXPECT_EQ(Commands(), (std::vector<UINT>{1400, 5000}));
}

TEST_F(MenuTest, CheckMenuItemUsesTheBuildsFlagAndReturnsThePreviousState) {
  const UINT checked = CurrentBuild().mfChecked;
  EXPECT_EQ(checked, 0x100u);
  // Given the bar, MF_BYCOMMAND also finds items inside its pop-ups. 7150 starts out checked in
  // the template, so that is the previous state returned.
  EXPECT_EQ(CheckMenuItem(bar, 7150, MF_BYCOMMAND | MF_UNCHECKED), checked);
  EXPECT_EQ(CheckMenuItem(bar, 1050, MF_BYCOMMAND | checked), MF_UNCHECKED);
  EXPECT_EQ(GetMenuState(file, 1050, MF_BYCOMMAND) & checked, checked);
  EXPECT_EQ(GetMenuState(layout, 7150, MF_BYCOMMAND) & checked, 0u);
  EXPECT_EQ(CheckMenuItem(bar, 9999, MF_BYCOMMAND | checked), static_cast<UINT>(-1));
  // Position 0 of File is New, the item 1050 checked a few lines above, so this result depends on
  // the order of the calls.
  EXPECT_EQ(CheckMenuItem(file, 0, MF_BYPOSITION | checked), checked) << "by position too";
}

TEST_F(MenuTest, MenusBuiltAtRunTimeCanBeGreyedAndEnabled) {
  HMENU popup = CreateMenu();
  ASSERT_TRUE(AppendMenu(popup, MF_STRING, 110, "~Open help file..."));
  ASSERT_TRUE(AppendMenu(popup, MF_STRING | MF_GRAYED, 112, "~Search for topic..."));
  ASSERT_TRUE(AppendMenu(popup, MF_SEPARATOR, 0, nullptr));
  ASSERT_TRUE(AppendMenu(popup, MF_STRING, 999, "E~xit"));
  HMENU newBar = CreateMenu();
  // With MF_POPUP the third argument is the handle of the menu to attach, not a command number.
  ASSERT_TRUE(AppendMenu(newBar, MF_POPUP, popup, "~File"));
  HMENU old = GetMenu(main);
  ASSERT_TRUE(SetMenu(main, newBar));
  // SetMenu does not destroy the menu it replaces. After this call the handles the class read in
  // SetUp are dead, and the rest of the test must keep to newBar and popup.
  DestroyMenu(old);
  EXPECT_EQ(GetMenu(main), newBar);
  EXPECT_EQ(GetMenuItemCount(popup), 4);
  // The greyed item leaves the pop-up open, so two Escapes are needed to get out before the item
  // is enabled and tried again.
  driver.Alt('f').Type("s").Key(VK_ESCAPE).Key(VK_ESCAPE);
  driver.RunUntilIdle();
  EXPECT_TRUE(Commands().empty()) << "greyed";
  EXPECT_EQ(EnableMenuItem(newBar, 112, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  driver.Alt('f').Type("s");
  driver.RunUntilIdle();
  EXPECT_EQ(Commands(), (std::vector<UINT>{112}));
  EXPECT_FALSE(AppendMenu(newBar, MF_POPUP, 0x1234, "bad")) << "a pop-up must be a menu";
}

TEST_F(MenuTest, AnOpenPopupShowsCheckMarksAndHotKeyLettersWithoutTheMark) {
  driver.Alt('l');
  std::vector<std::string> screen;
  // The picture is taken while the pop-up is open; the Escapes behind it end the tracking so that
  // the run can finish.
  driver.Then([&] { screen = driver.Screen(); }).Key(VK_ESCAPE).Key(VK_ESCAPE);
  driver.RunUntilIdle();
  ASSERT_EQ(screen.size(), 25u);
  EXPECT_NE(screen[1].find("File"), std::string::npos);
  EXPECT_EQ(screen[1].find('~'), std::string::npos);
  bool check = false, grey = false, arrow = false;
  for (const std::string& row : screen) {
    // List/reformat must have no mark, 7150 must have one, and the blank before "Report" shows an
    // empty mark column.
    EXPECT_EQ(row.find("√List"), std::string::npos);
    if (row.find("√Page layout...") != std::string::npos) check = true;
    if (row.find(" Report layout...") != std::string::npos) grey = true;
    if (row.find("List/reformat") != std::string::npos && row.find("►") != std::string::npos) arrow = true;
  }
  EXPECT_TRUE(check);
  EXPECT_TRUE(grey);
  EXPECT_TRUE(arrow);
}

}  // namespace

namespace {

// Rounds down, so the point stays inside even a one-row rectangle: top 5 and bottom 6 give 11 / 2
// = 5.
POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace

// With a menu open the item under the pointer is highlighted, moving along the bar switches
// pop-ups, and a press on a title dragged to an item and released there chooses that item.
TEST_F(MenuTest, ThePointerHighlightsSwitchesAndChoosesByPressDragRelease) {
  std::vector<int> highlighted;
  std::vector<int> barItems;
  HMENU opened = 0;
  const POINT fileTitle = CentreOf(MenuBarItemRect(main, 0));
  // A press with no release: the button counts as held until the last step lets it go over an
  // item.
  driver.Then([&] { KitMouse(WM_LBUTTONDOWN, fileTitle.x, fileTitle.y); });
  driver.Then([&] {
    const MenuTrackView& v = CurrentMenuTrack();
    const POINT open = CentreOf(MenuPopupItemRect(v.rect[0], 1));  // "Open..."
    KitMouse(WM_MOUSEMOVE, open.x, open.y);
  });
  driver.Then([&] {
    // Read one step after the move, when the menu has dealt with it; position 1 is Open.
    highlighted.push_back(CurrentMenuTrack().item[0]);
    const POINT layoutTitle = CentreOf(MenuBarItemRect(main, 1));
    KitMouse(WM_MOUSEMOVE, layoutTitle.x, layoutTitle.y);
  });
  driver.Then([&] {
    const MenuTrackView& v = CurrentMenuTrack();
    barItems.push_back(v.barItem);
    opened = v.depth > 0 ? v.popup[0] : 0;
    const POINT graphic = CentreOf(MenuPopupItemRect(v.rect[0], 0));  // "Graphic lines..."
    KitMouse(WM_MOUSEMOVE, graphic.x, graphic.y);
    // The move just before puts the pointer on Graphic lines, so the release there must choose
    // 7050.
    KitMouse(WM_LBUTTONUP, graphic.x, graphic.y);
  });
  driver.RunUntilIdle();
  EXPECT_EQ(highlighted, std::vector<int>{1}) << "the item under the pointer";
  EXPECT_EQ(barItems, std::vector<int>{1}) << "moving along the bar switches menus";
  EXPECT_EQ(opened, layout);
  EXPECT_EQ(Commands(), std::vector<UINT>{7050}) << "the release over an item chooses it";
  EXPECT_EQ(CurrentMenuTrack().owner, 0) << "and closes the menu";
}
