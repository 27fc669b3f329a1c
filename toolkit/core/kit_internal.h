// Cross-file entries of the core that programs do not call.
#pragma once

#include <string>
#include <vector>

#include "toolkit/core/messages.h"

// Gets the next message; `idle` runs each time the queue is empty, before waiting for input.
BOOL GetMessageIdle(MSG* msg, void (*idle)(void*), void* context);
// How many times a message loop has waited for input: what was read from the system before
// the last wait may be stale, what was read since is not.
unsigned long InputWaits();
// Replaces a list box's items at once (no selection, scrolled to the top).
void SetListBoxItems(HWND list, std::vector<std::string> items);
// Paints a new frame when anything changed, and presents it.
void ComposeScreen();
// Widens the controls of a dialog made from a template whose texts do not fit (dialog_fit.cpp).
void FitControlsToTheirTexts(HWND dlg);
// Queues an input message as it is (its point included).
void PostInput(const MSG& m);
// The window that has the mouse captured, 0 when none.
HWND GetCapture();
// Focus bookkeeping when a window goes away, is hidden or disabled.
void FocusLost(HWND hwnd);
// Menu tracking started from the keyboard (F10: key 0, Alt+letter: the letter) or by a click.
void TrackMenuByKey(HWND owner, int letter);
void TrackMenuByMouse(HWND owner, POINT screenPoint);
// Opens a top-level window's control menu below its control-menu box and tracks it; a chosen
// item is posted as WM_SYSCOMMAND. `doubleClickCloses`: a second click on the box closes.
void TrackSystemMenu(HWND owner, bool doubleClickCloses);
// The message-filter hook, called by a dialog's own modal loop; true when it swallowed the message.
bool CallMessageFilter(int code, MSG* msg);
// Count of beeps so far (every MessageBeep).
int BeepCount();
// Clicks a button as the mouse or the space bar would.
constexpr UINT BM_KITCLICK = 0x00F5;
// Scroll-bar hits in a window's own bars.
void ClickWindowScrollBar(HWND hwnd, int bar, POINT screenPoint);
// Mouse moves and the release while a thumb is dragged; false when no drag of this window runs.
bool ScrollDragMouse(HWND hwnd, UINT message, POINT screenPoint);
