/*
 * Drives the demo program as a child process on an X display and checks it from two sides: through
 * the X server, for window properties, geometry and pixels, and through the event lines the demo
 * prints. StartDemo comes first, because it learns the window ids that later steps use, and
 * FocusDialog precedes typed keys so that they reach the dialog. Printed lines are read in
 * sequence, so the order of the checks has to match the order of the input sent. For pixel checks
 * the demo is first run separately to write its screen as a PNG, which then serves as the expected
 * picture. The last test works on such PNG files alone and needs no display.
 */
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/x11_support/child_process.h"
#include "tests/x11_support/xvfb_fixture.h"
#include "toolkit/pixel/png_io.h"

using namespace pixel;

namespace {

using x11_support::Child;
using x11_support::Clock;
using x11_support::kWaitMs;
const std::string kDemo = std::string(VANTO_BINARY_DIR) + "/bin/pixel_demo";

class X11Demo : public x11_support::XvfbFixture {
 protected:
  X11Demo() {
    // Xlib's default error handler prints the error and exits the process. This one records a test
    // failure and returns, so the remaining checks still run. It captures nothing, which lets it
    // convert to a plain function pointer.
    errors_ = [](Display*, XErrorEvent* e) {
      ADD_FAILURE() << "X error " << static_cast<int>(e->error_code) << " on request " << static_cast<int>(e->request_code);
      return 0;
    };
  }

  // Starts the demo and waits until both its windows are on the screen.
  void StartDemo() {
    ASSERT_TRUE(demo_.Start({kDemo}, {"DISPLAY=" + display_}));
    // Looping over pointers lets the parsed id be stored in the member itself. The demo has to
    // report its main window before the dialog, as the first line fills main_ and the second
    // dialog_.
    for (Window* w : {&main_, &dialog_}) {
      const std::string line = demo_.ReadLineStartingWith("window ");
      // The id is the text after the last space, read as hexadecimal: a line ending in " 0x400003"
      // gives 0x400003. Base 16 accepts the number with or without the 0x.
      ASSERT_FALSE(line.empty()) << "the demo did not report its windows";
      *w = static_cast<Window>(std::strtoul(line.substr(line.rfind(' ') + 1).c_str(), nullptr, 16));
    }
    // Both windows share this one deadline, so a slow main window leaves less time for the dialog.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kWaitMs);
    for (Window w : {main_, dialog_}) {
      // Zeroed attributes mean map_state starts as IsUnmapped, so the assertion below fails
      // properly even if no query ever succeeds.
      XWindowAttributes a{};
      while (!(XGetWindowAttributes(dpy_, w, &a) && a.map_state == IsViewable) && Clock::now() < deadline) usleep(10000);
      ASSERT_EQ(a.map_state, IsViewable);
    }
  }

  // Sets the focus from outside and waits for the demo to report it, so keys tapped afterwards go
  // to the dialog. The window must already be viewable, or the server answers XSetInputFocus with
  // a BadMatch error; StartDemo's wait sees to that.
  void FocusDialog() {
    XSetInputFocus(dpy_, dialog_, RevertToParent, CurrentTime);
    XSync(dpy_, False);
    ASSERT_NE(demo_.ReadLineStartingWith("event focusin window=2"), "");
  }

