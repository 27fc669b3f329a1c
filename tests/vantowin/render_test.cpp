// Pictures of every dialog of both builds, and what the desktop look must show.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "base/resource_ids.h"
#include "dialogs/settings_dialogs.h"
#include "helpview/desktop_help.h"
#include "settings/option_set.h"
#include "shell/dos_build.h"
#include "shell/help_entry.h"
#include "shell/shell_main.h"
#include "shell/shell_state.h"
#include "shell/win_build.h"
#include "tests/dialogs/text_fit_check.h"
#include "tests/vantowin/render_fixture.h"
#include "toolkit/core/kit.h"
#include "toolkit/pixel/label.h"
#include "toolkit/pixel/png_io.h"

using namespace shell;

extern const ResourceSet VANTOwinResources;

namespace {

using pixel::Argb;

// Climbs from the focus to the first window that is not a child. The result is 0 when nothing has
// the focus or that window is no dialog, which lets a test notice that a command opened nothing.
HWND TopDialog() {
  HWND focus = GetFocus();
  while (focus != 0 && (GetWindowStyle(focus) & WS_CHILD) != 0) focus = GetParent(focus);
  return focus != 0 && IsDialogWindow(focus) ? focus : 0;
}

std::string Caption(HWND hwnd) {
  char text[128] = {};
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

// Opening at the end makes tellg the file's size. A missing file gives false, and so does one of
// 100 bytes or less.
bool FileHasBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in && in.tellg() > 100;
}

// Runs the whole desktop shell from a script. A test first queues keys and steps on the driver;
// they are carried out in order only once Run enters ShellMain. Steps therefore store what they
// see in the test's locals, which must live until Run returns, and most checks follow it.
class DesktopLook : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here leaves driver null and the test body does not run. TearDown still does, and
    // resetting a null pointer has no effect.
    if (!surface.Load()) GTEST_SKIP() << "no font";
    driver = std::make_unique<HeadlessDriver>(&surface, PixelKitBuild);
    SetShellBuild(WinShellBuild);
    ClearRecordedHelpCalls();
    // Queued ahead of a test's own steps, so that they start with the main window free to take
    // commands.
    driver->Key(VK_RETURN);  // the About box at start-up
  }
  void TearDown() override { driver.reset(); }

  // Opens a dialog from the menu, looks at it, and cancels it.
  void InDialog(WPARAM command, const std::function<void(HWND)>& look) {
    // Posted rather than sent, so this step ends at once and the next one finds the dialog open.
    driver->Then([command] { PostMessage(Shell().mainWindow, WM_COMMAND, command, 0); });
    // The step keeps its own copy of look, but whatever look captured by reference is still the
    // caller's and is used during Run.
    driver->Then([look] { look(TopDialog()); });
    driver->Key(VK_ESCAPE);
  }
  int Run() {
    // The close request has to be the last thing queued: it ends ShellMain, whose exit code is
    // returned. A test calls Run after all its steps are in place.
    driver->Then([] { PostMessage(Shell().mainWindow, WM_CLOSE, 0, 0); });
    return ShellMain(0, 0, "", SW_SHOWNORMAL);
  }

  // Declared before driver, which holds a pointer to it: members are destroyed in reverse order,
  // so the surface outlives the driver.
  pixel::PixelSurface surface;
  std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(DesktopLook, EveryDialogIsDrawnAndWritten) {
  std::string folder = RenderFolder("VANTOwin");
  std::vector<std::string> captions;
  // The lambda copies d because it runs inside Run, long after this loop has ended.
  for (const DialogCommand& d : kDialogCommands)
    InDialog(d.command, [&, d](HWND dialog) {
      // A failed ASSERT leaves only this lambda, and the remaining dialogs are still visited. The
      // caption is then not recorded, so the count of 30 below fails as well.
      ASSERT_NE(dialog, 0) << d.name;
      captions.push_back(Caption(dialog));
      const pixel::Framebuffer& layer = TopLayer(surface);
      // Every dialog has an active navy caption and a light-grey face.
      EXPECT_GT(CountColour(layer, RECT{0, 0, layer.width(), layer.height()}, pixel::kNavy), 200) << d.name;
      EXPECT_GT(CountColour(layer, RECT{0, 0, layer.width(), layer.height()}, pixel::kLightGrey), 2000) << d.name;
      EXPECT_TRUE(pixel::WritePng(layer, (folder + "/" + d.name + ".png").c_str()));
    });
  // Queued after the last dialog's Escape, so the picture is of the screen with the dialogs
  // closed.
  driver->Then([&] { EXPECT_TRUE(pixel::WritePng(surface.Screen(), (folder + "/main.png").c_str())); });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(captions.size(), 30u);
  for (const DialogCommand& d : kDialogCommands) EXPECT_TRUE(FileHasBytes(folder + "/" + d.name + ".png")) << d.name;
  EXPECT_TRUE(FileHasBytes(folder + "/main.png"));
}

