// The viewer window: its creation, menu, buttons, scroll bars, commands and window procedure.
#include <cstdint>
#include <cstring>

#include "helpview/topics.h"
#include "helpview/viewer.h"
#include "helpview/viewer_internal.h"
#include "helpview/viewer_moves.h"
#include "helpview/viewer_state.h"
#include "helpview/viewer_view.h"
#include "toolkit/core/build.h"
#include "toolkit/core/cell_api.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/menu.h"
#include "toolkit/core/message_box.h"
#include "toolkit/core/window_api.h"

namespace helpview {
namespace {

// Columns and widths count character cells. No row is kept, because every button is put on the row
// given by the client area's bottom edge, both at creation and after each resize.
struct ViewerButton {
  const char* text;
  WORD command;
  int column;
  int width;
};

constexpr ViewerButton kButtons[] = {
    {"~Next", IDB_HELP_NEXT, 2, 8},
    {"~Prev", IDB_HELP_PREV, 12, 8},
    {"~Back", IDB_HELP_BACK, 22, 8},
    {"ESC=CANCEL", IDB_HELP_CANCEL, 42, 12},
};

// The text kit's style words of the viewer (lasting and dialog form) and of its buttons.
constexpr DWORD kViewerStyle = 0x19361E00;
constexpr DWORD kViewerDialogStyle = 0x19361C00;
constexpr DWORD kButtonStyle = 0x19000200;

// Works out how far the text can move sideways, then puts the buttons back under the client area.
// With textWidth 80, clientWidth 68 and charWidth 1 the largest offset is 12; a window wider than
// the text gives a negative result, which becomes 0.
void Resize(HWND hwnd) {
  ViewerState& v = Viewer();
  RECT client{};
  GetClientRect(hwnd, &client);
  v.clientWidth = client.right - client.left;
  int largest = (v.textWidth - v.clientWidth) / (v.charWidth > 0 ? v.charWidth : 1);
  v.largestOffset = largest > 0 ? largest : 0;
  // Widening the window can shrink the range below the current offset, so the offset is pulled
  // back before the scroll bar is given its position.
  if (v.horizontalOffset > v.largestOffset) v.horizontalOffset = v.largestOffset;
  SetScrollRange(hwnd, SB_HORZ, 0, v.largestOffset, FALSE);
  SetScrollPos(hwnd, SB_HORZ, v.horizontalOffset, TRUE);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  for (HWND child = GetWindow(hwnd, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
    // The kit's scroll bars are children of this window too; moving them along with the buttons
    // would misplace them.
    if (IsScrollBarWindow(child)) continue;
    RECT r{};
    GetWindowRect(child, &r);
    // GetWindowRect answers in screen coordinates while MoveWindow wants the parent's, hence the
    // subtraction of the client origin. Column and size stay as they were; only the row follows
    // the new height.
    MoveWindow(child, r.left - origin.x, client.bottom, r.right - r.left, r.bottom - r.top, TRUE);
  }
}

// The thumb of the vertical bar dragged to a scroll position (the kit turns the row into it).
void DragThumb(int position) {
  ViewerState& v = Viewer();
  if (v.currentTopic == 0) return;
  int minimum = 0, maximum = 0;
  GetScrollRange(v.window, SB_VERT, &minimum, &maximum);
  int value = position < minimum ? minimum : (position > maximum ? maximum : position);
  SetScrollPos(v.window, SB_VERT, value, FALSE);
  // The top line and topic are noted before the cursor moves, so they describe the view as it was
  // before the drag.
  v.notedTop = v.topLine;
  v.notedTopic = v.currentTopic;
  v.cursorLine = value < 1 ? 1 : (value > v.lineCount ? v.lineCount : value);
  RepaintView(false);
}

// Arrow and page clicks are passed on as the current build's key codes, so the bar and the
// keyboard share one movement routine. Only the dragged thumb needs its own path.
void VerticalScroll(WPARAM code, LPARAM lParam) {
  const BuildKeys& k = CurrentBuild().keys;
  switch (code) {
    case SB_LINEUP: HandleViewerKey(k.up); break;
    case SB_LINEDOWN: HandleViewerKey(k.down); break;
    case SB_PAGEUP: HandleViewerKey(k.pageUp); break;
    case SB_PAGEDOWN: HandleViewerKey(k.pageDown); break;
    case SB_THUMBTRACK: DragThumb(static_cast<std::int16_t>(LOWORD(lParam))); break;
    default: break;
  }
}

void HorizontalScroll(WPARAM code, LPARAM lParam) {
  ViewerState& v = Viewer();
  switch (code) {
    case SB_LINEUP: MoveSideways(-1); break;
    case SB_LINEDOWN: MoveSideways(1); break;
    case SB_PAGEUP: MoveSideways(-8); break;
    case SB_PAGEDOWN: MoveSideways(8); break;
    case SB_THUMBPOSITION:
    // The thumb reports an absolute position, while MoveSideways takes a difference: position 12
    // at offset 5 moves by 7.
    case SB_THUMBTRACK: MoveSideways(static_cast<std::int16_t>(LOWORD(lParam)) - v.horizontalOffset); break;
    default: break;
  }
}

// A command from the menu, a button or a key; true when it showed a Next or Prev topic.
bool Command(HWND hwnd, WORD command) {
  ViewerState& v = Viewer();
  switch (command) {
    case IDM_HELP_OPEN: {
      char path[kTextBufferSize] = {};
      if (OpenFileDialog(hwnd, "*.hlp", path, sizeof path) != 0) OpenViewerFile(path);
      return false;
    }
    case IDM_HELP_CLOSE:
      if (v.helpFile != 0) CloseViewerFile();
      EnableMenuItem(GetMenu(hwnd), IDM_HELP_SEARCH, MF_BYCOMMAND | MF_GRAYED);
      MessageBox(0, "The help file is closed.", "Rovevavi", MB_OK);
      return false;
    case IDM_HELP_SEARCH:
      // A lookup needs an open file and a search dialog ended with OK; cancelling leaves the shown
      // topic alone.
      if (v.helpFile != 0 && RunSearchDialog(hwnd) == IDOK) LookupViewerName();
      return false;
    case IDB_HELP_NEXT:
    case IDB_HELP_PREV: {
      // The reference stays 0 when no topic is shown. Then, as when there is no neighbour or it
      // can't be displayed, focus just goes back from the button to the viewer.
      TopicRef r = 0;
      if (v.currentTopic != 0) r = command == IDB_HELP_NEXT ? NextTopic(v.currentTopic) : PrevTopic(v.currentTopic);
      if (r != 0 && DisplayTopic(hwnd, r) != 0) return true;
      SetFocus(hwnd);
      return false;
    }
    case IDB_HELP_BACK:
      // Back and Cancel are sent as characters, so a button does exactly what Backspace or Escape
      // does through HandleViewerKey.
      SendMessage(hwnd, WM_CHAR, VK_BACK, 0);
      SetFocus(hwnd);
      return false;
    case IDB_HELP_CANCEL:
      SendMessage(hwnd, WM_CHAR, VK_ESCAPE, 0);
      SetFocus(hwnd);
      return false;
    case IDM_HELP_EXIT:
      // A modal dialog has to leave through EndDialog, which ends its message loop and supplies
      // the result; the lasting window is simply destroyed.
      if (v.modal) EndDialog(hwnd, 1);
      else DestroyWindow(hwnd);
      return false;
    default: return false;
  }
}

// A key-down the kit also turns into a character is handled as that character.
bool ComesAsCharacter(WPARAM key) {
  // WM_KEYDOWN leaves these keys to the WM_CHAR that follows. Handling both messages would run the
  // same key twice.
  if (key == VK_RETURN || key == VK_ESCAPE || key == VK_BACK || key == VK_TAB) return true;
  const BuildDescription& b = CurrentBuild();
  // GetKeyState sets the high bit of its result for a held key, which makes it negative. A build
  // without a shift key code counts as unshifted.
  bool shift = b.keys.shift != 0 && GetKeyState(static_cast<int>(b.keys.shift)) < 0;
  return b.charOfKey(key, shift) != 0;
}

}  // namespace

// Builds either the dialog or the lasting window, then its buttons and menu. Returns 0 when the
// asking window doesn't exist or the creation fails, so the caller has to test the handle.
HWND CreateViewerWindow(HWND asking, bool dialogForm) {
  ViewerState& v = Viewer();
  if (!IsWindow(asking)) return 0;
  HWND hwnd = dialogForm ? CreateDialogWindowOfClass("Help", asking, 3, 1, 22, 70, "Help", 255, kViewerDialogStyle,
                                                     nullptr, 0)
                         : CreateWindow("Help", "Help", kViewerStyle, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, asking, 0, 0,
                                        nullptr);
  if (hwnd == 0) return 0;
  RECT client{};
  GetClientRect(hwnd, &client);
  // Each button's command is passed as its child identifier, which is what comes back in
  // WM_COMMAND for Command to switch on.
  for (const ViewerButton& b : kButtons)
    CreateWindow("PushButton", b.text, kButtonStyle, b.column, client.bottom, b.width, 1, hwnd,
                 b.command, 0, nullptr);
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, IDM_HELP_OPEN, "~Open help file...");
  // Search starts grayed without an open file, matching the graying done when a file is closed.
  AppendMenu(popup, MF_STRING | (v.helpFile == 0 ? MF_GRAYED : MF_ENABLED), IDM_HELP_SEARCH, "~Search for topic...");
  AppendMenu(popup, MF_STRING, IDM_HELP_CLOSE, "~Close help file");
  AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenu(popup, MF_STRING, IDM_HELP_EXIT, "E~xit");
  HMENU bar = CreateMenu();
  AppendMenu(bar, MF_POPUP, popup, "~File");
  SetMenu(hwnd, bar);
  SetScrollRange(hwnd, SB_VERT, 0, 0, FALSE);
  return hwnd;
}

// Turns window messages into calls on the shared viewer state. Most handled messages answer 1 in
// the modal form, where a dialog reports them as dealt with, and 0 in the lasting form.
LRESULT HelpViewerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ViewerState& v = Viewer();
  LRESULT handled = v.modal ? 1 : 0;
  switch (message) {
    case WM_CREATE:
      v.charWidth = GetAverageCharWidth();
      // The width is later a divisor and a factor, so it is kept at 1 or more.
      if (v.charWidth < 1) v.charWidth = 1;
      v.textWidth = kTextColumns * v.charWidth;
      return 0;
    case WM_SIZE: Resize(hwnd); return handled;
    // Without this answer a dialog would keep Tab, Enter, Escape and the arrow keys for its own
    // navigation.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      if (ComesAsCharacter(wParam)) return DefWindowProc(hwnd, message, wParam, lParam);
      HandleViewerKey(wParam);
      return handled;
    case WM_CHAR: HandleViewerKey(wParam); return handled;
    case WM_LBUTTONDBLCLK: {
      int x = static_cast<std::int16_t>(LOWORD(lParam));
      int y = static_cast<std::int16_t>(HIWORD(lParam));
      // The row is offset by the top line, and the column is counted from 1: a click at x 4 with
      // offset 10 means column 15.
      FollowAt(y + v.topLine, x + 1 + v.horizontalOffset);
      return handled;
    }
    case WM_VSCROLL:
      VerticalScroll(wParam, lParam);
      return wParam == SB_THUMBTRACK ? 1 : handled;
    case WM_HSCROLL: HorizontalScroll(wParam, lParam); return handled;
    case WM_COMMAND: return Command(hwnd, wParam) ? 1 : handled;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of the command itself, so they are masked off before
      // comparing.
      if ((wParam & 0xFFF0) != SC_CLOSE) return DefWindowProc(hwnd, message, wParam, lParam);
      // Closing is posted as the Exit command, so it shares that path and runs after this message
      // has returned.
      PostMessage(hwnd, WM_COMMAND, IDM_HELP_EXIT, 0);
      return handled;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      // Only the viewer recorded in the state draws topics; BeginPaint and EndPaint still run for
      // another window, so its paint request is settled.
      if (hwnd == v.window) DrawView();
      EndPaint(hwnd, &ps);
      return handled;
    }
    case WM_DESTROY:
      // Destroying a window other than the recorded one must not close the file in use.
      if (hwnd == v.window) {
        CloseViewerFile();
        v.window = 0;
      }
      return 1;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace helpview
