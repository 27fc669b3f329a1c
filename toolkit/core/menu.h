// Menus: bars and pop-ups from resources or built at run time, check marks, greying, tracking.
#pragma once

#include "toolkit/core/types.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_MOUSESELECT = 0x8000;
// The check flag is the build's own (CurrentBuild().mfChecked): CheckMenuItem, GetMenuState and
// AppendMenu use it; resources carry MENU_CHECKED, which the kit maps onto it.

// Menu handles come from a range above every command number, so a WPARAM never mixes them up.
constexpr HMENU kFirstMenuHandle = 0xC000;

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, const char* text);
HMENU LoadMenu(HINSTANCE instance, const char* name);
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
void DrawMenuBar(HWND hwnd);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);  // (UINT)-1 for a pop-up
int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);  // (UINT)-1 when there is no such item
// Returns the previous check state as the build's flag (or 0), (UINT)-1 when there is no such item.
UINT CheckMenuItem(HMENU menu, UINT item, UINT flags);
// Returns the previous MF_GRAYED / MF_DISABLED state, (UINT)-1 when there is no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
BOOL IsMenu(HMENU menu);

// What a surface needs to paint open menus.
struct MenuTrackView {
  HWND owner = 0;      // 0: no menu is being tracked
  HMENU bar = 0;
  int barItem = -1;    // highlighted title of the bar
  int depth = 0;       // open pop-ups, 0 to 2
  HMENU popup[2] = {0, 0};
  int item[2] = {-1, -1};  // highlighted item of each open pop-up, -1 none
  RECT rect[2] = {};       // each open pop-up, frame included, screen co-ordinates
};
// The menu being tracked now (owner 0 when none).
const MenuTrackView& CurrentMenuTrack();
// Layout shared by painting and mouse hits, in screen co-ordinates.
RECT MenuBarItemRect(HWND hwnd, int position);
RECT MenuPopupItemRect(const RECT& popupRect, int position);