  Child demo_;
  // Server ids, 0 until StartDemo fills them in. The demo's own lines number the same windows 1
  // (main) and 2 (dialog).
  Window main_ = 0, dialog_ = 0;
};

// Reads a text property through the server. The result is empty when the property is absent or has
// a type other than the one asked for.
std::string TextProperty(Display* d, Window w, Atom property, Atom type) {
  Atom actual;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string text;
  // The length is counted in 32-bit units, so 1024 asks for at most 4096 bytes.
  if (XGetWindowProperty(d, w, property, 0, 1024, False, type, &actual, &format, &count, &after, &data) == Success && data) {
    // The count is in items, which equals bytes for properties of 8-bit format such as
    // UTF8_STRING.
    if (actual == type) text.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return text;
}

TEST_F(X11Demo, WindowsCarryTitlesClassOwnerAndFollowResizeFocusAndClose) {
  StartDemo();
  char* name = nullptr;
  ASSERT_TRUE(XFetchName(dpy_, main_, &name));
  EXPECT_STREQ(name, "VANTOwin  ( Windows based HELP for TALVO )");
  // Xlib allocates the returned name and the caller has to free it, likewise the two class hint
  // strings below.
  XFree(name);
  ASSERT_TRUE(XFetchName(dpy_, dialog_, &name));
  EXPECT_STREQ(name, "Sample Settings");
  XFree(name);
  EXPECT_EQ(TextProperty(dpy_, dialog_, XInternAtom(dpy_, "_NET_WM_NAME", False), XInternAtom(dpy_, "UTF8_STRING", False)),
            "Sample Settings");
  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(dpy_, main_, &hint));
  EXPECT_STREQ(hint.res_class, "VANTOwin");
  XFree(hint.res_name);
  XFree(hint.res_class);
  Window owner = 0;
  ASSERT_TRUE(XGetTransientForHint(dpy_, dialog_, &owner));
  EXPECT_EQ(owner, main_);
  // The main window has no owner, so the call reports failure here.
  EXPECT_FALSE(XGetTransientForHint(dpy_, main_, &owner));

  // A new size from outside arrives as a resize of that window.
  XResizeWindow(dpy_, main_, 800, 500);
  XFlush(dpy_);
  EXPECT_EQ(demo_.ReadLineStartingWith("event resize"), "event resize window=1 vk=0x00 ch=0x00 mods=0 x=800 y=500 msgs=5:0x0");
  // Nothing in the demo had the focus before, so a single focusin is expected. Moving on to the
  // main window then gives two lines, the focusout of window 2 ahead of the focusin of window 1.
  XSetInputFocus(dpy_, dialog_, RevertToParent, CurrentTime);
  XSync(dpy_, False);
  EXPECT_EQ(demo_.ReadLineStartingWith("event focus"), "event focusin window=2 vk=0x00 ch=0x00 mods=0 x=0 y=0 msgs=7:0x0");
  XSetInputFocus(dpy_, main_, RevertToParent, CurrentTime);
  XSync(dpy_, False);
  EXPECT_EQ(demo_.ReadLineStartingWith("event focus"), "event focusout window=2 vk=0x00 ch=0x00 mods=0 x=0 y=0 msgs=8:0x0");
  EXPECT_EQ(demo_.ReadLineStartingWith("event focus"), "event focusin window=1 vk=0x00 ch=0x00 mods=0 x=0 y=0 msgs=7:0x0");

  // The close box: WM_DELETE_WINDOW ends the demo cleanly.
  CloseBox(main_);
  EXPECT_EQ(demo_.ReadLineStartingWith("event close"), "event close window=1 vk=0x00 ch=0x00 mods=0 x=0 y=0 msgs=16:0x0");
  // ReadLine takes the very next line, so the demo may print nothing between the close event and
  // its quit line.
  EXPECT_EQ(demo_.ReadLine(), "quit close");
  EXPECT_EQ(demo_.Wait(), 0);
}

TEST_F(X11Demo, KeysArriveAsVirtualKeysWithCharactersAndModifiers) {
  StartDemo();
  FocusDialog();
  Tap(XK_F1);
  // A letter's key code is that of the capital, 0x41, while the character follows the typed case,
  // 0x61. The press therefore carries two messages, 256 for the key and 258 for the character; the
  // release has no character.
  Tap(XK_a);
  // The modifier state includes the key itself on its press and no longer on its release: Alt goes
  // down with mods=4 and comes up with mods=0. While it is held, the messages are 260, 262 and 261
  // in place of 256, 258 and 257.
  Key(XK_Alt_L, true);
  Tap(XK_f);
  Key(XK_Alt_L, false);
  Key(XK_Shift_L, true);
  Tap(XK_Tab);
  Key(XK_Shift_L, false);
  // F10 arrives as message 260 even with no modifier held, unlike F1, which arrives as 256.
  Tap(XK_F10);
  Tap(XK_Return);
  Tap(XK_Down);
  // Escape quits on the press, so the expected lines end without a keyup for it.
  Tap(XK_Escape);
  struct Expected {
    const char* prefix;
  } expected[] = {
      {"event keydown window=2 vk=0x70 ch=0x00 mods=0 x=0 y=0 msgs=256:0x70 keystate=down"},
      {"event keyup window=2 vk=0x70 ch=0x00 mods=0 x=0 y=0 msgs=257:0x70 keystate=up"},
      {"event keydown window=2 vk=0x41 ch=0x61 mods=0 x=0 y=0 msgs=256:0x41,258:0x61"},
      {"event keyup window=2 vk=0x41"},
      {"event keydown window=2 vk=0x12 ch=0x00 mods=4 x=0 y=0 msgs=260:0x12"},
      {"event keydown window=2 vk=0x46 ch=0x66 mods=4 x=0 y=0 msgs=260:0x46,262:0x66"},
      {"event keyup window=2 vk=0x46 ch=0x00 mods=4 x=0 y=0 msgs=261:0x46"},
      {"event keyup window=2 vk=0x12 ch=0x00 mods=0 x=0 y=0 msgs=261:0x12"},
      {"event keydown window=2 vk=0x10 ch=0x00 mods=1 x=0 y=0 msgs=256:0x10 keystate=down"},
      {"event keydown window=2 vk=0x09 ch=0x09 mods=1 x=0 y=0 msgs=256:0x9,258:0x9"},
      {"event keyup window=2 vk=0x09"},
      {"event keyup window=2 vk=0x10 ch=0x00 mods=0"},
      {"event keydown window=2 vk=0x79 ch=0x00 mods=0 x=0 y=0 msgs=260:0x79"},
      {"event keyup window=2 vk=0x79"},
      {"event keydown window=2 vk=0x0D ch=0x0D mods=0 x=0 y=0 msgs=256:0xD,258:0xD"},
      {"event keyup window=2 vk=0x0D"},
      {"event keydown window=2 vk=0x28 ch=0x00"},
      {"event keyup window=2 vk=0x28"},
      {"event keydown window=2 vk=0x1B ch=0x1B mods=0 x=0 y=0 msgs=256:0x1B,258:0x1B"},
      {"quit escape"},
  };
  // Lines are taken one after another with none skipped, so an extra or missing event shifts the
  // rest and fails. Searching backwards from position 0 can match only at the start, which makes
  // this a prefix test and lets entries leave out the tail.
  for (const Expected& x : expected) {
    const std::string line = demo_.ReadLine();
    EXPECT_EQ(line.rfind(x.prefix, 0), 0u) << "expected: " << x.prefix << "\n     got: " << line;
  }
  EXPECT_EQ(demo_.Wait(), 0);
}

TEST_F(X11Demo, QuickSecondClickIsADoubleClickAtWindowCoordinates) {
  StartDemo();
  FocusDialog();
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(dpy_, dialog_, &a));
  // The window position is relative to its parent and is used here as a screen position, which
  // holds for a direct child of the root window.
  XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), a.x + 40, a.y + 50, CurrentTime);
  for (int i = 0; i < 2; ++i) {
    // The last argument is a delay, and CurrentTime is 0, so the clicks follow each other at once
    // and count as a double click.
    XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
  }
  XTestFakeButtonEvent(dpy_, 3, True, CurrentTime);
  XTestFakeButtonEvent(dpy_, 3, False, CurrentTime);
  XFlush(dpy_);
  EXPECT_EQ(demo_.ReadLineStartingWith("event button"), "event buttondown window=2 vk=0x00 ch=0x00 mods=0 x=40 y=50 msgs=513:0x1");
  EXPECT_EQ(demo_.ReadLine(), "event buttonup window=2 vk=0x00 ch=0x00 mods=0 x=40 y=50 msgs=514:0x0");
  // The second press is reported as a double click in place of a buttondown, yet it still has its
  // own buttonup.
  EXPECT_EQ(demo_.ReadLine(), "event doubleclick window=2 vk=0x00 ch=0x00 mods=0 x=40 y=50 msgs=515:0x1");
  EXPECT_EQ(demo_.ReadLine(), "event buttonup window=2 vk=0x00 ch=0x00 mods=0 x=40 y=50 msgs=514:0x0");
  EXPECT_EQ(demo_.ReadLine(), "event buttondown window=2 vk=0x00 ch=0x00 mods=0 x=40 y=50 msgs=516:0x2");
  Tap(XK_Escape);
  // Reading by prefix passes over the lines in between, such as the right button's release.
  EXPECT_NE(demo_.ReadLineStartingWith("quit escape"), "");
  EXPECT_EQ(demo_.Wait(), 0);
}

