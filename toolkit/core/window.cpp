// Window records: creation, destruction, geometry, visibility, text.
#include <algorithm>
#include <cstring>
#include <memory>
#include <strings.h>

#include "toolkit/core/build.h"
#include "base/ascii.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_internal.h"
#include "toolkit/core/kit_state.h"

namespace {

constexpr HWND kLastWindowHandle = 0xBFFF;

// Searches onward from the last handle given out and wraps from 0xBFFF to 1, so a freed handle is
// not reused until the counter comes round to it. Returns 0 when every handle is taken. Growing
// the table moves the owning pointers but not the Window records, so a Window* survives it.
HWND AllocateHandle() {
  for (int tries = 0; tries < kLastWindowHandle; ++tries) {
    HWND h = Kit().session.nextHandle;
    Kit().session.nextHandle = Kit().session.nextHandle >= kLastWindowHandle ? 1 : static_cast<HWND>(Kit().session.nextHandle + 1);
    if (h >= Kit().session.windows.size()) Kit().session.windows.resize(h + 1);
    if (!Kit().session.windows[h]) return h;
  }
  return 0;
}

}  // namespace

// Null for 0, for a handle past the table and for an empty slot; the parent walks below rely on
// this to stop at parent 0. The table owns the record, so the pointer is dead once the window is
// destroyed.
Window* FindWindowRecord(HWND hwnd) {
  if (hwnd == 0 || hwnd >= Kit().session.windows.size() || !Kit().session.windows[hwnd]) return nullptr;
  return Kit().session.windows[hwnd].get();
}

const std::vector<HWND>& TopLevelWindows() { return Kit().session.topLevels; }

// Follows parents, not owners: a hidden owner does not make its owned top-level windows count as
// hidden.
bool IsReallyVisible(const Window& w) {
  for (const Window* p = &w; p != nullptr; p = FindWindowRecord(p->parent))
    if ((p->style & WS_VISIBLE) == 0) return false;
  return true;
}

bool IsReallyEnabled(const Window& w) {
  for (const Window* p = &w; p != nullptr; p = FindWindowRecord(p->parent))
    if ((p->style & WS_DISABLED) != 0) return false;
  return true;
}

HWND TopLevelOf(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  while (w != nullptr && w->parent != 0) w = FindWindowRecord(w->parent);
  return w != nullptr ? w->handle : 0;
}

HMENU LoadMenu(HINSTANCE instance, const char* name);
BOOL DestroyMenu(HMENU menu);

// menuOrId is the control id for a child and the menu for a top-level window. Returns 0 for an
// unknown class, a child without a live parent, no free handle, or a window that its own handlers
// refused or destroyed.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
  RegisterSystemClasses();
  int ci = FindClassIndex(className);
  if (ci < 0) return 0;
  // Has to come before the WS_CHILD test, which reads the translated bits.
  style = TranslateStyle(style);
  Window* parentRec = FindWindowRecord(parent);
  bool child = (style & WS_CHILD) != 0;
  if (child && parentRec == nullptr) return 0;
  HWND h = AllocateHandle();
  if (h == 0) return 0;
  auto rec = std::make_unique<Window>();
  Window& w = *rec;
  w.handle = h;
  w.classIndex = ci;
  const WindowClassRecord& cls = *ClassAt(ci);
  w.kind = cls.kind;
  w.proc = cls.wc.lpfnWndProc;
  w.style = style;
  w.text = title != nullptr ? title : "";
  w.isDialog = w.kind == ControlKind::Dialog;
  Surface* s = CurrentSurface();
  int screenW = s != nullptr ? s->Width() : 80;
  int screenH = s != nullptr ? s->Height() : 25;
  // -32768 is 0x8000 read as a signed 16-bit number.
  auto isDefault = [](int v) { return v == CW_USEDEFAULT || v == -32768; };
  if (isDefault(x) && isDefault(width) && !child && s != nullptr) {
    const RECT r = s->DefaultWindowRect();
    x = r.left, y = r.top;
    width = r.right - r.left, height = r.bottom - r.top;
  }
  // A default x discards the given y as well.
  if (isDefault(x)) {
    x = 0;
    y = 0;
  }
  // Fills the screen from the position to the right and bottom edges: x = 10 on 80 columns gives a
  // width of 70. The given height is ignored.
  if (isDefault(width)) {
    width = screenW - x;
    height = screenH - y;
  } else if (!child && width == 0 && height == 0) {
    width = screenW;
    height = screenH;
  }
  // Records hold screen co-ordinates, while a child's position is given relative to its parent's
  // client area. With that area starting at (5, 3), a 10 by 1 child at (2, 1) gets the rectangle
  // {7, 4, 17, 5}.
  if (child) {
    w.parent = parent;
    w.id = menuOrId;
    RECT pc = ScreenClientRect(*parentRec);
    x += pc.left;
    y += pc.top;
  } else {
    // The owner is a top-level window even when the caller passes a control as parent.
    w.owner = parentRec != nullptr ? TopLevelOf(parent) : 0;
  }
  w.rect = {x, y, x + width, y + height};
  // The record must be in the table before any message is sent, because handlers find the window
  // by its handle. The move passes on ownership only, so w still refers to the same record.
  Kit().session.windows[h] = std::move(rec);
  if (child) {
    parentRec->children.push_back(h);
  } else {
    // The list runs from bottom to top, so a new window starts in front.
    Kit().session.topLevels.push_back(h);
    HMENU m = menuOrId;
    if (m == 0 && !ClassAt(ci)->menuName.empty()) m = LoadMenu(instance, ClassAt(ci)->menuName.c_str());
    Window* self = FindWindowRecord(h);
    self->menu = m;
  }
  // A WM_CREATE result of -1 cancels the creation. The window is by then fully linked, so it goes
  // through DestroyWindow and still gets WM_DESTROY.
  if (SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(param)) == -1) {
    DestroyWindow(h);
    return 0;
  }
  if (Window* self = FindWindowRecord(h)) {
    RECT cr{};
    GetClientRect(h, &cr);
    // Width goes in the low word and height in the high word: 80 by 25 is 0x00190050.
    SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(cr.right), static_cast<WORD>(cr.bottom)));
    if ((self->style & WS_VISIBLE) != 0) MarkScreenDirty();
  }
  return FindWindowRecord(h) != nullptr ? h : 0;
}

