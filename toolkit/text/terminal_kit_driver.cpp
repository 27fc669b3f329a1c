/*
 * Connects the kit to a terminal screen in both directions. WaitForInput blocks until the screen
 * yields one event, which Feed turns into a key, character, mouse or resize call on the kit.
 * Present goes the other way, copying the surface's cells into a grid that the screen then draws.
 * The screen and surface are held by reference, so both must outlive the driver.
 */
#include "toolkit/text/terminal_kit_driver.h"

#include "toolkit/core/build.h"
#include "toolkit/core/messages.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_api.h"
#include "toolkit/text/terminal_input.h"
#include "toolkit/text/terminal_screen.h"
#include "toolkit/text/text_surface.h"

namespace {

constexpr int kWheelLines = 3;

// Returns 0 for events the kit gets no message for, such as a middle-button press, and Feed then
// drops them. A drag becomes a move whichever button is held.
UINT MouseMessage(const TermEvent& event) {
  const bool left = event.button == 0;
  switch (event.action) {
    case MouseAction::Press:
      if (left) return event.doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
      return event.button == 2 ? WM_RBUTTONDOWN : 0;
    case MouseAction::Release:
      if (left) return WM_LBUTTONUP;
      return event.button == 2 ? WM_RBUTTONUP : 0;
    case MouseAction::Drag:
      return WM_MOUSEMOVE;
    default:
      return 0;
  }
}

// Scrolls the window under the pointer, not the focused one; one wheel step posts three line
// scrolls.
void Wheel(const TermEvent& event) {
  const HWND target = WindowFromPoint(POINT{event.x, event.y});
  if (target == 0) return;
  const WPARAM direction = event.action == MouseAction::WheelUp ? SB_LINEUP : SB_LINEDOWN;
  for (int i = 0; i < kWheelLines; ++i) PostMessage(target, WM_VSCROLL, direction, 0);
}

}  // namespace

TerminalKitDriver::TerminalKitDriver(TerminalScreen& screen, TextSurface& surface)
    : screen_(screen), surface_(surface) {
  surface_.SetAsciiFrames(!screen_.Utf8());
  surface_.SetMonochrome(screen_.Caps().monochrome());
  if (screen_.Cols() > 0 && screen_.Rows() > 0) surface_.Resize(screen_.Cols(), screen_.Rows());
  AttachSurface(&surface_);
  AttachDriver(this);
}

TerminalKitDriver::~TerminalKitDriver() {
  // Detaches only what is still its own, so a driver or surface attached later stays in place.
  if (CurrentDriver() == this) AttachDriver(nullptr);
  if (CurrentSurface() == &surface_) AttachSurface(nullptr);
}

bool TerminalKitDriver::WaitForInput() {
  KitReleaseKeys();
  TermEvent event;
  for (;;) {
    if (screen_.WaitEvent(event, -1)) {
      Feed(event);
      return true;
    }
    if (screen_.Closed()) return false;
  }
}

void TerminalKitDriver::Feed(const TermEvent& event) {
  switch (event.kind) {
    case TermEventKind::Key:
      if ((event.mods & kModAlt) != 0) {
        // Alt+F arrives as 0x2100 and goes on as the letter f; a code that is no letter or digit,
        // such as F1 with Alt, yields 0 and falls through to a plain key-down.
        if (const char letter = AltKeyLetter(event.code)) {
          KitAltChar(letter);
          return;
        }
      }
      KitKeyDown(static_cast<WPARAM>(event.code));
      return;
    case TermEventKind::Char:
      // A key-down is used only when the current build maps that key back to the same character;
      // otherwise the character is passed directly, so it isn't changed or lost.
      if (CurrentBuild().charOfKey(static_cast<WPARAM>(event.code), false) == static_cast<int>(event.code)) {
        KitKeyDown(static_cast<WPARAM>(event.code));
      } else {
        KitChar(static_cast<int>(event.code));
      }
      return;
    case TermEventKind::Mouse:
      if (event.action == MouseAction::WheelUp || event.action == MouseAction::WheelDown) {
        Wheel(event);
      } else if (const UINT message = MouseMessage(event)) {
        KitMouse(message, event.x, event.y);
      }
      return;
    case TermEventKind::Resize:
      KitResize(event.x, event.y);
      return;
  }
}

void TerminalKitDriver::Present() {
  const int width = surface_.Width();
  const int height = surface_.Height();
  if (grid_.Cols() != width || grid_.Rows() != height) grid_.Resize(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Cell& cell = surface_.At(x, y);
      grid_.At(x, y) = TermCell{cell.ch, cell.attribute};
    }
  }
  // Must come before the screen's Present, which draws with the caret stored here; a negative
  // column hides it.
  screen_.SetCaret(surface_.CaretX() >= 0, surface_.CaretX(), surface_.CaretY());
  screen_.Present(grid_);
  surface_.Presented();
}

void TerminalKitDriver::Beep() { screen_.Beep(); }
