// VANTOwin under a real window manager (openbox, icewm) on a virtual X server: its windows keep
// the kit's look as their only title bar, dialogs follow the main window, boxes stay on top of
// the windows they block, and the window manager is told what each window is.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/x11_support/child_process.h"
#include "tests/vantowin/vantowin_program.h"
#include "tests/x11_support/xvfb_fixture.h"
#include "toolkit/pixel/png_io.h"

namespace {

using x11_support::Child;
using x11_support::Clock;
using x11_support::Errors;
using x11_support::kWaitMs;
using vantowin_test::kAboutTitle;
using vantowin_test::kMainTitle;
using vantowin_test::kProgram;

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
  int CentreX() const { return x + width / 2; }
  int CentreY() const { return y + height / 2; }
};

std::vector<unsigned long> Cardinals(Display* d, Window w, const char* property, Atom type = XA_CARDINAL) {
  Atom actual;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 1 << 16, False, type, &actual, &format, &count,
                         &after, &data) == Success && data) {
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    // Format 32 comes as longs; only their low 32 bits are the value.
    if (format == 32)
      for (unsigned long i = 0; i < count; ++i) values.push_back(longs[i] & 0xFFFFFFFFul);
    XFree(data);
  }
  return values;
}

// The program under the window manager named by the test's parameter.
class UnderWindowManager : public x11_support::XvfbFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    size_ = "1280x1024";
    if (!x11_support::OnPath(GetParam())) GTEST_SKIP() << GetParam() << " is not installed";
    x11_support::XvfbFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    char dir[] = "/tmp/vanto-wm-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    directory_ = dir;
    // Managers that start side by side can wait on each other for good: one starts at a time.
    const int lock = open("/tmp/vanto-window-manager.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666);
    if (lock >= 0) flock(lock, LOCK_EX);
    ManagerReady();
    if (lock >= 0) close(lock);
  }
  void ManagerReady() {
    ASSERT_TRUE(manager_.Start({"sh", "-c", std::string("exec ") + GetParam() + " >/dev/null 2>&1"}, {"DISPLAY=" + display_},
                               Errors::Quiet, directory_));
    const auto deadline = Clock::now() + std::chrono::milliseconds(kWaitMs);
    while (Cardinals(dpy_, DefaultRootWindow(dpy_), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty() &&
           Clock::now() < deadline)
      usleep(20000);
    ASSERT_FALSE(Cardinals(dpy_, DefaultRootWindow(dpy_), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty())
        << GetParam() << " did not start";
    // The manager is ready once it has framed a window of ours. One that is still starting may
    // lose the request to map it, so it is asked again until it is framed.
    Window probe = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 10, 10, 0, 0, 0);
    auto framed = [&] {
      Window root = 0, parent = 0, *children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(dpy_, probe, &root, &parent, &children, &count)) return false;
      if (children) XFree(children);
      return parent != root;
    };
    for (int attempt = 0; attempt < 30 && !framed(); ++attempt) {
      XUnmapWindow(dpy_, probe);
      XMapWindow(dpy_, probe);
      XSync(dpy_, False);
      for (int i = 0; i < 25 && !framed(); ++i) usleep(20000);
    }
    ASSERT_TRUE(framed()) << GetParam() << " manages no window";
    XDestroyWindow(dpy_, probe);
    XSync(dpy_, False);
    ASSERT_TRUE(program_.Start({kProgram}, {"DISPLAY=" + display_}, Errors::Merged, directory_));
  }
  void TearDown() override {
    x11_support::XvfbFixture::TearDown();
    if (!directory_.empty()) std::system(("rm -rf " + directory_).c_str());
  }

  // The viewable client window with this title anywhere under the root (window managers put
  // clients into frames of their own).
  Window Find(const char* title, Window under = 0) {
    if (under == 0) under = DefaultRootWindow(dpy_);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(dpy_, under, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
      char* name = nullptr;
      XWindowAttributes a{};
      if (XFetchName(dpy_, children[i], &name) && name != nullptr) {
        if (std::strcmp(name, title) == 0 && XGetWindowAttributes(dpy_, children[i], &a) && a.map_state == IsViewable)
          found = children[i];
        XFree(name);
      }
      if (found == 0) found = Find(title, children[i]);
    }
    if (children) XFree(children);
    return found;
  }
  Window Await(const char* title, bool shown = true) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kWaitMs);
    for (;;) {
      XSync(dpy_, False);
      Window w = Find(title);
      if ((w != 0) == shown || Clock::now() > deadline) return w;
      usleep(10000);
    }
  }
  Geometry Where(Window w) {
    XWindowAttributes a{};
    XGetWindowAttributes(dpy_, w, &a);
    Geometry g;
    Window child = 0;
    XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), 0, 0, &g.x, &g.y, &child);
    g.width = a.width, g.height = a.height;
    return g;
  }
  // Waits until `done` holds, giving the program and the window manager time.
  template <typename F>
  bool Eventually(F done, int patience = 1) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kWaitMs * patience);
    while (!done() && Clock::now() < deadline) {
      XSync(dpy_, False);
      usleep(20000);
    }
    return done();
  }
  void Click(int x, int y) {
    XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), x, y, CurrentTime);
    XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
    XFlush(dpy_);
  }
  Window Focused() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy_, &focus, &revert);
    return focus;
  }
  // Past the About box, to the main window.
  Window MainWindow() {
    Window about = Await(kAboutTitle);
    if (about == 0) return 0;
    // A window manager that is still starting may take a key for itself: the key is tapped
    // again until the main window shows.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kWaitMs);
    while (Clock::now() < deadline) {
      XSetInputFocus(dpy_, about, RevertToParent, CurrentTime);
      XSync(dpy_, False);
      if (Focused() == about) Tap(XK_Return);
      for (int i = 0; i < 20; ++i) {
        if (Window main = Find(kMainTitle)) return main;
        usleep(25000);
        XSync(dpy_, False);
      }
    }
    return 0;
  }
  void Menu(KeySym title, KeySym item) {
    Key(XK_Alt_L, true);
    Tap(title);
    Key(XK_Alt_L, false);
    Tap(item);
  }

  Child manager_, program_;
  std::string directory_;
};

