/*
 * Connects a terminal screen to the kit in both directions. WaitForInput blocks for an event,
 * deals with suspension and a too small screen itself, and passes the rest to Feed, which
 * translates it into kit calls. Present copies the text surface into grid_ and hands that to the
 * screen. The screen and surface are held by reference, so both must outlive the driver.
 */
#include "toolkit/text/terminal_driver.h"

#include <algorithm>

#include "toolkit/core/messages.h"
#include "toolkit/text/text_surface.h"

namespace text {
namespace {

constexpr int kMinCols = 80;
constexpr int kMinRows = 25;
constexpr int kWheelLines = 3;

}  // namespace

TerminalDriver::TerminalDriver(TerminalScreen& screen, TextSurface& surface) : screen_(screen), surface_(surface) {
  surface_.SetAsciiFrames(!screen_.Utf8());
  surface_.SetMonochrome(screen_.Caps().monochrome());
  AttachDriver(this);
}

TerminalDriver::~TerminalDriver() {
  // Another driver may have been attached since; that one must stay.
  if (CurrentDriver() == this) AttachDriver(nullptr);
}

void TerminalDriver::Feed(const TermEvent& e) {
  switch (e.kind) {
    case TermEventKind::Key:
      // Alt with a key that has no letter falls through and is sent as the plain key.
      if ((e.mods & kModAlt) && AltKeyLetter(e.code)) KitAltChar(AltKeyLetter(e.code));
      else KitKeyDown(static_cast<WPARAM>(e.code));
      break;
    case TermEventKind::Char:
      if (e.mods & kModAlt) {
        if (e.code < 0x80) KitAltChar(static_cast<int>(e.code));
      } else if (e.code < 0x80) {
        KitKeyDown(static_cast<WPARAM>(e.code));  // the kit posts it as a character, as on DOS
      } else if (e.code < 0x100) {
        // Codes from 0x100 up are dropped.
        KitChar(static_cast<int>(e.code));  // the kit's characters are eight-bit
      }
      break;
    case TermEventKind::Mouse: {
      UINT message = 0;
      if (e.action == MouseAction::WheelUp || e.action == MouseAction::WheelDown) {
        // The wheel becomes arrow keys, so it acts on whatever takes the keys, not on what lies
        // under the pointer.
        for (int i = 0; i < kWheelLines; ++i) KitKeyDown(e.action == MouseAction::WheelUp ? kitkey::Up : kitkey::Down);
        break;
      }
      if (e.button == 0) {
        message = e.action == MouseAction::Press     ? (e.doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN)
                  : e.action == MouseAction::Release ? WM_LBUTTONUP
                                                     : WM_MOUSEMOVE;
      } else if (e.button == 2 && e.action != MouseAction::Drag) {
        message = e.action == MouseAction::Press ? WM_RBUTTONDOWN : WM_RBUTTONUP;
      }
      if (message != 0) KitMouse(message, e.x, e.y);
      break;
    }
    case TermEventKind::Resize:
      // The kit is not told of a size below the minimum: a 60 by 30 terminal is reported as 80 by
      // 30.
      KitResize(std::max(e.x, kMinCols), std::max(e.y, kMinRows));
      break;
  }
}

bool TerminalDriver::WaitForInput() {
  for (;;) {
    TermEvent e;
    if (screen_.WaitEvent(e, -1)) {
      // While the screen shows only the request to grow, keys and clicks would act unseen.
      if (e.kind == TermEventKind::Char && e.code == 26 && e.mods == kModCtrl) {  // Ctrl+Z
        // Tested before the size check, so suspending works on a too small screen as well; the key
        // does not reach the kit.
        screen_.Suspend();
        continue;
      }
      if (screen_.TooSmall() && e.kind != TermEventKind::Resize) {
        screen_.Beep();
        continue;
      }
      KitReleaseKeys();  // a terminal reports no releases: a key is down until the next input
      Feed(e);
      return true;
    }
    // A wait that ends without an event is repeated unless the terminal is closed; false then
    // tells the caller that no input was delivered.
    if (screen_.Closed()) return false;
  }
}

void TerminalDriver::Present() {
  CopyCells(surface_, grid_);
  // A negative CaretX means that no caret is shown.
  screen_.SetCaret(surface_.CaretX() >= 0, surface_.CaretX(), surface_.CaretY());
  screen_.Present(grid_);
  surface_.Presented();
}

void TerminalDriver::Beep() { screen_.Beep(); }

}  // namespace text
