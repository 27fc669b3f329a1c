// Input from the driver: keys, characters and the mouse turned into messages, the key state,
// and the warning beep.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/core/build.h"
#include "toolkit/core/driver.h"
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/menu.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_internal.h"
#include "toolkit/core/kit_state.h"

namespace {

// Keys go to the focus, or to the active window when nothing has the focus.
HWND InputTarget() {
  HWND f = GetFocus();
  return f != 0 ? f : GetActiveWindow();
}

}  // namespace

Driver* CurrentDriver() { return Kit().attached.driver; }
void AttachDriver(Driver* d) { Kit().attached.driver = d; }

int GetKeyState(int key) {
  if (key < 0 || key > 0xFFFF) return 0;
  return Kit().session.keysDown[static_cast<std::size_t>(key)] ? -128 : 0;
}

void KitKeyDown(WPARAM key) {
  Kit().session.keysDown[key] = true;
  Kit().session.heldKeys.push_back(key);
  HWND target = InputTarget();
  const BuildDescription& b = CurrentBuild();
  UINT message = key == b.keys.f10 ? WM_SYSKEYDOWN : WM_KEYDOWN;
  if (b.asciiKeysAsCharacters && key > 0 && key < 0x100) message = WM_CHAR;
  MSG m{target, message, key, 1, 0, {0, 0}};
  PostInput(m);
}

void KitKeyUp(WPARAM key) {
  Kit().session.keysDown[key] = false;
  std::erase(Kit().session.heldKeys, key);
  HWND target = InputTarget();
  UINT message = key == CurrentBuild().keys.f10 ? WM_SYSKEYUP : WM_KEYUP;
  MSG m{target, message, key, static_cast<LPARAM>(0xC0000001u), 0, {0, 0}};
  PostInput(m);
}

void KitReleaseKeys() {
  std::vector<WPARAM> held = Kit().session.heldKeys;
  for (WPARAM k : held) KitKeyUp(k);
}

void KitChar(int character) {
  // A character message carries a code point of the basic plane; an edit field keeps it as UTF-8.
  if (character < 0 || character > 0xFFFF) return;
  MSG m{InputTarget(), WM_CHAR, static_cast<WPARAM>(character), 1, 0, {0, 0}};
  PostInput(m);
}

void KitAltChar(int character) {
  MSG m{InputTarget(), WM_SYSCHAR, static_cast<WPARAM>(character & 0xFF), static_cast<LPARAM>(0x20000001), 0, {0, 0}};
  PostInput(m);
}

void KitMouse(UINT message, int x, int y) {
  POINT pt{x, y};
  HWND capture = GetCapture();
  HWND target = capture != 0 ? capture : WindowFromPoint(pt);
  Window* w = FindWindowRecord(target);
  MSG m{target, message, 0, 0, 0, pt};
  if (w == nullptr) {
    m.hwnd = 0;
    PostInput(m);  // menu tracking still sees a click beside every window
    return;
  }
  // While a menu is open its tracking sees every move and release, on a menu bar too.
  if (capture == 0 && CurrentMenuTrack().owner != 0 && (message == WM_MOUSEMOVE || message == WM_LBUTTONUP)) {
    PostInput(m);
    return;
  }
  // Disabled windows (an owner under a modal dialog, a disabled control) take no clicks.
  if (capture == 0 && !IsReallyEnabled(*w)) return;
  RECT c = ScreenClientRect(*w);
  if (capture == 0 && !PointInRect(c, x, y)) {
    if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK) return;
    Surface* s = CurrentSurface();
    WPARAM hit = s != nullptr ? s->NonClientHit(target, x, y) : HTNOWHERE;
    m.message = message == WM_LBUTTONDBLCLK ? WM_NCLBUTTONDBLCLK : WM_NCLBUTTONDOWN;
    m.wParam = hit;
    m.lParam = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
  } else {
    m.lParam = MAKELPARAM(static_cast<WORD>(static_cast<std::int16_t>(x - c.left)),
                          static_cast<WORD>(static_cast<std::int16_t>(y - c.top)));
  }
  PostInput(m);
}

void MessageBeep(UINT) {
  ++Kit().session.beeps;
  if (Kit().attached.driver != nullptr) Kit().attached.driver->Beep();
}

int BeepCount() { return Kit().session.beeps; }

