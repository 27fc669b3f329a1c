/*
 * Gives each test an X server of its own and sends it input as a user would. SetUp starts Xvfb,
 * learns its display number from the child's output and connects; the other methods need that
 * connection. TearDown closes the connection, and the server itself is killed when server_ is
 * destroyed with the fixture.
 */
#include "tests/x11_support/xvfb_fixture.h"

#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace x11_support {

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  // After the last entry start becomes size() + 1, which ends the loop: "/a:/b" is looked at from
  // 0 and from 3, then start is 6.
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

void XvfbFixture::SetUp() {
  if (!HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
  // Xvfb picks a free display itself and writes its number on standard output; servers started
  // side by side by parallel tests take turns, as each takes the first display it finds free.
  const int lock = open("/tmp/vanto-pixel-xvfb.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666);
  // A flock belongs to the open file, which a forked child shares. O_CLOEXEC closes it at the
  // exec; otherwise Xvfb would hold the lock as long as it runs.
  if (lock >= 0) flock(lock, LOCK_EX);
  const std::string screen = size_ + "x" + std::to_string(depth_);
  ASSERT_TRUE(server_.Start({"Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"}, {}, Errors::Quiet));
  const std::string number = server_.ReadLine();
  // The number has been read, so the display is taken and the next server may look for one.
  if (lock >= 0) close(lock);
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";
  display_ = ":" + number;
  dpy_ = XOpenDisplay(display_.c_str());
  ASSERT_NE(dpy_, nullptr);
  // The handler applies to the whole process, not to this connection.
  XSetErrorHandler(errors_);
  int event, error, major, minor;
  ASSERT_TRUE(XTestQueryExtension(dpy_, &event, &error, &major, &minor));
}

void XvfbFixture::TearDown() {
  // TearDown also runs after a skipped or failed SetUp, when there may be no connection.
  if (dpy_) XCloseDisplay(dpy_);
}

void XvfbFixture::Key(KeySym sym, bool down) {
  XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, sym), down, CurrentTime);
  // Xlib buffers requests, so without the flush the key could stay unsent.
  XFlush(dpy_);
}

void XvfbFixture::Tap(KeySym sym) {
  Key(sym, true);
  Key(sym, false);
}

void XvfbFixture::CloseBox(Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy_, w, False, NoEventMask, &e);
  XFlush(dpy_);
}

}  // namespace x11_support