// Writes the demo's screen with the focus on control `focus` to a PNG in the build folder.
bool RenderDemoPng(const std::string& path, const char* focus) {
  std::vector<std::string> argv = {kDemo, "--png", path};
  // Without a focus argument the option is left out and the demo keeps its initial focus.
  if (focus) argv.insert(argv.end(), {"--focus", focus});
  Child demo;
  return demo.Start(argv, {}) && demo.Wait() == 0;
}

// The pixel value a 24-bit and a 16-bit (5-6-5) true-colour screen stores for a colour.
unsigned long Pixel24(Argb c) { return c & 0xFFFFFF; }
// Keeps the top 5, 6 and 5 bits of red, green and blue and drops alpha. For 0xFF808080 the parts
// are 0x8000, 0x0400 and 0x0010, together 0x8410.
unsigned long Pixel16(Argb c) { return ((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x001F); }

// Pixels of `w` that differ from the part of `expected` under the window (its position on the
// screen), not counting those in `skip` (screen pixels); -1 when the window cannot be read.
int DifferingPixels(Display* d, Window w, const Framebuffer& expected, const RECT& skip = RECT{0, 0, 0, 0},
                    unsigned long (*stored)(Argb) = Pixel24) {
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, w, &a)) return -1;
  // The server's copy of a window is undefined where another window covers it, which is why
  // callers pass the covered area as `skip`.
  XImage* image = XGetImage(d, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (!image) return -1;
  int differ = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const int sx = a.x + x, sy = a.y + y;
      // Right and bottom are exclusive, so the default empty rectangle skips nothing.
      if (sx >= skip.left && sx < skip.right && sy >= skip.top && sy < skip.bottom) continue;
      differ += XGetPixel(image, x, y) != stored(expected.Pixel(sx, sy));
    }
  XDestroyImage(image);
  return differ;
}

