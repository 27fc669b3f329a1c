#include "dialogs/center_dialog.h"

#include "dialogs/dialog_host.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_api.h"

namespace dialogs {

void CenterDialog(HWND dialog, int offset) {
  const DialogHost& host = CurrentDialogHost();
  const HWND mainWindow = host.mainWindow != nullptr ? host.mainWindow() : 0;
  RECT outer{};
  RECT client{};
  if (!GetWindowRect(dialog, &outer) || !GetClientRect(mainWindow, &client)) return;
  int width = outer.right - outer.left;
  int height = outer.bottom - outer.top;
  POINT centre{client.right / 2, client.bottom / 2};
  ClientToScreen(mainWindow, &centre);
  int left = centre.x - width / 2;
  int top = centre.y - height / 2;
  if (offset != 0) top += offset;
  // A dialog that would run past the bottom of the screen is lifted until it fits (on a 25-row
  // screen some dialogs are 25 rows high and would lose their lower edge).
  if (const Surface* screen = CurrentSurface(); screen != nullptr && top + height > screen->Height()) {
    top = screen->Height() - height;
    if (top < 0) top = 0;
  }
  MoveWindow(dialog, left, top, width, height, FALSE);
}

}  // namespace dialogs
