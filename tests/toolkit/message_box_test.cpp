// Message boxes: button sets with the build's codes, keys, the default caption, the screen
// they show, and the sink that takes their place.
#include "tests/toolkit/kit_fixture.h"

namespace {

class MessageBoxTest : public KitTest {};

// One box to show. In keys, \r stands for Enter, \x1b for Escape and \t for Tab; other characters
// are typed as they are.
struct BoxCase {
  UINT style;
  const char* keys;  // typed into the box
  int result;
};

TEST_F(MessageBoxTest, EachButtonSetAnswersItsKeys) {
  // The build's own code for Yes/No is 2, so the plain 0x12 in the Exit boxes is this set with
  // 0x10 added.
  const UINT yesNo = CurrentBuild().mbYesNo;
  EXPECT_EQ(yesNo, 2u);
  // A box with only OK answers Escape with IDOK. In a Yes/No box Yes is the default, and Tab moves
  // to No before Enter.
  const BoxCase cases[] = {
      {MB_OK, "\r", IDOK},        {MB_OK, "\x1b", IDOK},          {MB_OKCANCEL, "\r", IDOK},
      {MB_OKCANCEL, "\x1b", IDCANCEL}, {MB_OKCANCEL, "c", IDCANCEL}, {yesNo | 0x10, "y", IDYES},
      {yesNo | 0x10, "n", IDNO},  {yesNo, "\t\r", IDNO},         {yesNo, "\r", IDYES},
  };
  for (const BoxCase& c : cases) {
    // The keys must be queued before the call, because MessageBox returns only once the box has
    // been answered.
    for (const char* p = c.keys; *p != '\0'; ++p) {
      if (*p == '\x1b') driver.Key(VK_ESCAPE);
      else if (*p == '\t') driver.Key(VK_TAB);
      else driver.Type(std::string(1, *p).c_str());
    }
    EXPECT_EQ(MessageBox(0, "Text", "Caption", c.style), c.result) << "style " << c.style << " keys " << c.keys;
  }
}

TEST_F(MessageBoxTest, EscapeInAYesNoBoxOnlyBeeps) {
  int beeps = driver.Beeps();
  // A Yes/No box has no Cancel for Escape to stand for, so it stays open; the "n" queued behind is
  // what ends it.
  driver.Key(VK_ESCAPE).Type("n");
  EXPECT_EQ(MessageBox(0, "Are you sure you wish to exit this application?", "Exit", 0x12), IDNO);
  EXPECT_EQ(driver.Beeps() - beeps, 1);
}

TEST_F(MessageBoxTest, ABoxIsCentredWithItsCaptionIconTextAndButtons) {
  std::vector<std::string> screen;
  POINT caption{}, text{};
  driver.Then([&] {
    screen = driver.Screen();
    caption = driver.Find(" Error ");
    text = driver.Find("A required field has not been completed");
  });
  driver.Key(VK_RETURN);
  EXPECT_EQ(MessageBox(0, "A required field has not been completed", nullptr, MB_ICONINFORMATION), IDOK);
  ASSERT_GE(caption.x, 0) << "no caption gives the kit's default caption";
  ASSERT_GE(text.x, 0);
  // The caption sits in the top row of the frame, the text two rows below it and the buttons two
  // rows below the text.
  EXPECT_EQ(text.y, caption.y + 2);
  EXPECT_NE(screen[text.y].find("(i)"), std::string::npos);
  EXPECT_NE(screen[text.y + 2].find("OK"), std::string::npos);
  // Centred: as much room on the left of the frame as on its right (within a cell).
  int frameLeft = -1, frameRight = -1;
  for (int x = 0; x < 80; ++x) {
    if (Cells(screen[caption.y], x, 1) == "╔") frameLeft = x;
    if (Cells(screen[caption.y], x, 1) == "╗") frameRight = x;
  }
  ASSERT_GE(frameLeft, 0);
  // A frame from column 20 to 59 leaves 20 cells on each side. An odd remainder cannot be split
  // evenly, hence the allowance of one.
  EXPECT_LE(std::abs(frameLeft - (79 - frameRight)), 1);
  EXPECT_EQ(driver.Screen()[caption.y].find("Error"), std::string::npos) << "the box is gone";
}

int sinkCalls = 0;
int Sink(HWND, const char* text, const char* caption, UINT style) {
  ++sinkCalls;
  EXPECT_STREQ(text, "to the sink");
  EXPECT_EQ(caption, nullptr);
  EXPECT_EQ(style, MB_OKCANCEL);
  return IDCANCEL;
}

TEST_F(MessageBoxTest, WithASinkSetBoxesGoToTheSink) {
  sinkCalls = 0;
  MessageBoxSink before = SetMessageBoxSink(Sink);
  EXPECT_EQ(MessageBox(0, "to the sink", nullptr, MB_OKCANCEL), IDCANCEL);
  // Setting a sink returns the one before it, so this line both proves that Sink was in place and
  // puts the old one back for later tests.
  EXPECT_EQ(SetMessageBoxSink(before), Sink);
  EXPECT_EQ(sinkCalls, 1);
  EXPECT_EQ(driver.Pending(), 0u);
}

}  // namespace