void FocusLost(HWND destroyed);

// Handlers run at several points here and can change the window table, so the record is looked up
// again after them instead of trusting the earlier pointer.
BOOL DestroyWindow(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  // The flag stops recursion: a WM_DESTROY handler that destroys its own window again gets FALSE.
  if (w == nullptr || w->destroying) return FALSE;
  w->destroying = true;
  // Owned top-level windows go first, then children, then the window itself.
  std::vector<HWND> owned;
  for (HWND t : Kit().session.topLevels)
    if (Window* tw = FindWindowRecord(t); tw != nullptr && tw->owner == hwnd) owned.push_back(t);
  for (HWND t : owned) DestroyWindow(t);
  if (FindWindowRecord(hwnd) == nullptr) return TRUE;
  // A copy, because each child removes itself from the parent's list while it is destroyed.
  std::vector<HWND> kids = FindWindowRecord(hwnd)->children;
  for (HWND c : kids) DestroyWindow(c);
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  w = FindWindowRecord(hwnd);
  if (w == nullptr) return TRUE;
  FocusLost(hwnd);
  if (Window* p = FindWindowRecord(w->parent)) std::erase(p->children, hwnd);
  std::erase(Kit().session.topLevels, hwnd);
  if (w->parent == 0 && w->menu != 0) DestroyMenu(w->menu);
  // Frees the record and makes the handle available again; w must not be used after this.
  Kit().session.windows[hwnd].reset();
  MarkScreenDirty();
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FindWindowRecord(hwnd) != nullptr ? TRUE : FALSE; }

// Returns whether the window's own visible bit was set before the call, whatever the state of its
// parents. WM_SHOWWINDOW is sent even when the visibility does not change.
BOOL ShowWindow(HWND hwnd, int show) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr) return FALSE;
  BOOL was = (w->style & WS_VISIBLE) != 0;
  if (show == SW_HIDE) {
    w->style &= ~WS_VISIBLE;
    FocusLost(hwnd);
  } else {
    w->style |= WS_VISIBLE;
    if ((show == SW_SHOWMINIMIZED || show == SW_MINIMIZE) && w->parent == 0) {
      w->iconic = true;
    } else if ((show == SW_RESTORE || show == SW_SHOWNORMAL) && w->iconic) {
      OpenIcon(hwnd);
    }
    if (w->parent == 0 && show != SW_SHOWNOACTIVATE && show != SW_MINIMIZE && show != SW_SHOWMINIMIZED) {
      BringWindowToTop(hwnd);
      // Showing a top-level window activates it: it takes the focus unless it holds it already.
      if (TopLevelOf(GetFocus()) != hwnd && IsReallyEnabled(*w)) SetFocus(hwnd);
    }
  }
  SendMessage(hwnd, WM_SHOWWINDOW, show != SW_HIDE, 0);
  MarkScreenDirty();
  return was;
}

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w != nullptr && IsReallyVisible(*w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w != nullptr && w->iconic ? TRUE : FALSE;
}

