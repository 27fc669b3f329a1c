// The viewer's keys: paging, scrolling, cross-references, Back, Next and Prev, the mouse.
#include <cstddef>

#include "tests/helpview_viewer/viewer_fixture.h"

namespace {

constexpr WPARAM kHome = 0x4700, kUp = 0x4800, kPageUp = 0x4900, kLeft = 0x4B00, kRight = 0x4D00, kEnd = 0x4F00,
                 kDown = 0x5000, kPageDown = 0x5100, kShiftTab = 0x0F03;

// The vertical scroll position is the viewer's cursor line, which can differ from topLine: after
// End in a 20-row view of 100 lines it is 100 while topLine is 81.
int Cursor(HWND v) { return GetScrollPos(v, SB_VERT); }

TEST_F(ViewerTest, PagingALongTopic) {
  ASSERT_EQ(HelpKey("long"), 1);
  SetTextRows(20);
  ASSERT_EQ(Rows(), 20);
  POINT origin{0, 0};
  // Text rows count from 0, so with 20 of them origin.y + 20 is the screen row directly below the
  // text area.
  ClientToScreen(Viewer(), &origin);
  EXPECT_EQ(driver.Find("ESC=CANCEL").y, origin.y + 20) << "the buttons follow the lower edge";
  int scrollMin = -1, scrollMax = -1;
  GetScrollRange(Viewer(), SB_VERT, &scrollMin, &scrollMax);
  EXPECT_EQ(scrollMin, 0);
  EXPECT_EQ(scrollMax, 100);
  EXPECT_EQ(TextRow(0).rfind("Long line 1 ", 0), 0u);
  EXPECT_EQ(TextRow(19).rfind("Long line 20 ", 0), 0u);

  const struct {
    WPARAM key;
    int top, cursor;
  } steps[] = {
      {kPageDown, 21, 21}, {kPageDown, 41, 41}, {kPageUp, 21, 21}, {kEnd, 81, 100}, {kPageDown, 81, 100},
      {kHome, 1, 1},       {kDown, 2, 2},       {kDown, 3, 3},     {kUp, 2, 3},     {kPageUp, 1, 1},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(::testing::Message() << "key " << std::hex << s.key);
    Press(s.key);
    EXPECT_EQ(TextRow(0).rfind("Long line " + std::to_string(s.top) + " ", 0), 0u) << TextRow(0);
    EXPECT_EQ(helpview::Viewer().topLine, s.top);
    EXPECT_EQ(Cursor(Viewer()), s.cursor);
  }
}

TEST_F(ViewerTest, UpStopsAtTheFirstLineAndDownAtTheLastLine) {
  ASSERT_EQ(HelpKey("long"), 1);
  SetTextRows(20);
  Press(kUp);
  EXPECT_EQ(helpview::Viewer().topLine, 1);
  Press(kEnd);
  Press(kDown);
  Press(kDown);
  EXPECT_EQ(helpview::Viewer().topLine, 81);
  EXPECT_EQ(TextRow(19).rfind("Long line 100 ", 0), 0u);
}

TEST_F(ViewerTest, EndAndTabShowTheLastLineInTheLastRow) {
  ASSERT_EQ(HelpKey("long"), 1);
  SetTextRows(20);
  Press(kEnd);
  EXPECT_EQ(TextRow(19).rfind("Long line 100 ", 0), 0u) << TextRow(19);
  Press(kHome);
  // Four pages go through 21, 41 and 61 to 81; the other two press against the end and must not
  // scroll further.
  for (int i = 0; i < 6; ++i) Press(kPageDown);
  EXPECT_EQ(TextRow(19).rfind("Long line 100 ", 0), 0u) << "Page Down stops with the last line shown";
  // A cross-reference near the end, reached by Tab, is shown without blank rows below it.
  ASSERT_EQ(HelpKey("tail"), 1);
  Press(VK_TAB);
  EXPECT_EQ(helpview::Viewer().selection.line, 25);
  EXPECT_EQ(helpview::Viewer().topLine, 11);
  EXPECT_EQ(TextRow(19).rfind("Tail line 30", 0), 0u) << TextRow(19);
}

TEST_F(ViewerTest, AShortTopicKeepsItsTopLine) {
  ASSERT_EQ(HelpKey("short"), 1);
  for (WPARAM key : {kPageDown, kEnd, kDown}) {
    Press(key);
    EXPECT_EQ(helpview::Viewer().topLine, 1);
    EXPECT_EQ(TextRow(0).rfind("Short line 1", 0), 0u);
  }
  // The cursor moves even though the view cannot: the position ends at 3 while topLine stayed 1
  // through all three keys.
  EXPECT_EQ(Cursor(Viewer()), 3);
}

TEST_F(ViewerTest, KeysWithoutEffectBeep) {
  ASSERT_EQ(HelpKey("short"), 1);
  // Beeps is a running count, so the test compares against the value taken before the two keys,
  // one beep for each.
  int beeps = driver.Beeps();
  Press(0x3C00);  // F2
  PressChar('#');
  EXPECT_EQ(driver.Beeps(), beeps + 2);
  EXPECT_TRUE(Shows("Short line 1"));
}

TEST_F(ViewerTest, TheScrollBarMovesTheView) {
  ASSERT_EQ(HelpKey("long"), 1);
  // With 21 rows the bar has 21 cells. Less two arrow cells and the thumb, 18 steps remain, and 10
  // of them give 100 * 10 / 18 = 55, rounded down.
  SetTextRows(21);
  POINT origin{0, 0};
  ClientToScreen(Viewer(), &origin);
  int bar = origin.x + 78;
  // The thumb of the 21-cell bar (range 0 to 100, at 1) dragged 10 cells down: position 55.
  driver.Drag(bar, origin.y + 1, bar, origin.y + 11);
  driver.RunUntilIdle();
  EXPECT_EQ(Cursor(Viewer()), 55);
  EXPECT_EQ(TextRow(0).rfind("Long line 55 ", 0), 0u) << TextRow(0);
  // The position travels in the low word of the last argument. 300 lies beyond the range and is
  // held to 100, which puts the top line at 100 - 21 + 1 = 80.
  EXPECT_EQ(SendMessage(Viewer(), WM_VSCROLL, SB_THUMBTRACK, MAKELPARAM(300, 0)), 1);
  EXPECT_EQ(Cursor(Viewer()), 100);
  EXPECT_EQ(helpview::Viewer().topLine, 80) << "the last line in the last row, no blank rows";
  // The arrow cell and the track above the thumb act as Up and Page Up.
  driver.Click(bar, origin.y);
  driver.RunUntilIdle();
  EXPECT_EQ(helpview::Viewer().topLine, 79);
  driver.Click(bar, origin.y + 5);
  driver.RunUntilIdle();
  // One page up is the 21 visible rows: 79 - 21 = 58.
  EXPECT_EQ(helpview::Viewer().topLine, 58);
}

TEST_F(ViewerTest, LeftAndRightPageSideways) {
  ASSERT_EQ(HelpKey("long"), 1);
  RECT w{};
  GetWindowRect(Viewer(), &w);
  MoveWindow(Viewer(), 0, 0, 62, w.bottom - w.top, TRUE);  // a 60-column text area: 16 columns to scroll
  driver.RunUntilIdle();
  int lo = -1, hi = -1;
  GetScrollRange(Viewer(), SB_HORZ, &lo, &hi);
  EXPECT_EQ(hi, 16);
  Press(kRight);
  // Right moves 8 columns, so the row loses "Long lin" and starts with the "e" of "line".
  EXPECT_EQ(TextRow(0).rfind("e 1 ", 0), 0u) << TextRow(0);
  EXPECT_EQ(GetScrollPos(Viewer(), SB_HORZ), 8);
  Press(kRight);
  Press(kRight);
  // Two more presses would reach 24, but the position stops at the range's end, 16.
  EXPECT_EQ(GetScrollPos(Viewer(), SB_HORZ), 16);
  SendMessage(Viewer(), WM_HSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(GetScrollPos(Viewer(), SB_HORZ), 15);
  // A line step took one column, to 15. The Left presses go to 7, then to 0 instead of -1, and the
  // third has nothing left to scroll.
  Press(kLeft);
  Press(kLeft);
  Press(kLeft);
  EXPECT_EQ(GetScrollPos(Viewer(), SB_HORZ), 0);
  EXPECT_EQ(TextRow(0).rfind("Long line 1 ", 0), 0u);
}

TEST_F(ViewerTest, DisplayAttributesUseTheColourTable) {
  ASSERT_EQ(HelpKey("colours"), 1);
  // "one" in attribute 1, "three" in 3, "four" in 4, the rest in 0.
  EXPECT_EQ(TextAttributes(0).substr(0, 2 * 18), "070707" "0909090909" "74747474" "707070707070");
}

TEST_F(ViewerTest, AMonochromeScreenUsesTheMonochromeColumn) {
  driver.Surface().SetMonochrome(true);
  ASSERT_EQ(HelpKey("colours"), 1);
  // The same cells as in the colour test, in the same runs of 3, 5, 4 and 6, so the two expected
  // strings can be compared attribute by attribute: attribute 4 is 74 there and 87 here.
  EXPECT_EQ(TextAttributes(0).substr(0, 2 * 18), "707070" "7070707070" "87878787" "070707070707");
  ASSERT_EQ(HelpKey("select"), 1);
  POINT alpha = InText("Alpha");
  // A topic opens with its first cross-reference selected, so "Alpha" has the selection attribute
  // without a key press. Ten digits cover its five letters.
  EXPECT_EQ(TextAttributes(alpha.y).substr(static_cast<std::size_t>(2 * alpha.x), 10), "7F7F7F7F7F");
}

// The cells of a text area row in the selection colour.
std::string Selected(const std::string& row, const std::string& attributes) {
  std::string out;
  // Character i goes with the attribute digits at 2 * i, which holds while the row is ASCII, one
  // byte a cell. The second condition stops at the end of a shorter attribute string.
  for (std::size_t i = 0; i < row.size() && 2 * i + 1 < attributes.size(); ++i)
    if (attributes.substr(2 * i, 2) == "1F") out += row[i];
  return out;
}

TEST_F(ViewerTest, TabShiftTabAndLettersSelectCrossReferences) {
  ASSERT_EQ(HelpKey("select"), 1);
  // Joins the selected cells of the first seven rows, so a second cross-reference left highlighted
  // by mistake would show up as extra text.
  auto selection = [&]() {
    std::string all;
    for (int row = 0; row < 7; ++row) all += Selected(TextRow(row), TextAttributes(row));
    return all;
  };
  EXPECT_EQ(selection(), "Alpha");
  struct Step {
    WPARAM key;
    bool isChar;
    const char* selected;
    int beeps;
  };
  // The steps build on each other. Tab runs through Alpha, Beta, Gamma and bravo, then beeps and
  // stays instead of wrapping; Shift+Tab does the same at Alpha. Letters match by case: 'b' finds
  // bravo, 'B' finds Beta, and 'a' beeps although Alpha is there.
  const Step steps[] = {
      {VK_TAB, false, "Beta", 0}, {VK_TAB, false, "Gamma", 0},  {VK_TAB, false, "bravo", 0},
      {VK_TAB, false, "bravo", 1}, {kShiftTab, false, "Gamma", 0}, {'b', true, "bravo", 0},
      {'B', true, "Beta", 0},      {'a', true, "Beta", 1},        {'A', true, "Alpha", 0},
      {kShiftTab, false, "Alpha", 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "key " << s.key);
    int beeps = driver.Beeps();
    if (s.isChar) driver.Type(std::string(1, static_cast<char>(s.key)).c_str());
    else driver.Key(s.key);
    driver.RunUntilIdle();
    EXPECT_EQ(selection(), s.selected);
    EXPECT_EQ(driver.Beeps(), beeps + s.beeps);
  }
  // The cross-reference colour comes back when a selection moves on.
  POINT beta = InText("Beta");
  EXPECT_EQ(TextAttributes(beta.y).substr(static_cast<std::size_t>(2 * beta.x), 8), "71717171");
  // The last steps left Alpha selected, so Enter follows that one.
  Press(VK_RETURN);
  EXPECT_TRUE(Shows("First topic"));
}

TEST_F(ViewerTest, BackWalksTheVisitedTopics) {
  ASSERT_EQ(HelpKey("first"), 1);
  Press(VK_RETURN);
  ASSERT_TRUE(Shows("Second topic"));
  Press(VK_RETURN);
  ASSERT_TRUE(Shows("Third topic"));
  Press(VK_BACK);
  EXPECT_TRUE(Shows("Second topic"));
  POINT back = driver.Find("Back");
  ASSERT_GE(back.x, 0);
  driver.Click(back.x, back.y);
  driver.RunUntilIdle();
  EXPECT_TRUE(Shows("First topic"));
  // The click on the button must not keep the focus there, or the next keys would miss the viewer.
  EXPECT_EQ(GetFocus(), Viewer());
}

TEST_F(ViewerTest, NextAndPrevFollowTheFileOrder) {
  ASSERT_EQ(HelpKey("first"), 1);
  // A control character is the letter's place in the alphabet: 14 is Ctrl+N and, below, 16 is
  // Ctrl+P. The button and the WM_COMMAND message reach the same moves by other ways.
  PressChar(14);
  EXPECT_TRUE(Shows("Second topic"));
  POINT next = driver.Find("Next");
  driver.Click(next.x, next.y);
  driver.RunUntilIdle();
  EXPECT_TRUE(Shows("Third topic"));
  PressChar(16);
  EXPECT_TRUE(Shows("Second topic"));
  EXPECT_EQ(SendMessage(Viewer(), WM_COMMAND, IDB_HELP_PREV, 0), 1);
  EXPECT_TRUE(Shows("First topic"));
}

TEST_F(ViewerTest, EnterLooksUpTheWordAtTheCursor) {
  const struct {
    const char* topic;
    bool found;
  } cases[] = {{"wordtopic", true}, {"blanktopic", true}, {"gaptopic", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    // All cases share one test and one viewer, so boxes left by an earlier case would upset the
    // count below.
    boxes.clear();
    ASSERT_EQ(HelpKey(c.topic), 1);
    Press(VK_RETURN);
    EXPECT_EQ(Shows("Keys help: every key"), c.found);
    if (!c.found) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, "The topic was not found");
      EXPECT_EQ(boxes[0].caption, "Error");
    }
  }
}

TEST_F(ViewerTest, DoubleClickFollowsOrLooksUp) {
  ASSERT_EQ(HelpKey("select"), 1);
  POINT origin{0, 0};
  ClientToScreen(Viewer(), &origin);
  POINT gamma = InText("Gamma");
  // InText gives cells of the text area while the mouse takes screen cells, hence the added
  // origin. The 2 puts the click inside the word and not on its edge.
  driver.DoubleClick(origin.x + gamma.x + 2, origin.y + gamma.y);
  driver.RunUntilIdle();
  EXPECT_TRUE(Shows("Third topic"));
  POINT word = InText("chain");  // "the end of the chain."
  driver.DoubleClick(origin.x + word.x + 1, origin.y + word.y);
  driver.RunUntilIdle();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The topic was not found");
  // A failed lookup leaves the topic on show as it was.
  EXPECT_TRUE(Shows("Third topic"));
}

TEST_F(ViewerTest, ALocalContextNumberIsFollowed) {
  ASSERT_EQ(HelpKey("numbered"), 1);
  Press(VK_RETURN);
  EXPECT_TRUE(Shows("Keys help: every key"));
}

TEST_F(ViewerTest, EscapeAndTheCloseCommandsEndTheLastingViewer) {
  ASSERT_EQ(HelpKey("short"), 1);
  Press(VK_ESCAPE);
  EXPECT_EQ(Viewer(), 0);
  // The window is gone after each way of closing, so every round has to ask for help again before
  // it can try the next one.
  ASSERT_EQ(HelpKey("short"), 1);
  POINT cancel = driver.Find("ESC=CANCEL");
  driver.Click(cancel.x + 1, cancel.y);
  driver.RunUntilIdle();
  EXPECT_EQ(Viewer(), 0);
  ASSERT_EQ(HelpKey("short"), 1);
  SendMessage(Viewer(), WM_SYSCOMMAND, SC_CLOSE, 0);
  driver.RunUntilIdle();
  EXPECT_EQ(Viewer(), 0);
}

}  // namespace
