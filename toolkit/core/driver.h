// What a driver (terminal, X11, headless script) gives the core, and how it feeds input in.
#pragma once

#include "toolkit/core/types.h"

class Driver {
 public:
  virtual ~Driver() = default;
  // Blocks until it has fed at least one input through the Kit* functions below. False: no
  // input will ever come; the kit then posts a quit so every modal loop unwinds.
  virtual bool WaitForInput() = 0;
  // Shows the surface's finished frame.
  virtual void Present() = 0;
  // Sounds the warning beep.
  virtual void Beep() = 0;
  // Carries out a window command of a top-level window's control menu or caption (SC_MOVE,
  // SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE; `at` the screen point it was chosen at) where
  // the driver has a window manager to do it; false leaves it to the kit.
  virtual bool WindowCommand(HWND, WPARAM, POINT) { return false; }
  // Calls `ready(context)` from WaitForInput whenever descriptor `fd` can be read (or, with fd
  // -1, about every tenth of a second) until it returns false; the call counts as input. False
  // when the driver cannot watch descriptors.
  using WatchProc = bool (*)(void* context);
  virtual bool Watch(int /*fd*/, WatchProc /*ready*/, void* /*context*/) { return false; }
};

Driver* CurrentDriver();
void AttachDriver(Driver* driver);

// Input entries (kit key codes of the current build; positions in screen units).
void KitKeyDown(WPARAM key);
void KitKeyUp(WPARAM key);
void KitChar(int character);
void KitAltChar(int character);
void KitMouse(UINT message, int x, int y);
// The screen changed size: the surface is resized, top-level windows get WM_SIZE, dialogs re-centre.
void KitResize(int width, int height);
// Keys reported down that have not been released yet are released.
void KitReleaseKeys();
// Returns the kit to its starting state: every window destroyed, queue, quit, focus, capture,
// key states and hooks cleared (tests start each case from it).
void KitReset();
