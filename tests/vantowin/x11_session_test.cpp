// VANTOwin on a virtual X server: the About box at start, the main window, a dialog from the menu,
// keys, the close box, and the exit status.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <dirent.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <cstring>
#include <string>
#include <vector>

#include "tests/x11_support/child_process.h"
#include "tests/vantowin/vantowin_program.h"
#include "tests/x11_support/xvfb_fixture.h"

namespace {

using x11_support::Child;
using x11_support::Clock;
using x11_support::Errors;
using x11_support::kWaitMs;
using vantowin_test::kAboutTitle;
using vantowin_test::kMainTitle;
using vantowin_test::kProgram;

// The processes whose parent is `parent` and that have ended without being reaped.
int Zombies(pid_t parent) {
  int count = 0;
  DIR* proc = opendir("/proc");
  // Without a readable /proc the count is 0, the same answer as when no child is waiting to be
  // reaped.
  if (proc == nullptr) return 0;
  while (dirent* e = readdir(proc)) {
    std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
    std::string line;
    // Entries of /proc that are not processes, and processes that end while the directory is being
    // read, have no stat line to give and are passed over.
    if (!std::getline(stat, line)) continue;
    // The program name stands in parentheses and may itself hold spaces or a ')', so the fields
    // are counted from the last one: "412 (a) b) Z 400 ..." leaves "Z 400 ...", read as state Z
    // and parent 400.
    std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    long ppid = 0;
    rest >> state >> ppid;
    if (ppid == parent && state == 'Z') ++count;
  }
  closedir(proc);
  return count;
}

// A file that does not exist yet reads as an empty string, which lets a test poll for a log before
// the program that writes it has started.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// A window of the program may go between listing the windows and asking about one, so X errors
// are let pass.
class VantowinOnX : public x11_support::XvfbFixture {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it; the test then stops at
  // its own check of the first Await.
  void StartProgram() { ASSERT_TRUE(program_.Start({kProgram}, {"DISPLAY=" + display_}, Errors::Merged)); }

  // The viewable top-level window with this title (or, with `prefix`, a title beginning so).
  Window Find(const char* title, bool prefix = false) {
    Window root = DefaultRootWindow(dpy_), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    // Only the direct children of the root are searched, not the windows inside them.
    if (!XQueryTree(dpy_, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
      char* name = nullptr;
      XWindowAttributes a{};
      if (XFetchName(dpy_, children[i], &name) && name != nullptr) {
        bool match = prefix ? std::strncmp(name, title, std::strlen(title)) == 0 : std::strcmp(name, title) == 0;
        // A window that exists but is not mapped does not count, so a result of 0 means "not on
        // the screen" and not "never created".
        if (match && XGetWindowAttributes(dpy_, children[i], &a) && a.map_state == IsViewable)
          found = children[i];
        XFree(name);
      }
    }
    if (children) XFree(children);
    return found;
  }
  // Waits for the window to be on the screen (or, with `shown` false, to leave it).
  Window Await(const char* title, bool shown = true, bool prefix = false) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kWaitMs);
    for (;;) {
      XSync(dpy_, False);
      Window w = Find(title, prefix);
      // On a timeout the last result is returned as it is: 0 for a window that never came, or the
      // window itself for one that never left. Callers therefore compare with 0 in both cases.
      if ((w != 0) == shown || Clock::now() > deadline) return w;
      usleep(10000);
    }
  }
  // Key events go to the window with the focus, so this comes before the taps meant for a window.
  // The window must already be viewable, or the server refuses the request; hence the Await before
  // it. XSync makes sure the focus has moved before the next key is sent.
  void FocusOn(Window w) {
    XSetInputFocus(dpy_, w, RevertToParent, CurrentTime);
    XSync(dpy_, False);
  }
  Child program_;
};