// Texts that do not fit their template width are shown whole where the dialog leaves room, as
// the desktop surface measures them; "Black & White Display" reads so.
TEST_F(DesktopLook, EveryDialogShowsItsTextsWhereItHasRoom) {
  std::vector<std::string> problems;
  std::string colourText;
  for (const DialogCommand& d : kDialogCommands)
    InDialog(d.command, [&, d](HWND dialog) {
      // The command table's names are also template names, so the open dialog is checked against
      // the template it was made from. Problems of all dialogs are collected and reported together
      // at the end.
      for (int i = 0; i < VANTOwinResources.dialogCount; ++i)
        if (std::string(VANTOwinResources.dialogs[i].name) == d.name)
          for (const std::string& p : text_fit::Problems(dialog, VANTOwinResources.dialogs[i])) problems.push_back(p);
      // The control's text still holds its '&' marks; ParseLabel turns it into the text a user
      // reads, which is what gets compared.
      if (std::string(d.name) == "COLOR") colourText = pixel::ParseLabel(GetWindowTextView(GetDlgItem(dialog, IDC_COLOR_MONOCHROME)), '&').text;
    });
  Run();
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  EXPECT_EQ(colourText, "Black & White Display");
}

// A directory too long for its line in Open shows its end, and what is shown fits the line.
TEST_F(DesktopLook, ADeepDirectoryShowsItsEndInOpen) {
  // An array and not a pointer to a literal, because mkdtemp writes the final name over the X
  // characters.
  char scratch[] = "/tmp/vanto_deep_XXXXXX";
  ASSERT_NE(mkdtemp(scratch), nullptr);
  // The names contain spaces, hence the single quotes in the shell commands that create and remove
  // the tree.
  const std::string deep = std::string(scratch) + "/a rather long project name/sub/deep dir";
  ASSERT_EQ(std::system(("mkdir -p '" + deep + "'").c_str()), 0);
  char previous[4096] = {};
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  // The dialog shows the working directory, so the process itself has to move into the deep one
  // before the shell runs.
  ASSERT_EQ(chdir(deep.c_str()), 0);
  std::string shown;
  int width = 0, room = 0;
  InDialog(IDM_FILE_OPEN, [&](HWND dialog) {
    char text[128] = {};
    GetDlgItemText(dialog, IDC_FILEOPEN_DIRECTORY, text, sizeof text);
    shown = text;
    RECT r{};
    GetClientRect(GetDlgItem(dialog, IDC_FILEOPEN_DIRECTORY), &r);
    room = r.right - r.left;
    // Measured with the surface that draws the text, so width and room are both in its pixels.
    width = surface.TextWidth(text, false);
  });
  Run();
  // The working directory belongs to the whole process. It is restored before the tree is removed,
  // or later tests would run in a deleted directory.
  ASSERT_EQ(chdir(previous), 0);
  std::system(("rm -rf '" + std::string(scratch) + "'").c_str());
  EXPECT_EQ(shown.rfind("...", 0), 0u) << shown;
  // The tail "/sub/deep dir" is 13 characters long, 4 for "/sub" and 9 for "/deep dir".
  EXPECT_EQ(shown.substr(shown.size() - 13), "/sub/deep dir") << shown;
  EXPECT_LE(width, room);
}

TEST_F(DesktopLook, TheFocusRectangleMovesWithTab) {
  HWND first = 0, second = 0;
  RECT a{}, b{};
  pixel::Framebuffer before, after;
  // InDialog allows one look before it cancels; this test needs two looks with a Tab between them,
  // so it queues the steps itself.
  driver->Then([] { PostMessage(Shell().mainWindow, WM_COMMAND, IDM_PARSING_CPP, 0); });
  driver->Then([&] {
    first = GetFocus();
    a = RectInLayer(first);
    // Assigned to a framebuffer of its own, since TopLayer returns a reference to the live layer,
    // which changes when the Tab moves the focus.
    before = TopLayer(surface);
  });
  driver->Key(VK_TAB);
  driver->Then([&] {
    second = GetFocus();
    b = RectInLayer(second);
    after = TopLayer(surface);
  });
  driver->Key(VK_ESCAPE);
  Run();
  // If Tab had moved nothing, a and b would be the same rectangle and the comparisons below would
  // say nothing.
  ASSERT_NE(first, second);
  // The dotted rectangle adds black dots to the newly focused control and leaves the other.
  EXPECT_GT(CountColour(after, b, pixel::kBlack), CountColour(before, b, pixel::kBlack) + 10);
  // The same rectangle is counted in both pictures, so the black of the control's own text cancels
  // out and the difference is the focus mark.
  EXPECT_LT(CountColour(after, a, pixel::kBlack), CountColour(before, a, pixel::kBlack) - 10);
}

