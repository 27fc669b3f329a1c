// Windows, classes, messages, focus, painting and scroll bars: the kit's Windows 3.0 operations.
#pragma once

#include "toolkit/core/messages.h"
#include "toolkit/core/styles.h"
#include "toolkit/core/types.h"

// Registration needs a window procedure and a non-empty class name. Both strings are copied into
// the class record, so the caller's text need not outlive the call.
struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  const char* lpszMenuName;
  const char* lpszClassName;
};

struct PAINTSTRUCT {
  HANDLE hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
};

// Classes.
BOOL RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(const char* className, HINSTANCE instance);
// The two strings returned in wc point into the kit's class table and are not the caller's to
// free. Copy them before registering or unregistering classes, which can move or clear that
// storage.
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* wc);

// Windows.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int show);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL OpenIcon(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT relation);
int GetDlgCtrlID(HWND hwnd);
DWORD GetWindowStyle(HWND hwnd);
void SetWindowStyle(HWND hwnd, DWORD style);
int GetClassName(HWND hwnd, char* buffer, int size);
// Screen co-ordinates, frame included, for children too.
BOOL GetWindowRect(HWND hwnd, RECT* rect);
// Left and top are 0, so right and bottom are the size. A frame larger than the window gives an
// empty area, not a negative one.
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// A child's x and y are relative to its parent's client area, a top-level window's to the screen.
// Children move along and keep their size. WM_MOVE is sent on every call, WM_SIZE only when the
// size differs; repaint has no effect.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL BringWindowToTop(HWND hwnd);
// Picks the topmost visible window at a screen point, then descends through its visible children,
// last one first. Group boxes are passed over so that controls inside them can be hit. Disabled
// windows are returned as well; 0 means no window is there.
HWND WindowFromPoint(POINT screenPoint);
HWND GetActiveWindow();
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
BOOL SetWindowText(HWND hwnd, const char* text);
int GetWindowText(HWND hwnd, char* buffer, int size);
int GetWindowTextLength(HWND hwnd);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Painting.
HANDLE BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
void UpdateWindow(HWND hwnd);

// Messages.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove);
void PostQuitMessage(int exitCode);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

// Keyboard state: negative while the key is down.
int GetKeyState(int key);

// Scroll bars of a window (SB_HORZ, SB_VERT) or of a scroll-bar control (SB_CTL).
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);

// The message-filter hook.
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);
HOOKPROC SetWindowsHook(int hook, HOOKPROC proc);
BOOL UnhookWindowsHook(int hook, HOOKPROC proc);
LRESULT DefHookProc(int code, WPARAM wParam, LPARAM lParam, HOOKPROC* nextHook);

// Sound.
void MessageBeep(UINT type);

// Brushes and icons.
using COLORREF = DWORD;
// Red is the low byte: RGB(0x11, 0x22, 0x33) is 0x00332211.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
// Stock fonts for WM_SETFONT: a fixed-pitch font lines columns up.
constexpr int ANSI_FIXED_FONT = 11;
constexpr int SYSTEM_FIXED_FONT = 16;
// Computes the handle without allocating: ANSI_FIXED_FONT gives 0xF00B. Window handles end at
// 0xBFFF, so the two ranges do not meet.
constexpr HANDLE GetStockObject(int object) { return static_cast<HANDLE>(0xF000 + object); }
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreatePatternBrush(HANDLE bitmap);
BOOL DeleteObject(HANDLE object);
BOOL GetBrushColor(HBRUSH brush, COLORREF* color);
HICON LoadIcon(HINSTANCE instance, const char* name);
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
