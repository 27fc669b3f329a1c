// A test fixture with its own virtual X server and a connection to it.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <string>

#include "tests/x11_support/child_process.h"

namespace x11_support {

// Whether a program is on PATH.
bool OnPath(const std::string& program);
inline bool HaveXvfb() { return OnPath("Xvfb"); }

// Starts Xvfb on a free display of `size_` at `depth_` bits and connects to it; skips the test
// when Xvfb is not installed.
class XvfbFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Key(KeySym sym, bool down);
  void Tap(KeySym sym);
  // Asks window `w` to close as the window manager's close box does.
  void CloseBox(Window w);

  int depth_ = 24;
  std::string size_ = "1024x768";
  // Installed for X errors once connected.
  XErrorHandler errors_ = [](Display*, XErrorEvent*) { return 0; };
  Child server_;
  std::string display_;
  Display* dpy_ = nullptr;
};

}  // namespace x11_support