TEST_F(DesktopLook, ACheckedBoxShowsItsMark) {
  // After a reset only "ignore leading underscore" of the three Non-ansi boxes is on.
  int checkedInk = 0, uncheckedInk = 0;
  InDialog(IDM_PARSING_NONANSI, [&](HWND dialog) {
    const pixel::Framebuffer& layer = TopLayer(surface);
    // Counts black in a square at the control's left end, as wide as the control is high, to leave
    // the label out. A control 120 wide and 12 high at x 10 is counted from x 10 up to, not
    // including, 22.
    auto squareInk = [&](int id) {
      RECT r = RectInLayer(GetDlgItem(dialog, id));
      int side = r.bottom - r.top;
      return CountColour(layer, RECT{r.left, r.top, r.left + side, r.bottom}, pixel::kBlack);
    };
    // Checks the starting state first, so that a changed default is reported as such and not as a
    // missing mark.
    ASSERT_TRUE(IsDlgButtonChecked(dialog, IDC_NONANSI_LEADING_UNDERSCORE));
    ASSERT_FALSE(IsDlgButtonChecked(dialog, IDC_NONANSI_NESTED_COMMENTS));
    checkedInk = squareInk(IDC_NONANSI_LEADING_UNDERSCORE);
    uncheckedInk = squareInk(IDC_NONANSI_NESTED_COMMENTS);
  });
  Run();
  // Any black in the outline of an empty box is in both counts, so the margin of 8 measures the
  // mark alone.
  EXPECT_GT(checkedInk, uncheckedInk + 8);
}

TEST_F(DesktopLook, TheDisabledRunButtonsAreGrey) {
  int inkOf[2][2] = {};  // [TALVO or TALVOwin][black, dark grey]
  InDialog(IDM_FILE_RUN, [&](HWND dialog) {
    const pixel::Framebuffer& layer = TopLayer(surface);
    for (int i = 0; i < 2; ++i) {
      RECT r = RectInLayer(GetDlgItem(dialog, i == 0 ? IDC_RUN_TALVO : IDC_RUN_TALVOWIN));
      inkOf[i][0] = CountColour(layer, r, pixel::kBlack);
      inkOf[i][1] = CountColour(layer, r, pixel::kDarkGrey);
    }
  });
  Run();
  EXPECT_GT(inkOf[0][0], 30) << "an enabled button is drawn in black";
  EXPECT_EQ(inkOf[1][0], 0) << "a disabled button has no black";
  // Having no black would also be true of a button that was never drawn; the dark grey proves that
  // its text is there.
  EXPECT_GT(inkOf[1][1], 30);
}

TEST_F(DesktopLook, ADialogUnderAMessageBoxKeepsItsBlackTexts) {
  HWND open = 0;
  int black = 0, grey = 0;
  driver->Then([] { PostMessage(Shell().mainWindow, WM_COMMAND, IDM_FILE_OPEN, 0); });
  driver->Then([&] {
    open = TopDialog();
    SetDlgItemText(open, IDC_FILEOPEN_FILE_NAME, "");
    // Posted, so that this step is over before the message box opens and the next step can look
    // behind it.
    PostMessage(open, WM_COMMAND, IDOK, 0);  // an empty name: "A required field has not been completed"
  });
  driver->Then([&] {
    // The dialog is disabled while the message box blocks it, which shows that the box really is
    // up.
    ASSERT_FALSE(IsWindowEnabled(open));
    UpdateWindow(0);
    // TopLayer would return the message box here, so the dialog's layer is fetched by its handle,
    // after the same UpdateWindow(0) call.
    const pixel::PixelSurface::Layer* layer = surface.LayerOf(open);
    ASSERT_NE(layer, nullptr);
    for (int id : {IDC_FILEOPEN_DIRECTORY_LABEL, IDC_FILEOPEN_FILE_NAME_LABEL}) {  // "Directory is:" and "File Name:"
      RECT r = RectInLayer(GetDlgItem(open, id));
      black += CountColour(layer->pixels, r, pixel::kBlack);
      grey += CountColour(layer->pixels, r, pixel::kDarkGrey);
    }
  });
  // Return closes the message box and Escape then cancels the dialog, which leaves the main window
  // free for the close request.
  driver->Key(VK_RETURN);
  driver->Key(VK_ESCAPE);
  Run();
  EXPECT_GT(black, 60);
  EXPECT_LT(grey, 10) << "the texts of a dialog behind a message box are not greyed";
}

