/*
 * Drives the kit in tests without a real window, by replaying scripted input and reading back the
 * painted cells. The input methods only append steps to script_; nothing runs until WaitForInput
 * takes the front step, called either by a waiting modal loop or by RunUntilIdle. Posted messages
 * are dispatched before the next step is taken, so each step meets a settled kit. The screen
 * readers call UpdateWindow first and then read surface_, so they see the current frame.
 */
#include "toolkit/testing/headless.h"

#include <cstddef>
#include <gtest/gtest.h>

#include "toolkit/core/build.h"
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/window_api.h"

HeadlessDriver::HeadlessDriver(int width, int height) : surface_(width, height) {
  KitReset();
  SetBuild(TextKitBuild);
  AttachSurface(&surface_);
  AttachDriver(this);
}

HeadlessDriver::HeadlessDriver(::Surface* other, const BuildDescription& build) : surface_(1, 1), other_(other) {
  KitReset();
  SetBuild(build);
  AttachSurface(other_);
  AttachDriver(this);
}

HeadlessDriver::~HeadlessDriver() {
  // Reset first, while driver and surface are still attached, then detach both so that the kit
  // keeps no pointer to this object.
  KitReset();
  AttachDriver(nullptr);
  AttachSurface(nullptr);
}

HeadlessDriver& HeadlessDriver::Key(WPARAM key) {
  return Input([key] { KitKeyDown(key); });
}

HeadlessDriver& HeadlessDriver::Chord(WPARAM modifier, WPARAM key) {
  return Input([modifier, key] {
    KitKeyDown(modifier);
    KitKeyDown(key);
  });
}

HeadlessDriver& HeadlessDriver::Type(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    // A character whose own code, taken as an unshifted key, gives that same character goes as a
    // key; others go as a bare character message. A "\r\n" pair presses Return twice.
    if (c == '\n' || c == '\r') Key(VK_RETURN);
    else if (CurrentBuild().charOfKey(c, false) == c) Key(c);
    else Char(c);
  }
  return *this;
}

HeadlessDriver& HeadlessDriver::Char(int character) {
  return Input([character] { KitChar(character); });
}

HeadlessDriver& HeadlessDriver::Alt(char letter) {
  return Input([letter] { KitAltChar(letter); });
}

HeadlessDriver& HeadlessDriver::Click(int x, int y) {
  return Input([x, y] {
    KitMouse(WM_LBUTTONDOWN, x, y);
    KitMouse(WM_LBUTTONUP, x, y);
  });
}

HeadlessDriver& HeadlessDriver::DoubleClick(int x, int y) {
  return Input([x, y] {
    KitMouse(WM_LBUTTONDOWN, x, y);
    KitMouse(WM_LBUTTONUP, x, y);
    KitMouse(WM_LBUTTONDBLCLK, x, y);
    KitMouse(WM_LBUTTONUP, x, y);
  });
}

HeadlessDriver& HeadlessDriver::Drag(int fromX, int fromY, int toX, int toY) {
  // Three inputs, so the press is handled (and the mouse captured) before the move arrives.
  Input([=] { KitMouse(WM_LBUTTONDOWN, fromX, fromY); });
  Input([=] { KitMouse(WM_MOUSEMOVE, toX, toY); });
  return Input([=] { KitMouse(WM_LBUTTONUP, toX, toY); });
}

HeadlessDriver& HeadlessDriver::Resize(int width, int height) {
  return Input([width, height] { KitResize(width, height); });
}

HeadlessDriver& HeadlessDriver::Then(std::function<void()> action) {
  // The action may post nothing, so a null message follows it; otherwise the loop that asked for
  // input would have nothing to fetch.
  script_.push_back({[action = std::move(action)] {
                       action();
                       PostMessage(0, WM_NULL, 0, 0);  // wakes the waiting loop
                     },
                     false});
  return *this;
}

bool HeadlessDriver::WaitForInput() {
  if (script_.empty()) {
    KitReleaseKeys();
    ++starved_;
    if (failOnStarve_) ADD_FAILURE() << "a modal loop is waiting for input but the script is empty";
    return false;
  }
  // Taken off the script before it runs, because the step may add steps or open a modal loop that
  // calls back in here for the next one.
  Step next = std::move(script_.front());
  script_.pop_front();
  if (next.input) KitReleaseKeys();
  next.run();
  return true;
}

void HeadlessDriver::RunUntilIdle() {
  MSG m;
  for (;;) {
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
      // A quit is dropped here, so the rest of the queue and script still run.
      if (m.message == WM_QUIT) continue;
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
    if (script_.empty()) break;
    WaitForInput();
  }
  UpdateWindow(0);
}

std::vector<std::string> HeadlessDriver::Screen() {
  UpdateWindow(0);
  std::vector<std::string> rows;
  for (int y = 0; y < surface_.Height(); ++y) rows.push_back(surface_.RowText(y));
  return rows;
}

std::string HeadlessDriver::Row(int y) {
  UpdateWindow(0);
  return surface_.RowText(y);
}

std::string HeadlessDriver::Attributes(int y) {
  UpdateWindow(0);
  return surface_.RowAttributes(y);
}

POINT HeadlessDriver::Find(const std::string& text) {
  UpdateWindow(0);
  for (int y = 0; y < surface_.Height(); ++y) {
    // Rows hold UTF-8; count cells up to the byte offset.
    std::string row = surface_.RowText(y);
    std::size_t at = row.find(text);
    if (at == std::string::npos) continue;
    // Continuation bytes (10xxxxxx) are not counted: after two box characters of three bytes each,
    // a match at byte 6 is at cell 2.
    int x = 0;
    for (std::size_t i = 0; i < at; ++i)
      if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++x;
    return {x, y};
  }
  return {-1, -1};
}

void HeadlessDriver::Present() {
  // With another surface attached, surface_ is not what the kit paints on, so its damage says
  // nothing about the frame.
  if (other_ != nullptr) return;
  int changed = 0;
  for (int y = 0; y < surface_.Height(); ++y)
    for (int x = 0; x < surface_.Width(); ++x) changed += surface_.Damaged(x, y) ? 1 : 0;
  // A frame that changed no cell leaves no entry in damage_.
  if (changed > 0) damage_.push_back(changed);
  surface_.Presented();
}

int HeadlessDriver::Beeps() const { return BeepCount(); }