// Waits until the window shows exactly what the framebuffer holds there (outside `skip`).
bool ShowsWithin(Display* d, Window w, const Framebuffer& expected, const RECT& skip = RECT{0, 0, 0, 0},
                 unsigned long (*stored)(Argb) = Pixel24) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(kWaitMs);
  while (Clock::now() < deadline) {
    // An unreadable window gives -1, which is no match, so it is tried again until the deadline.
    if (DifferingPixels(d, w, expected, skip, stored) == 0) return true;
    usleep(20000);
  }
  return false;
}

TEST_F(X11Demo, WindowsShowTheirPartOfTheScreenAndTheRepaintAfterTab) {
  const std::string okPath = std::string(VANTO_BINARY_DIR) + "/tests/x11_focus_ok.png";
  const std::string cancelPath = std::string(VANTO_BINARY_DIR) + "/tests/x11_focus_cancel.png";
  ASSERT_TRUE(RenderDemoPng(okPath, nullptr));
  ASSERT_TRUE(RenderDemoPng(cancelPath, "2"));
  Framebuffer focusOk, focusCancel;
  ASSERT_TRUE(ReadPng(okPath.c_str(), focusOk));
  ASSERT_TRUE(ReadPng(cancelPath.c_str(), focusCancel));
  StartDemo();
  EXPECT_TRUE(ShowsWithin(dpy_, dialog_, focusOk)) << DifferingPixels(dpy_, dialog_, focusOk) << " pixels differ";
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(dpy_, dialog_, &a));
  // The dialog covers this part of the main window, so it is left out of the comparison.
  const RECT underDialog{a.x, a.y, a.x + a.width, a.y + a.height};
  EXPECT_TRUE(ShowsWithin(dpy_, main_, focusOk, underDialog)) << DifferingPixels(dpy_, main_, focusOk, underDialog);
  // Proves that the two pictures differ inside the dialog; otherwise the match after Tab would not
  // show that anything was repainted.
  EXPECT_NE(DifferingPixels(dpy_, dialog_, focusCancel), 0);
  FocusDialog();
  Tap(XK_Tab);
  EXPECT_NE(demo_.ReadLineStartingWith("event keydown window=2 vk=0x09"), "");
  // The key line may be printed before the repaint reaches the server, hence the polling.
  EXPECT_TRUE(ShowsWithin(dpy_, dialog_, focusCancel)) << DifferingPixels(dpy_, dialog_, focusCancel) << " pixels differ";
  Tap(XK_Escape);
  EXPECT_NE(demo_.ReadLineStartingWith("quit escape"), "");
  EXPECT_EQ(demo_.Wait(), 0);
}