TEST_F(DesktopLook, MenusMessageBoxesAndTheHelpWindowAreDrawn) {
  setenv("HELPFILES", VANTO_BINARY_DIR "/bin", 1);
  SetHelpEngine(helpview::DesktopHelp);
  std::string folder = RenderFolder("VANTOwin");
  int checkInk = 0, boxRed = 0, helpText = 0;
  driver->Alt('p');
  driver->Then([&] {
    // The whole screen is taken, not the top layer, because the highlighted title on the menu bar
    // is counted together with the pop-up's first item.
    const pixel::Framebuffer& screen = surface.Screen();
    EXPECT_TRUE(pixel::WritePng(screen, (folder + "/menu_parsing.png").c_str()));
    // The open pop-up is white with navy on its first item.
    checkInk = CountColour(screen, RECT{0, 0, screen.width(), screen.height()}, pixel::kNavy);
  });
  // One Escape closes the pop-up and the other leaves the menu bar.
  driver->Key(VK_ESCAPE);
  driver->Key(VK_ESCAPE);
  driver->Then([] { PostMessage(Shell().mainWindow, WM_COMMAND, IDM_FILE_EXIT, 0); });
  driver->Then([&] {
    const pixel::Framebuffer& box = TopLayer(surface);
    EXPECT_TRUE(pixel::WritePng(box, (folder + "/exit_box.png").c_str()));
    boxRed = CountColour(box, RECT{0, 0, box.width(), box.height()}, pixel::kRed);
  });
  // Moves from the default button to No. The program has to stay open, because the help steps
  // below still need its main window.
  driver->Key(VK_TAB);
  driver->Key(VK_RETURN);  // No
  driver->Then([] { PostMessage(Shell().mainWindow, WM_COMMAND, IDM_HELP_EXTENDED, 0); });
  driver->Then([&] {
    const pixel::PixelSurface::Layer* help = surface.LayerOf(helpview::DesktopHelpWindow());
    ASSERT_NE(help, nullptr);
    UpdateWindow(0);
    EXPECT_TRUE(pixel::WritePng(help->pixels, (folder + "/help_window.png").c_str()));
    helpText = CountColour(help->pixels, RECT{0, 0, help->pixels.width(), help->pixels.height()}, pixel::kBlack);
  });
  EXPECT_EQ(Run(), 0);
  // The help engine is told to quit after the shell has ended but before TearDown, while the
  // driver and the surface still exist.
  helpview::DesktopHelp(0, nullptr, HELP_QUIT, 0);
  EXPECT_GT(checkInk, 500) << "title and first item of the open menu are highlighted";
  EXPECT_GT(boxRed, 100) << "the exit box shows the stop icon";
  EXPECT_GT(helpText, 200);
}

// The same walk through the dialogs on an 80 by 25 text screen. The driver brings its own text
// surface here, so no font has to load first and there is no fixture.
TEST(TerminalLook, EveryDialogIsWritten) {
  HeadlessDriver driver(80, 25);
  SetShellBuild(DosShellBuild);
  std::string folder = RenderFolder("VANTOdos");
  int seen = 0;
  for (const DialogCommand& d : kDialogCommands) {
    driver.Then([d] { PostMessage(Shell().mainWindow, WM_COMMAND, d.command, 0); });
    driver.Then([&, d] {
      ASSERT_NE(TopDialog(), 0) << d.name;
      // Counted only after the assertion, so a dialog that did not open makes the total of 30 fall
      // short.
      ++seen;
      EXPECT_TRUE(pixel::WritePng(CellPicture(driver.Surface()), (folder + "/" + d.name + ".png").c_str()));
    });
    // 27 is the Escape character; it cancels the dialog before the next command is posted.
    driver.Key(27);
  }
  driver.Then([] { PostMessage(Shell().mainWindow, WM_CLOSE, 0, 0); });
  EXPECT_EQ(ShellMain(0, 0, "", SW_SHOWNORMAL), 0);
  EXPECT_EQ(seen, 30);
  for (const DialogCommand& d : kDialogCommands) EXPECT_TRUE(FileHasBytes(folder + "/" + d.name + ".png")) << d.name;
}

}  // namespace
