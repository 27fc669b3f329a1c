// ShowHelp: commands and context numbers, failures, the lasting and the modal viewer.
#include <cstddef>
#include <cstdlib>

#include "helpview/help_databases.h"

#include "tests/helpview_viewer/viewer_fixture.h"

using namespace helpview;

namespace {

struct ContextCase {
  UINT command;
  LPARAM datum;
  const char* shown;
};

TEST_F(ViewerTest, CommandsShowTheirTopics) {
  static const char* keys = "keys";
  // 17001 and 8100 lead to the main index. MAKELPARAM(17000, 1) is 65536 + 17000 = 82536 and must
  // do so too: cut to 16 bits it would be 17000 again and show the Beeps topic.
  const ContextCase cases[] = {
      {HELP_CONTEXT, 17000, "Beeps dialog help."},
      {HELP_SETINDEX, 17000, "Beeps dialog help."},
      {HELP_CONTEXT, 17001, "Main index of the test help."},
      {HELP_CONTEXT, 8100, "Main index of the test help."},
      {HELP_CONTEXT, MAKELPARAM(17000, 1), "Main index of the test help."},
      {HELP_INDEX, 0, "Help index."},
      {HELP_HELPONHELP, 0, "Help on help."},
      {HELP_KEY, reinterpret_cast<LPARAM>(keys), "Keys help: every key of the viewer."},
  };
  for (const ContextCase& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(Help(c.command, c.datum), 1);
    EXPECT_EQ(InText(c.shown).y, 0);
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ViewerTest, TheLastingViewerIsAFramedWindowWithMenuButtonsAndScrollBars) {
  ASSERT_EQ(Help(HELP_CONTEXT, 17000), 1);
  HWND v = Viewer();
  ASSERT_NE(v, 0);
  char title[16];
  GetWindowText(v, title, sizeof title);
  EXPECT_STREQ(title, "Help");
  EXPECT_FALSE(IsDialogWindow(v));
  EXPECT_EQ(GetFocus(), v);
  EXPECT_NE(GetWindowStyle(v) & WS_VSCROLL, 0u);
  EXPECT_NE(GetWindowStyle(v) & WS_HSCROLL, 0u);
  HMENU file = GetSubMenu(GetMenu(v), 0);
  const UINT ids[] = {110, 112, 111, 0, 999};
  ASSERT_EQ(GetMenuItemCount(file), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GetMenuItemID(file, i), ids[i]);
  char text[32];
  GetMenuString(GetMenu(v), 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "~File");
  EXPECT_EQ(GetMenuState(file, 112, MF_BYCOMMAND) & MF_GRAYED, 0u);
  // The buttons stand on the row below the text area.
  RECT client{};
  // The bottom edge is the first row below the client area, so the top of each button must equal
  // it.
  GetClientRect(v, &client);
  POINT origin{0, 0};
  ClientToScreen(v, &origin);
  // Columns count from the left of the client area, with two blank columns between the first three
  // buttons: 2 + 8 + 2 = 12.
  const struct {
    int id, column, width;
  } buttons[] = {{300, 2, 8}, {301, 12, 8}, {302, 22, 8}, {2, 42, 12}};
  for (const auto& b : buttons) {
    HWND h = GetDlgItem(v, b.id);
    ASSERT_NE(h, 0) << b.id;
    RECT r{};
    GetWindowRect(h, &r);
    EXPECT_EQ(r.top, origin.y + client.bottom) << b.id;
    EXPECT_EQ(r.left, origin.x + b.column) << b.id;
    EXPECT_EQ(r.right - r.left, b.width) << b.id;
  }
  EXPECT_GE(driver.Find("ESC=CANCEL").y, origin.y + client.bottom);
}

TEST_F(ViewerTest, ALaterRequestReusesTheViewer) {
  ASSERT_EQ(Help(HELP_CONTEXT, 17000), 1);
  HWND first = Viewer();
  ASSERT_EQ(Help(HELP_INDEX, 0), 1);
  EXPECT_EQ(Viewer(), first);
  EXPECT_TRUE(Shows("Help index."));
  EXPECT_FALSE(Shows("Beeps dialog help."));
}

// The multi-key command gives 0 and an unknown one 1, yet neither opens a viewer or a message box.
// Nor does a call with window 0, even with a valid file and context.
TEST_F(ViewerTest, MultiKeyUnknownCommandsAndNoAskingWindowShowNothing) {
  EXPECT_EQ(Help(HELP_MULTIKEY, 0), 0);
  EXPECT_EQ(Help(0x77, 0), 1);
  EXPECT_EQ(ShowHelp(0, file.c_str(), HELP_CONTEXT, 17000), 0) << "no window to ask from";
  EXPECT_EQ(Viewer(), 0);
  EXPECT_TRUE(boxes.empty());
}

// A quit request needs the file name: null and "" give 0 and leave the window open. Once the main
// window has taken the viewer along, Viewer() must be 0 and not the handle of a destroyed window.
TEST_F(ViewerTest, QuitWithoutAFileLeavesTheViewerAndTheMainWindowTakesItAlong) {
  ASSERT_EQ(Help(HELP_CONTEXT, 17000), 1);
  HWND v = Viewer();
  EXPECT_EQ(ShowHelp(main, nullptr, HELP_QUIT, 0), 0);
  EXPECT_EQ(ShowHelp(main, "", HELP_QUIT, 0), 0);
  EXPECT_TRUE(IsWindow(v));
  EXPECT_TRUE(boxes.empty());
  DestroyWindow(main);
  EXPECT_FALSE(IsWindow(v));
  EXPECT_EQ(Viewer(), 0);
}

TEST_F(ViewerTest, QuitWithTheFileClosesTheViewer) {
  ASSERT_EQ(Help(HELP_CONTEXT, 17000), 1);
  EXPECT_EQ(Help(HELP_QUIT, 0), 1);
  EXPECT_EQ(Viewer(), 0);
}

// A name that cannot be opened raises two boxes, first for the failed opening and then for the
// missing file. With a null name just the second appears. Both calls give 0.
TEST_F(ViewerTest, AMissingFileIsReported) {
  EXPECT_EQ(ShowHelp(main, "nosuch", HELP_CONTEXT, 17000), 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Cannot open the help file");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[1].text, "The help file was not found");
  EXPECT_EQ(boxes[1].caption, "Error");
  EXPECT_EQ(boxes[1].style, static_cast<UINT>(MB_ICONEXCLAMATION));
  boxes.clear();
  EXPECT_EQ(ShowHelp(main, nullptr, HELP_INDEX, 0), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The help file was not found");
  EXPECT_EQ(Viewer(), 0);
}

// The result is 1 although no viewer appears, unlike the 0 for a missing file; the caller learns
// of the unknown key only through the box.
TEST_F(ViewerTest, AnUnknownKeyIsReported) {
  static const char* key = "no such topic";
  EXPECT_EQ(HelpKey(key), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The topic was not found");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].style, static_cast<UINT>(MB_OK));
  EXPECT_EQ(Viewer(), 0);
}

TEST_F(ViewerTest, AKeyLongerThan127CharactersIsCut) {
  std::string key(200, 'k');
  EXPECT_EQ(HelpKey(key.c_str()), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The topic was not found");
}

TEST_F(ViewerTest, MemoryShortageIsReported) {
  // The allocator's function also has to work as a plain pointer, so the lambda captures nothing
  // and counts in a static. Each request uses up one, and from 0 on all of them fail until the
  // count is set again.
  static int allowed;
  ViewerAllocator failing{[](std::size_t size) -> void* { return allowed-- > 0 ? std::malloc(size) : nullptr; },
                                    std::free};
  SetViewerAllocator(failing);
  // With 0 the first request, for the compressed topic, fails; with 1 that one succeeds and the
  // next, for the decompressed topic, fails. The result stays 1 both times.
  allowed = 0;
  EXPECT_EQ(Help(HELP_CONTEXT, 17000), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "No space for compressed topic");
  EXPECT_EQ(boxes[0].caption, "Rovevavi");
  EXPECT_FALSE(Shows("Beeps"));
  boxes.clear();
  allowed = 1;
  EXPECT_EQ(Help(HELP_CONTEXT, 17000), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "No space for decompressed topic");
  EXPECT_EQ(boxes[0].caption, "(none)");
  EXPECT_FALSE(Shows("Beeps"));
  boxes.clear();
  ResetViewerAllocator();
  EXPECT_EQ(Help(HELP_CONTEXT, 17000), 1);
  EXPECT_TRUE(Shows("Beeps dialog help."));
  EXPECT_TRUE(boxes.empty());
}

int viewerAllocations = 0;
int viewerReleases = 0;
void* CountedAllocate(std::size_t size) {
  ++viewerAllocations;
  return std::malloc(size);
}
void CountedRelease(void* block) {
  ++viewerReleases;
  std::free(block);
}

// One assignment gives back all the viewer holds with a topic shown: its lines and expanded text,
// each block through the allocator it came from, and a test's allocator. The viewer then works as
// at start. (The help file belongs to the reader and the window to the kit: both closed here.)
TEST_F(ViewerTest, OneAssignmentResetsTheViewerAndReleasesAllItHeld) {
  viewerAllocations = viewerReleases = 0;
  SetViewerAllocator({CountedAllocate, CountedRelease});
  ASSERT_EQ(Help(HELP_CONTEXT, 17000), 1);
  ASSERT_TRUE(Shows("Beeps dialog help."));
  ASSERT_GT(viewerAllocations, viewerReleases) << "the topic shown holds blocks";
  // Both are copied before the assignment wipes them, as the test must close them itself. The
  // qualified name is needed because the fixture's own Viewer() gives the window handle.
  const HWND window = helpview::Viewer().window;
  const TopicRef file = helpview::Viewer().helpFile;

  helpview::Viewer() = ViewerState{};

  EXPECT_EQ(viewerReleases, viewerAllocations) << "every block goes back to the allocator it came from";
  EXPECT_EQ(helpview::Viewer().lines.Line(1), nullptr);
  EXPECT_EQ(helpview::Viewer().expanded, nullptr);
  CloseHelpDatabase(file);
  DestroyWindow(window);

  // An unchanged count while a topic is shown again proves that the assignment dropped the test's
  // allocator too.
  const int allocatedBefore = viewerAllocations;
  EXPECT_EQ(Help(HELP_CONTEXT, 17000), 1);
  EXPECT_TRUE(Shows("Beeps dialog help."));
  EXPECT_EQ(viewerAllocations, allocatedBefore) << "the heap is the allocator again";
}

// A dialog that asks for help when its Help button (9) is pressed.
BOOL AskingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  // WM_INITDIALOG gets TRUE, other messages apart from WM_COMMAND get FALSE. Ids 1 and 2 end the
  // dialog with the id as its result, which RunDialogWindow hands back to the test.
  if (message != WM_COMMAND) return message == WM_INITDIALOG;
  if (wParam == 9) {
    std::string file = std::string(VIEWER_FIXTURES) + "/viewer";
    ShowHelp(dialog, file.c_str(), HELP_CONTEXT, 17000);
    return TRUE;
  }
  if (wParam == 1 || wParam == 2) EndDialog(dialog, static_cast<int>(wParam));
  return TRUE;
}

TEST_F(ViewerTest, HelpFromADialogIsModalAndGivesTheFocusBack) {
  HWND dialog = CreateDialogWindow(main, 4, 20, 14, 60, "Asking", 255, 0, AskingProc, 0);
  ASSERT_NE(dialog, 0);
  HWND ok = CreateWindow("PushButton", "~OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 2, 2, 8, 1, dialog,
                         1, 0, nullptr);
  HWND help = CreateWindow("PushButton", "~Help", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 12, 2, 8, 1, dialog, 9, 0,
                           nullptr);
  ASSERT_NE(ok, 0);
  ASSERT_NE(help, 0);
  // A failed ASSERT inside a step leaves just that lambda, and a step might not run at all; the
  // flag proves that the checks were reached to the end.
  bool checked = false;
  HWND focusAfter = 0;
  // These steps are only queued here and run while RunDialogWindow handles input below. Return
  // then presses the focused Help button, and the steps after it find the viewer open over the
  // waiting dialog.
  driver.Then([&] { SetFocus(help); })
      .Key(VK_RETURN)
      .Then([&] {
        HWND v = Viewer();
        ASSERT_NE(v, 0);
        EXPECT_TRUE(IsDialogWindow(v));
        RECT r{};
        GetWindowRect(v, &r);
        EXPECT_EQ(r.top, 3);
        EXPECT_EQ(r.bottom, 23);
        EXPECT_EQ(r.left, 1);
        EXPECT_EQ(r.right, 71);
        EXPECT_TRUE(Shows("Beeps dialog help."));
        EXPECT_NE(driver.Row(3).find("Help"), std::string::npos);
        EXPECT_TRUE(IsWindow(dialog));
        checked = true;
      })
      .Type("n")  // no cross-reference starts with N: a beep, not the hot key of "~Next"
      .Then([&] { EXPECT_TRUE(Shows("Beeps dialog help.")); })
      .Key(VK_ESCAPE)
      .Then([&] {
        focusAfter = GetFocus();
        EXPECT_EQ(Viewer(), 0);
        EXPECT_TRUE(IsWindow(dialog));
      })
      .Key(VK_ESCAPE);
  // Read after queueing but before the steps run, so the one extra beep expected below is that of
  // the "n".
  int beeps = driver.Beeps();
  // The first Escape closes just the viewer; the second reaches the dialog and ends it with 2.
  EXPECT_EQ(RunDialogWindow(dialog), 2);
  EXPECT_TRUE(checked);
  EXPECT_EQ(focusAfter, help);
  EXPECT_EQ(driver.Beeps(), beeps + 1);
}

}  // namespace