TEST_F(VantowinOnX, AboutThenADialogFromTheMenuThenTheCloseBox) {
  StartProgram();
  Window about = Await(kAboutTitle);
  ASSERT_NE(about, 0) << "the About box did not appear";
  EXPECT_EQ(Find(kMainTitle), 0u) << "the main window shows only after the About box";
  Window owner = 0;
  // The hint is read while the About box still exists. It can be compared only later, once the
  // main window is shown and Find can tell which window it is.
  ASSERT_TRUE(XGetTransientForHint(dpy_, about, &owner));
  FocusOn(about);
  Tap(XK_Return);
  Window main = Await(kMainTitle);
  ASSERT_NE(main, 0) << "OK in the About box shows the main window";
  EXPECT_EQ(owner, main) << "the About box is transient for the main window";
  EXPECT_EQ(Await(kAboutTitle, false), 0u);

  // Alt+P opens "&Parsing", C chooses "&C++...".
  FocusOn(main);
  Key(XK_Alt_L, true);
  Tap(XK_p);
  // Alt is let go before the item's letter, so that C reaches the open menu as a plain key.
  Key(XK_Alt_L, false);
  Tap(XK_c);
  Window cpp = Await("C++");
  ASSERT_NE(cpp, 0) << "the C++ dialog did not open";
  ASSERT_TRUE(XGetTransientForHint(dpy_, cpp, &owner));
  EXPECT_EQ(owner, main);
  FocusOn(cpp);
  Tap(XK_Down);
  Tap(XK_Tab);
  Tap(XK_Escape);
  EXPECT_EQ(Await("C++", false), 0u) << "Escape cancels the dialog";

  // F1 on the highlighted "&C++..." shows its help in the help window instead of the dialog.
  FocusOn(main);
  Key(XK_Alt_L, true);
  Tap(XK_p);
  Key(XK_Alt_L, false);
  Tap(XK_F1);
  // The title goes on with the topic after this beginning, hence the search by prefix; the topic
  // itself is checked below.
  Window help = Await("Help - VANTOwin.hlp", true, true);
  ASSERT_NE(help, 0) << "F1 in the menu opened no help window";
  char* name = nullptr;
  ASSERT_TRUE(XFetchName(dpy_, help, &name));
  EXPECT_NE(std::strstr(name, "C++"), nullptr) << name;
  XFree(name);
  EXPECT_EQ(Find("C++"), 0u) << "the C++ dialog does not open";
  CloseBox(help);
  EXPECT_EQ(Await("Help - VANTOwin.hlp", false, true), 0u);

  // The close box of a dialog is its Cancel; the main window's ends the program.
  FocusOn(main);
  Key(XK_Alt_L, true);
  Tap(XK_m);
  Key(XK_Alt_L, false);
  Tap(XK_b);
  Window beeps = Await("Completion Beeps");
  ASSERT_NE(beeps, 0);
  CloseBox(beeps);
  EXPECT_EQ(Await("Completion Beeps", false), 0u);
  CloseBox(main);
  EXPECT_EQ(program_.Wait(), 0);
}

TEST_F(VantowinOnX, EscapeOrTheCloseBoxInTheAboutBoxEndsWithZeroWithoutTheMainWindow) {
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Escape");
    // Each pass needs a new process, since the one before has ended; a local Child keeps the two
    // runs apart.
    Child program;
    ASSERT_TRUE(program.Start({kProgram}, {"DISPLAY=" + display_}, Errors::Merged));
    Window about = Await(kAboutTitle);
    ASSERT_NE(about, 0);
    EXPECT_EQ(Find(kMainTitle), 0u) << "the main window waits for the About box";
    FocusOn(about);
    if (closeBox) CloseBox(about);
    else Tap(XK_Escape);
    EXPECT_EQ(program.Wait(), 0);
  }
}