BOOL OpenIcon(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr) return FALSE;
  if (w->iconic) {
    w->iconic = false;
    MarkScreenDirty();
  }
  return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
  if (enable)
    w->style &= ~WS_DISABLED;
  else
    w->style |= WS_DISABLED;
  if (!enable) FocusLost(hwnd);
  // Both sides are 0 or 1, so an enable value of 5 works like 1. WM_ENABLE goes out only on a real
  // change: disabling an enabled window compares 0 with 1.
  if (wasDisabled != !enable) {
    SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    MarkScreenDirty();
  }
  return wasDisabled;
}

// Looks at the window's own bit only, unlike IsReallyEnabled, which also asks the parents.
BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr) return 0;
  return w->parent != 0 ? w->parent : w->owner;
}

// Siblings are the parent's children, or the top-level list for a window without a parent.
HWND GetWindow(HWND hwnd, UINT relation) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr) return 0;
  if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  if (relation == GW_OWNER) return w->owner;
  const std::vector<HWND>* list = &Kit().session.topLevels;
  if (Window* p = FindWindowRecord(w->parent)) list = &p->children;
  auto it = std::find(list->begin(), list->end(), hwnd);
  if (it == list->end()) return 0;
  switch (relation) {
    case GW_HWNDFIRST: return list->front();
    case GW_HWNDLAST: return list->back();
    case GW_HWNDNEXT: return it + 1 != list->end() ? *(it + 1) : 0;
    case GW_HWNDPREV: return it != list->begin() ? *(it - 1) : 0;
    default: return 0;
  }
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w != nullptr ? w->id : 0;
}

DWORD GetWindowStyle(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w != nullptr ? w->style : 0;
}

void SetWindowStyle(HWND hwnd, DWORD style) {
  if (Window* w = FindWindowRecord(hwnd)) {
    w->style = style;
    MarkScreenDirty();
  }
}

// Cuts the name to fit and always terminates it: "ListBox" in a buffer of 5 gives "List" and
// returns 4.
int GetClassName(HWND hwnd, char* buffer, int size) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr || buffer == nullptr || size <= 0) return 0;
  const std::string& n = ClassAt(w->classIndex)->name;
  int n2 = std::min<int>(static_cast<int>(n.size()), size - 1);
  std::memcpy(buffer, n.data(), n2);
  buffer[n2] = '\0';
  return n2;
}

BOOL BringWindowToTop(HWND hwnd) {
  HWND top = TopLevelOf(hwnd);
  if (top == 0) return FALSE;
  auto it = std::find(Kit().session.topLevels.begin(), Kit().session.topLevels.end(), top);
  if (it != Kit().session.topLevels.end()) {
    Kit().session.topLevels.erase(it);
    Kit().session.topLevels.push_back(top);
  }
  MarkScreenDirty();
  return TRUE;
}

// No active window is stored; it is the topmost visible one, so reordering the top-level list
// changes the answer.
HWND GetActiveWindow() {
  for (auto it = Kit().session.topLevels.rbegin(); it != Kit().session.topLevels.rend(); ++it) {
    Window* w = FindWindowRecord(*it);
    if (w != nullptr && (w->style & WS_VISIBLE) != 0) return *it;
  }
  return 0;
}

BOOL SetWindowText(HWND hwnd, const char* text) {
  if (FindWindowRecord(hwnd) == nullptr) return FALSE;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : "")) != 0 ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
  // The size travels in a 16-bit WPARAM; without the limit, 0x10000 would arrive as 0.
  if (FindWindowRecord(hwnd) == nullptr || buffer == nullptr || size <= 0) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(std::min(size, 0xFFFF)),
                                      reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w != nullptr ? static_cast<int>(w->text.size()) : 0;
}

// A doubled mark stands for the character itself and is skipped. With '&' as the mark, "Save &&
// &Quit" gives 'q'. A mark before a space, or at the very end, gives 0.
char HotKeyOf(const std::string& text) {
  char mark = CurrentBuild().hotKeyMark;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != mark) continue;
    if (text[i + 1] == mark) {
      ++i;
      continue;
    }
    char c = text[i + 1];
    if (c == ' ') return 0;
    return base::AsciiLower(c);
  }
  return 0;
}

bool ClassInUse(int index) {
  for (const auto& w : Kit().session.windows)
    if (w && w->classIndex == index) return true;
  return false;
}

void DestroyAllWindows() {
  while (!Kit().session.topLevels.empty()) {
    HWND h = Kit().session.topLevels.back();
    // DestroyWindow refuses a window already being destroyed; taking its handle off the list here
    // keeps the loop from meeting it again.
    if (!DestroyWindow(h)) std::erase(Kit().session.topLevels, h);
  }
  // Records still left are dropped without any message.
  for (auto& w : Kit().session.windows) w.reset();
}
