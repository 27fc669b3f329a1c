// The kit's window records, shared by the core's own files (not for programs).
#pragma once

#include <string>
#include <vector>

#include "toolkit/core/control_view.h"
#include "toolkit/core/messages.h"
#include "toolkit/core/window_api.h"


struct ScrollBarState {
  int min = 0;
  int max = 0;
  int pos = 0;
};

struct EditState {
  int caret = 0;   // insertion point, in characters
  int scroll = 0;  // first character shown
  int limit = 0;   // 0: the default limit
  bool selectAll = false;
  bool insert = true;
};

struct ItemLinks {
  std::vector<ListLinkSpan> spans;
  int chosen = -1;
};

struct ListState {
  std::vector<std::string> items;
  std::vector<ItemLinks> links;  // one per item, in step with `items`
  int linkHit = -1;              // the cross-reference the last click was on
  bool linkClicked = false;      // the last press followed one: its double click is that press alone
  int selection = -1;
  int top = 0;
};

struct DialogState {
  DLGPROC proc = nullptr;
  int result = 0;
  bool ended = false;
  bool modalRunning = false;
  HWND lastFocus = 0;
};

struct WindowClassRecord {
  bool used = false;
  std::string name;
  WNDCLASS wc{};
  std::string menuName;
  ControlKind kind = ControlKind::Window;
  bool system = false;
};

struct Window {
  HWND handle = 0;
  int classIndex = -1;
  ControlKind kind = ControlKind::Window;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  HWND parent = 0;  // children: the parent window; top-level: 0
  HWND owner = 0;   // top-level windows: the owner window
  WORD id = 0;
  RECT rect{};      // screen co-ordinates of the whole window
  RECT restoreRect{};
  std::string text;
  HMENU menu = 0;
  bool iconic = false;
  bool destroying = false;
  BYTE attribute = 255;  // the window's own colour attribute, 255: the surface's default
  HANDLE font = 0;       // set by WM_SETFONT; 0: the surface's choice
  ScrollBarState vscroll, hscroll, control;
  int check = 0;         // buttons: 0 unchecked, 1 checked
  bool pressed = false;  // push buttons while the mouse is down on them
  bool tracking = false;  // buttons from a press until its release: the mouse is captured
  bool isDialog = false;
  DialogState dialog;
  EditState edit;
  ListState list;
  std::vector<HWND> children;  // creation order, which is the keyboard order of a dialog
};

// Looks up a live window; null for 0, stale or destroyed handles.
Window* FindWindowRecord(HWND hwnd);
const WindowClassRecord* ClassOf(const Window& w);
int FindClassIndex(const char* name);
const WindowClassRecord* ClassAt(int index);
// True when a window of the class exists (the class cannot be unregistered then).
bool ClassInUse(int index);
// Every top-level window, bottom first.
const std::vector<HWND>& TopLevelWindows();
// True when the window and all its ancestors are visible.
bool IsReallyVisible(const Window& w);
// True when the window and its parents are enabled.
bool IsReallyEnabled(const Window& w);
// The client rectangle in screen co-ordinates.
RECT ScreenClientRect(const Window& w);
// The dialog (or top-level window) a window belongs to.
HWND TopLevelOf(HWND hwnd);
// Registers the kit's own control classes once.
void RegisterSystemClasses();
// Control procedures.
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ScrollBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DialogWindowProc(HWND, UINT, WPARAM, LPARAM);
// Sends WM_COMMAND with a notification to the control's parent.
void NotifyParent(HWND control, WORD code);
// Marks the screen as needing a new frame.
void MarkScreenDirty();
// Hot-key letter of a text (lower case), 0 when it marks none.
char HotKeyOf(const std::string& text);
bool PointInRect(const RECT& r, int x, int y);