TEST_F(VantowinOnX, AClickOnOkInTheAboutBoxShowsTheMainWindow) {
  StartProgram();
  Window about = Await(kAboutTitle);
  ASSERT_NE(about, 0);
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(dpy_, about, &a));
  int rootX = 0, rootY = 0;
  Window child = 0;
  // The fake pointer moves in root coordinates, while the attributes give a position relative to
  // the parent window.
  XTranslateCoordinates(dpy_, about, DefaultRootWindow(dpy_), 0, 0, &rootX, &rootY, &child);
  // OK sits at 9,55 (40 x 16) of the 164 x 88 template: about a fifth across, three quarters down
  // the client area below the caption.
  const int frame = 5, caption = 20;
  // 29 and 63 are the middle of OK in template units: 9 + 40 / 2 and 55 + 16 / 2. In a window of
  // 338 x 206 the client area is 328 x 176, so the click lands at 5 + 58 = 63 across and 25 + 126
  // = 151 down. Multiplying before dividing keeps the integer division from losing the fraction.
  const int x = rootX + frame + (a.width - 2 * frame) * 29 / 164;
  const int y = rootY + frame + caption + (a.height - 2 * frame - caption) * 63 / 88;
  XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), x, y, CurrentTime);
  XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
  XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
  XFlush(dpy_);
  Window main = Await(kMainTitle);
  ASSERT_NE(main, 0) << "the click did not reach OK";
  CloseBox(main);
  EXPECT_EQ(program_.Wait(), 0);
}

TEST_F(VantowinOnX, TheMaximiseBoxFillsTheScreenAndAClickThereGivesTheSizeBack) {
  StartProgram();
  Window about = Await(kAboutTitle);
  ASSERT_NE(about, 0);
  FocusOn(about);
  Tap(XK_Return);
  Window main = Await(kMainTitle);
  ASSERT_NE(main, 0);
  const int screenW = DisplayWidth(dpy_, DefaultScreen(dpy_)), screenH = DisplayHeight(dpy_, DefaultScreen(dpy_));
  auto size = [&] {
    XWindowAttributes a{};
    XGetWindowAttributes(dpy_, main, &a);
    return std::make_pair(a.width, a.height);
  };
  // Waits until the window has (or, with `same` false, no longer has) the size `want`.
  auto awaitSize = [&](std::pair<int, int> want, bool same) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kWaitMs);
    while ((size() == want) != same && Clock::now() < deadline) {
      XSync(dpy_, False);
      usleep(10000);
    }
    // The size is returned even after a timeout, so a failed comparison prints what the window
    // really measured.
    return size();
  };
  // The maximise box is the last square of the caption bar, at its right end.
  auto clickMaximiseBox = [&] {
    int left = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates(dpy_, main, DefaultRootWindow(dpy_), 0, 0, &left, &top, &child);
    // The place is worked out from the present size at each click, because the box moves with the
    // right edge: a window at 0,0 that is 1280 wide is clicked at 1266,14.
    const int x = left + size().first - 14, y = top + 14;
    XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), x, y, CurrentTime);
    XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
    XFlush(dpy_);
  };
  const std::pair<int, int> normal = size();
  // If the window were as wide as the screen from the start, the first click could not be seen to
  // widen it.
  ASSERT_LT(normal.first, screenW);
  clickMaximiseBox();
  // The second click must wait for the full size, or it would aim at where the box was before.
  EXPECT_EQ(awaitSize(std::make_pair(screenW, screenH), true), std::make_pair(screenW, screenH));
  clickMaximiseBox();
  EXPECT_EQ(awaitSize(normal, true), normal);
  CloseBox(main);
  EXPECT_EQ(program_.Wait(), 0);
}