class X11Demo16 : public X11Demo {
 protected:
  // Set in the constructor because gtest runs it before SetUp.
  X11Demo16() { depth_ = 16; }
};

TEST_F(X11Demo16, SixteenBitScreenGetsTheColoursPacked) {
  const std::string path = std::string(VANTO_BINARY_DIR) + "/tests/x11_depth16.png";
  ASSERT_TRUE(RenderDemoPng(path, nullptr));
  Framebuffer screen;
  ASSERT_TRUE(ReadPng(path.c_str(), screen));
  StartDemo();
  EXPECT_EQ(DefaultDepth(dpy_, DefaultScreen(dpy_)), 16);
  // The PNG holds unpacked colours, so the expected pixels are packed to 5-6-5 before they are
  // compared.
  EXPECT_TRUE(ShowsWithin(dpy_, dialog_, screen, RECT{0, 0, 0, 0}, Pixel16))
      << DifferingPixels(dpy_, dialog_, screen, RECT{0, 0, 0, 0}, Pixel16) << " pixels differ";
  FocusDialog();
  Tap(XK_Escape);
  EXPECT_NE(demo_.ReadLineStartingWith("quit escape"), "");
  EXPECT_EQ(demo_.Wait(), 0);
}

// The sample screen as PNG files in the build folder, for a look by eye; checked for the
// colours the look promises.
TEST(PixelDemo, WritesTheSampleScreenAsPng) {
  struct Case {
    const char* file;
    const char* focus;
  } cases[] = {{"pixel_demo.png", nullptr}, {"pixel_demo_edit.png", "110"}};
  for (const Case& c : cases) {
    const std::string path = std::string(VANTO_BINARY_DIR) + "/" + c.file;
    std::vector<std::string> argv = {kDemo, "--png", path};
    if (c.focus) argv.insert(argv.end(), {"--focus", c.focus});
    Child demo;
    ASSERT_TRUE(demo.Start(argv, {}));
    ASSERT_EQ(demo.Wait(), 0);
    Framebuffer fb;
    ASSERT_TRUE(ReadPng(path.c_str(), fb));
    EXPECT_EQ(fb.width(), 720);
    EXPECT_EQ(fb.height(), 440);
    EXPECT_EQ(fb.Pixel(fb.width() - 20, fb.height() - 20), 0xFF808080u);  // main window client area
    int navy = 0;
    // Counts navy pixels along one row across the picture; more than 200 of its 720 must be navy.
    for (int x = 0; x < fb.width(); ++x) navy += fb.Pixel(x, 80) == 0xFF000080u;
    EXPECT_GT(navy, 200);  // the active caption of the dialog
  }
  Child bad;
  // A path that cannot be written has to end in exit status 1.
  ASSERT_TRUE(bad.Start({kDemo, "--png", "/nonexistent-dir/demo.png"}, {}));
  EXPECT_EQ(bad.Wait(), 1);
}

}  // namespace
