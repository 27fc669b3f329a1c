// Default processing of window messages.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "toolkit/core/build.h"
#include "toolkit/core/driver.h"
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/window_internal.h"

// Gives the standard answer to messages a window procedure passes on, working on the window's
// record. Text and font messages read or change the record, and a change marks the screen dirty.
// Mouse and system-key messages are turned into menu tracking, scroll-bar clicks or system
// commands, while a close request ends in DestroyWindow. Unknown messages, and handles without a
// record, answer 0.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_SETTEXT:
      w->text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
      MarkScreenDirty();
      return TRUE;
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      if (buffer == nullptr || wParam == 0) return 0;
      // One place is kept for the terminator: with wParam 4, "Hello" is copied as "Hel" and 3 is
      // returned. The zero test above keeps wParam - 1 from wrapping round.
      std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1u);
      std::memcpy(buffer, w->text.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_SETFONT:
      w->font = static_cast<HANDLE>(wParam);
      MarkScreenDirty();
      return 0;
    case WM_GETFONT:
      return static_cast<LRESULT>(w->font);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND: {
      // The halves are sign-extended, so 0xFFFF is read as -1 and not 65535.
      POINT at{static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
      Driver* d = CurrentDriver();
      // The driver gets the first say on commands for top-level windows; SC_CLOSE skips it and
      // goes through WM_CLOSE, where the window's procedure can step in.
      if ((wParam & 0xFFF0) != SC_CLOSE && w->parent == 0 && d != nullptr && d->WindowCommand(hwnd, wParam, at)) return 0;
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_RESTORE: OpenIcon(hwnd); break;
        default: break;
      }
      return 0;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
      POINT p{static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
      const bool controlMenu = CurrentBuild().controlMenu && w->parent == 0;
      if (wParam == HTMENU) TrackMenuByMouse(hwnd, p);
      else if (wParam == HTSYSMENU && controlMenu && message == WM_NCLBUTTONDOWN) TrackSystemMenu(hwnd, true);
      else if (wParam == HTSYSMENU) PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
      else if (wParam == HTVSCROLL || wParam == HTHSCROLL)
        ClickWindowScrollBar(hwnd, wParam == HTVSCROLL ? SB_VERT : SB_HORZ, p);
      return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      POINT p{static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
      // The point arrives relative to the client area, but the drag is followed in screen
      // co-ordinates.
      ClientToScreen(hwnd, &p);
      ScrollDragMouse(hwnd, message, p);
      return 0;
    }
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
      // Children hand system keys up until a window without a parent is reached, as the menu is
      // looked for there.
      if (w->parent != 0) return SendMessage(w->parent, message, wParam, lParam);
      if (message == WM_SYSCHAR && wParam == ' ' && CurrentBuild().controlMenu && (w->style & WS_SYSMENU) != 0) {
        TrackSystemMenu(hwnd, false);
        return 0;
      }
      if (w->menu != 0) {
        if (message == WM_SYSKEYDOWN && wParam == CurrentBuild().keys.f10) TrackMenuByKey(hwnd, 0);
        else if (message == WM_SYSCHAR) TrackMenuByKey(hwnd, static_cast<int>(wParam));
      }
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return 0;
  }
}