TEST_P(UnderWindowManager, TheKitCaptionIsTheOnlyTitleBarAndMovesTheWindow) {
  Window main = MainWindow();
  ASSERT_NE(main, 0);
  const std::vector<unsigned long> motif = Cardinals(dpy_, main, "_MOTIF_WM_HINTS", XInternAtom(dpy_, "_MOTIF_WM_HINTS", False));
  ASSERT_GE(motif.size(), 3u);
  EXPECT_EQ(motif[0] & 2, 2u) << "the decorations field is given";
  EXPECT_EQ(motif[2], 0u) << "no decorations";
  // Dragging the caption moves the window by as much as the pointer moved.
  const Geometry before = Where(main);
  XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), before.CentreX(), before.y + 12, CurrentTime);
  XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
  XFlush(dpy_);
  usleep(200000);
  for (int step = 1; step <= 10; ++step) {
    XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), before.CentreX() - 10 * step, before.y + 12 + 5 * step, CurrentTime);
    XFlush(dpy_);
    usleep(20000);
  }
  XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
  XFlush(dpy_);
  EXPECT_TRUE(Eventually([&] { return Where(main).x == before.x - 100 && Where(main).y == before.y + 50; }))
      << "from " << before.x << "," << before.y << " to " << Where(main).x << "," << Where(main).y;
  CloseBox(main);
  EXPECT_EQ(program_.Wait(), 0);
}

TEST_P(UnderWindowManager, ADialogOpensOverTheMainWindowWhereverItWasMoved) {
  Window main = MainWindow();
  ASSERT_NE(main, 0);
  XMoveWindow(dpy_, main, 40, 30);
  XFlush(dpy_);
  ASSERT_TRUE(Eventually([&] { return Where(main).x == 40 && Where(main).y == 30; }));
  usleep(200000);
  ASSERT_TRUE(Eventually([&] {
    XSetInputFocus(dpy_, main, RevertToParent, CurrentTime);
    XSync(dpy_, False);
    return Focused() == main;
  }));
  Menu(XK_p, XK_c);
  Window cpp = Await("C++");
  ASSERT_NE(cpp, 0);
  const Geometry m = Where(main), d = Where(cpp);
  EXPECT_NEAR(d.CentreX(), m.CentreX(), 4);
  EXPECT_NEAR(d.CentreY(), m.CentreY(), m.height / 4) << "over the main window's client area";
  Window owner = 0;
  ASSERT_TRUE(XGetTransientForHint(dpy_, cpp, &owner));
  EXPECT_EQ(owner, main);
  EXPECT_EQ(Cardinals(dpy_, cpp, "_NET_WM_WINDOW_TYPE", XA_ATOM),
            std::vector<unsigned long>{XInternAtom(dpy_, "_NET_WM_WINDOW_TYPE_DIALOG", False)});
  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(dpy_, cpp, &hints, &supplied));
  EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
  EXPECT_EQ(hints.min_width, hints.max_width);
  EXPECT_EQ(hints.min_width, d.width) << "a dialog has a fixed size";

  // A click on the blocked main window brings the dialog back to the front with the focus.
  XSetInputFocus(dpy_, main, RevertToParent, CurrentTime);
  XRaiseWindow(dpy_, main);
  XSync(dpy_, False);
  Click(m.x + 30, m.y + m.height - 30);
  EXPECT_TRUE(Eventually([&] { return Focused() == cpp; })) << "the dialog has the focus again";
  Tap(XK_Escape);
  EXPECT_EQ(Await("C++", false), 0u);
  CloseBox(main);
  EXPECT_EQ(program_.Wait(), 0);
}