TEST_F(VantowinOnX, RunShowsTheToolInAWindowOfItsOwnReapsItAndLeavesTheRunFiles) {
  char scratch[] = "/tmp/vantowin-run-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so the template has to be a writable array.
  ASSERT_NE(mkdtemp(scratch), nullptr);
  const std::string dir = scratch, log = dir + "/talvo.log";
  // The tool_double directory leads PATH, so a TALVO there is found before an installed one; the
  // test's own PATH follows, or nothing if it is unset.
  ASSERT_TRUE(program_.Start({kProgram}, {"DISPLAY=" + display_, "TALVO_STANDIN_LOG=" + log, "PATH=" + std::string(VANTO_BINARY_DIR) + "/tests/tool_double:" + (std::getenv("PATH") ? std::getenv("PATH") : "")}, Errors::Merged, dir));
  Window about = Await(kAboutTitle);
  ASSERT_NE(about, 0);
  FocusOn(about);
  Tap(XK_Return);
  Window main = Await(kMainTitle);
  ASSERT_NE(main, 0);
  FocusOn(main);
  Key(XK_Alt_L, true);
  Tap(XK_f);
  Key(XK_Alt_L, false);
  Tap(XK_r);
  Window run = Await("Run TALVO program");
  ASSERT_NE(run, 0);
  FocusOn(run);
  Tap(XK_Return);
  EXPECT_EQ(Await("Run TALVO program", false), 0u);
  // The log is filled by another process after the dialog has closed, so it is polled until "--"
  // appears. On a timeout the check below fails and prints what was logged.
  const auto deadline = Clock::now() + std::chrono::milliseconds(kWaitMs);
  while (ReadFile(log).find("--") == std::string::npos && Clock::now() < deadline) usleep(10000);
  const std::string logged = ReadFile(log);
  // rfind from position 0 can match only at the start, so this asks whether the log begins with
  // the tool's name and its one argument.
  EXPECT_EQ(logged.rfind("TALVO\n@" + dir + "/$VANTO1$.tmp\n", 0), 0u) << logged;
  struct stat info;
  EXPECT_EQ(stat((dir + "/$VANTO1$.tmp").c_str(), &info), 0) << "the run files stay for the tool";
  EXPECT_NE(Await("Run: TALVO @", true, true), 0u) << "the output window";
  // The tool's end and its reaping come at their own pace, so this wait has a full time limit of
  // its own.
  const auto reaped = Clock::now() + std::chrono::milliseconds(kWaitMs);
  while (Zombies(program_.Pid()) != 0 && Clock::now() < reaped) usleep(10000);
  EXPECT_EQ(Zombies(program_.Pid()), 0);
  // The front end goes on at once.
  FocusOn(main);
  Key(XK_Alt_L, true);
  Tap(XK_p);
  Key(XK_Alt_L, false);
  Tap(XK_c);
  Window cpp = Await("C++");
  EXPECT_NE(cpp, 0u);
  FocusOn(cpp);
  Tap(XK_Escape);
  CloseBox(main);
  EXPECT_EQ(program_.Wait(), 0);
  // rmdir removes only an empty directory, so the files go first, and only after the program has
  // ended. Unlinking one that was never written does no harm.
  for (const char* f : {"/talvo.log", "/$VANTO1$.tmp", "/$VANTO2$.tmp"}) unlink((dir + f).c_str());
  rmdir(dir.c_str());
}

// A plain TEST without the fixture, so no virtual server is started for it. The two runs tell a
// display that is not named from one that cannot be reached: the messages differ, the exit status
// is 1 for both.
TEST(VantowinWithoutX, SaysSoAndEndsWithOne) {
  Child program;
  ASSERT_TRUE(program.Start({kProgram}, {}, Errors::Merged));
  EXPECT_NE(program.ReadLine().find("DISPLAY"), std::string::npos);
  EXPECT_EQ(program.Wait(), 1);
  Child unreachable;
  ASSERT_TRUE(unreachable.Start({kProgram}, {"DISPLAY=:4711"}, Errors::Merged));
  EXPECT_NE(unreachable.ReadLine().find("cannot open the X display"), std::string::npos);
  EXPECT_EQ(unreachable.Wait(), 1);
}

}  // namespace