TEST_P(UnderWindowManager, TheWindowManagerKnowsTheProgram) {
  Window about = Await(kAboutTitle);
  ASSERT_NE(about, 0);
  const int screenW = DisplayWidth(dpy_, DefaultScreen(dpy_)), screenH = DisplayHeight(dpy_, DefaultScreen(dpy_));
  const Geometry a = Where(about);
  EXPECT_NEAR(a.CentreX(), screenW / 2, 4) << "the About box is centred on the screen at start";
  EXPECT_NEAR(a.CentreY(), screenH / 2, screenH / 8);
  Window main = MainWindow();
  ASSERT_NE(main, 0);
  const Geometry m = Where(main);
  EXPECT_NEAR(m.CentreX(), screenW / 2, 4) << "the main window is centred";
  EXPECT_NEAR(m.CentreY(), screenH / 2, 4);
  EXPECT_LT(m.width, screenW);
  EXPECT_GE(m.width, 640);
  EXPECT_EQ(Cardinals(dpy_, main, "_NET_WM_PID"), std::vector<unsigned long>{static_cast<unsigned long>(program_.Pid())});
  XTextProperty machine{};
  ASSERT_TRUE(XGetWMClientMachine(dpy_, main, &machine));
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(machine.value), machine.nitems), host);
  XFree(machine.value);
  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(dpy_, main, &hints, &supplied));
  ASSERT_TRUE(hints.flags & PMinSize);
  EXPECT_FALSE(hints.flags & PMaxSize);
  EXPECT_GT(hints.min_width, 300) << "room for the whole menu bar";

  // The icon: the picture of the PNG files the desktop entry installs, every size of it.
  std::vector<unsigned long> expected;
  for (int size : {16, 32, 48}) {
    pixel::Framebuffer png;
    ASSERT_TRUE(pixel::ReadPng((std::string(VANTO_SOURCE_DIR) + "/shell/icons/vanto-" + std::to_string(size) + ".png").c_str(), png));
    ASSERT_EQ(png.width(), size);
    expected.push_back(static_cast<unsigned long>(size));
    expected.push_back(static_cast<unsigned long>(size));
    for (int i = 0; i < size * size; ++i) expected.push_back(png.data()[i]);
  }
  EXPECT_TRUE(Cardinals(dpy_, main, "_NET_WM_ICON") == expected) << "_NET_WM_ICON is the icon files' picture";
  XWMHints* wm = XGetWMHints(dpy_, main);
  ASSERT_NE(wm, nullptr);
  EXPECT_TRUE(wm->flags & IconPixmapHint);
  EXPECT_TRUE(wm->flags & IconMaskHint);
  XFree(wm);

  // The help window belongs to the main window and opens over it.
  ASSERT_TRUE(Eventually([&] {
    XSetInputFocus(dpy_, main, RevertToParent, CurrentTime);
    XSync(dpy_, False);
    return Focused() == main;
  }));
  Menu(XK_h, XK_k);
  Window help = Await("Help - VANTOwin.hlp - Keys");
  ASSERT_NE(help, 0u);
  Window owner = 0;
  ASSERT_TRUE(XGetTransientForHint(dpy_, help, &owner));
  EXPECT_EQ(owner, main);
  const Geometry h = Where(help);
  EXPECT_TRUE(h.CentreX() > m.x && h.CentreX() < m.x + m.width && h.CentreY() > m.y && h.CentreY() < m.y + m.height);
  CloseBox(main);
  EXPECT_EQ(program_.Wait(), 0);
}

TEST_P(UnderWindowManager, AltPressedAndReleasedAloneActivatesTheMenuBar) {
  Window main = MainWindow();
  ASSERT_NE(main, 0);
  ASSERT_TRUE(Eventually([&] {
    XSetInputFocus(dpy_, main, RevertToParent, CurrentTime);
    XSync(dpy_, False);
    return Focused() == main;
  }));
  Tap(XK_Alt_L);
  Tap(XK_p);  // "&Parsing" on the active bar
  Tap(XK_c);  // "&C++..."
  Window cpp = Await("C++");
  ASSERT_NE(cpp, 0u);
  // A key that arrives before the window manager has given the dialog the focus goes to the
  // main window, which the dialog blocks: the test waits for the focus as a user's eye would.
  ASSERT_TRUE(Eventually([&] { return Focused() == cpp; }));
  Tap(XK_Escape);
  EXPECT_EQ(Await("C++", false), 0u);
  CloseBox(main);
  EXPECT_EQ(program_.Wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, UnderWindowManager, ::testing::Values("openbox", "icewm"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
