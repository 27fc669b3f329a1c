// Window classes and window records: creation, destruction, geometry, visibility, text.
#include <algorithm>
#include <cstring>
#include <memory>
#include <strings.h>

#include "toolkit/core/build.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_internal.h"

namespace {

std::vector<WindowClassRecord> classes;
std::vector<std::unique_ptr<Window>> windows(1);
std::vector<HWND> topLevels;
HWND nextHandle = 1;
constexpr HWND kLastWindowHandle = 0xBFFF;

int FindClass(const char* name) {
  if (name == nullptr) return -1;
  for (size_t i = 0; i < classes.size(); ++i)
    if (classes[i].used && strcasecmp(classes[i].name.c_str(), name) == 0) return static_cast<int>(i);
  return -1;
}

HWND AllocateHandle() {
  for (int tries = 0; tries < kLastWindowHandle; ++tries) {
    HWND h = nextHandle;
    nextHandle = nextHandle >= kLastWindowHandle ? 1 : static_cast<HWND>(nextHandle + 1);
    if (h >= windows.size()) windows.resize(h + 1);
    if (!windows[h]) return h;
  }
  return 0;
}

void OffsetWindow(Window& w, int dx, int dy) {
  w.rect.left += dx;
  w.rect.right += dx;
  w.rect.top += dy;
  w.rect.bottom += dy;
  for (HWND c : w.children)
    if (Window* cw = FindWindowRecord(c)) OffsetWindow(*cw, dx, dy);
}

}  // namespace

bool PointInRect(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

Window* FindWindowRecord(HWND hwnd) {
  if (hwnd == 0 || hwnd >= windows.size() || !windows[hwnd]) return nullptr;
  return windows[hwnd].get();
}

const WindowClassRecord* ClassOf(const Window& w) {
  if (w.classIndex < 0 || w.classIndex >= static_cast<int>(classes.size())) return nullptr;
  return &classes[w.classIndex];
}

const std::vector<HWND>& TopLevelWindows() { return topLevels; }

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

RECT ScreenClientRect(const Window& w) {
  RECT r = w.rect;
  if (Surface* s = CurrentSurface()) {
    FrameInsets in = s->NonClientInsets(w.handle);
    r.left += in.left;
    r.top += in.top;
    r.right -= in.right;
    r.bottom -= in.bottom;
  }
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

HWND TopLevelOf(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  while (w != nullptr && w->parent != 0) w = FindWindowRecord(w->parent);
  return w != nullptr ? w->handle : 0;
}

// Registers a class under a kind of control behaviour, for the kit's own classes.
static BOOL RegisterClassOfKind(const WNDCLASS* wc, ControlKind kind, bool system) {
  if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpszClassName[0] == '\0' || wc->lpfnWndProc == nullptr)
    return FALSE;
  if (FindClass(wc->lpszClassName) >= 0) return FALSE;
  WindowClassRecord rec;
  rec.used = true;
  rec.name = wc->lpszClassName;
  rec.wc = *wc;
  rec.kind = kind;
  rec.system = system;
  if (wc->lpszMenuName != nullptr) rec.menuName = wc->lpszMenuName;
  auto slot = std::find_if(classes.begin(), classes.end(), [](const WindowClassRecord& c) { return !c.used; });
  if (slot != classes.end())
    *slot = std::move(rec);
  else
    classes.push_back(std::move(rec));
  return TRUE;
}

void RegisterSystemClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  struct Entry {
    const char* name;
    WNDPROC proc;
    ControlKind kind;
  };
  const Entry table[] = {
      {"Static", StaticProc, ControlKind::Static},       {"Text", StaticProc, ControlKind::Static},
      {"CPStatic", StaticProc, ControlKind::Static},     {"Button", ButtonProc, ControlKind::Button},
      {"PushButton", ButtonProc, ControlKind::Button},   {"CPRadioButton", ButtonProc, ControlKind::Button},
      {"CPCheckBox", ButtonProc, ControlKind::Button},   {"CPCanvas", ButtonProc, ControlKind::Button},
      {"Edit", EditProc, ControlKind::Edit},             {"ListBox", ListBoxProc, ControlKind::ListBox},
      {"ScrollBar", ScrollBarProc, ControlKind::ScrollBar}, {"CPDialog", DialogWindowProc, ControlKind::Dialog},
      {"#32770", DialogWindowProc, ControlKind::Dialog},
  };
  for (const Entry& e : table) {
    WNDCLASS wc{};
    wc.lpfnWndProc = e.proc;
    wc.lpszClassName = e.name;
    RegisterClassOfKind(&wc, e.kind, true);
  }
}

BOOL RegisterClass(const WNDCLASS* wc) {
  RegisterSystemClasses();
  return RegisterClassOfKind(wc, ControlKind::Window, false);
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
  int i = FindClass(className);
  if (i < 0 || classes[i].system) return FALSE;
  for (const auto& w : windows)
    if (w && w->classIndex == i) return FALSE;
  classes[i] = WindowClassRecord{};
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* wc) {
  RegisterSystemClasses();
  int i = FindClass(className);
  if (i < 0 || wc == nullptr) return FALSE;
  *wc = classes[i].wc;
  wc->lpszClassName = classes[i].name.c_str();
  wc->lpszMenuName = classes[i].menuName.empty() ? nullptr : classes[i].menuName.c_str();
  return TRUE;
}

HMENU LoadMenu(HINSTANCE instance, const char* name);
BOOL DestroyMenu(HMENU menu);

HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
  RegisterSystemClasses();
  int ci = FindClass(className);
  if (ci < 0) return 0;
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
  w.kind = classes[ci].kind;
  w.proc = classes[ci].wc.lpfnWndProc;
  w.style = style;
  w.text = title != nullptr ? title : "";
  w.isDialog = w.kind == ControlKind::Dialog;
  Surface* s = CurrentSurface();
  int screenW = s != nullptr ? s->Width() : 80;
  int screenH = s != nullptr ? s->Height() : 25;
  auto isDefault = [](int v) { return v == CW_USEDEFAULT || v == -32768; };
  if (isDefault(x)) {
    x = 0;
    y = 0;
  }
  if (isDefault(width)) {
    width = screenW - x;
    height = screenH - y;
  } else if (!child && width == 0 && height == 0) {
    width = screenW;
    height = screenH;
  }
  if (child) {
    w.parent = parent;
    w.id = menuOrId;
    RECT pc = ScreenClientRect(*parentRec);
    x += pc.left;
    y += pc.top;
  } else {
    w.owner = parentRec != nullptr ? TopLevelOf(parent) : 0;
  }
  w.rect = {x, y, x + width, y + height};
  windows[h] = std::move(rec);
  if (child) {
    parentRec->children.push_back(h);
  } else {
    topLevels.push_back(h);
    HMENU m = menuOrId;
    if (m == 0 && !classes[ci].menuName.empty()) m = LoadMenu(instance, classes[ci].menuName.c_str());
    Window* self = FindWindowRecord(h);
    self->menu = m;
  }
  if (SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(param)) == -1) {
    DestroyWindow(h);
    return 0;
  }
  if (Window* self = FindWindowRecord(h)) {
    RECT cr{};
    GetClientRect(h, &cr);
    SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(cr.right), static_cast<WORD>(cr.bottom)));
    if ((self->style & WS_VISIBLE) != 0) MarkScreenDirty();
  }
  return FindWindowRecord(h) != nullptr ? h : 0;
}

void FocusLost(HWND destroyed);

BOOL DestroyWindow(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr || w->destroying) return FALSE;
  w->destroying = true;
  // Owned top-level windows go first, then children, then the window itself.
  std::vector<HWND> owned;
  for (HWND t : topLevels)
    if (Window* tw = FindWindowRecord(t); tw != nullptr && tw->owner == hwnd) owned.push_back(t);
  for (HWND t : owned) DestroyWindow(t);
  std::vector<HWND> kids = FindWindowRecord(hwnd)->children;
  for (HWND c : kids) DestroyWindow(c);
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  w = FindWindowRecord(hwnd);
  if (w == nullptr) return TRUE;
  FocusLost(hwnd);
  if (Window* p = FindWindowRecord(w->parent)) std::erase(p->children, hwnd);
  std::erase(topLevels, hwnd);
  if (w->parent == 0 && w->menu != 0) DestroyMenu(w->menu);
  windows[hwnd].reset();
  MarkScreenDirty();
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FindWindowRecord(hwnd) != nullptr ? TRUE : FALSE; }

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
    if (w->parent == 0 && show != SW_SHOWNOACTIVATE && show != SW_MINIMIZE) BringWindowToTop(hwnd);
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
  if (wasDisabled != !enable) {
    SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    MarkScreenDirty();
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr) return 0;
  return w->parent != 0 ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr) return 0;
  if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  if (relation == GW_OWNER) return w->owner;
  const std::vector<HWND>* list = &topLevels;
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

int GetClassName(HWND hwnd, char* buffer, int size) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr || buffer == nullptr || size <= 0) return 0;
  const std::string& n = classes[w->classIndex].name;
  int n2 = std::min<int>(static_cast<int>(n.size()), size - 1);
  std::memcpy(buffer, n.data(), n2);
  buffer[n2] = '\0';
  return n2;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = w->rect;
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr || rect == nullptr) return FALSE;
  RECT c = ScreenClientRect(*w);
  *rect = {0, 0, c.right - c.left, c.bottom - c.top};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr || point == nullptr) return FALSE;
  RECT c = ScreenClientRect(*w);
  point->x += c.left;
  point->y += c.top;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr || point == nullptr) return FALSE;
  RECT c = ScreenClientRect(*w);
  point->x -= c.left;
  point->y -= c.top;
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
  Window* w = FindWindowRecord(hwnd);
  if (w == nullptr) return FALSE;
  if (Window* p = FindWindowRecord(w->parent)) {
    RECT pc = ScreenClientRect(*p);
    x += pc.left;
    y += pc.top;
  }
  bool sized = width != w->rect.right - w->rect.left || height != w->rect.bottom - w->rect.top;
  OffsetWindow(*w, x - w->rect.left, y - w->rect.top);
  w->rect.right = x + width;
  w->rect.bottom = y + height;
  RECT cr{};
  GetClientRect(hwnd, &cr);
  SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(cr.left), static_cast<WORD>(cr.top)));
  if (sized)
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(cr.right), static_cast<WORD>(cr.bottom)));
  MarkScreenDirty();  // the frame is recomposed whole, so `repaint` changes nothing here
  return TRUE;
}

BOOL BringWindowToTop(HWND hwnd) {
  HWND top = TopLevelOf(hwnd);
  if (top == 0) return FALSE;
  auto it = std::find(topLevels.begin(), topLevels.end(), top);
  if (it != topLevels.end()) {
    topLevels.erase(it);
    topLevels.push_back(top);
  }
  MarkScreenDirty();
  return TRUE;
}

HWND GetActiveWindow() {
  for (auto it = topLevels.rbegin(); it != topLevels.rend(); ++it) {
    Window* w = FindWindowRecord(*it);
    if (w != nullptr && (w->style & WS_VISIBLE) != 0) return *it;
  }
  return 0;
}

// Children may lie over their parent's frame (the text kit puts buttons on a window's lower
// edge), so a child is hit anywhere inside its parent's window rectangle.
static HWND HitChild(HWND hwnd, int x, int y) {
  Window* w = FindWindowRecord(hwnd);
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    Window* cw = FindWindowRecord(*it);
    if (cw == nullptr || (cw->style & WS_VISIBLE) == 0 || !PointInRect(cw->rect, x, y)) continue;
    // A group box frames other controls: it never takes a click that a sibling can take.
    if (cw->kind == ControlKind::Button && (cw->style & BS_KINDMASK) == BS_GROUPBOX) continue;
    return HitChild(*it, x, y);
  }
  return hwnd;
}

HWND WindowFromPoint(POINT p) {
  for (auto it = topLevels.rbegin(); it != topLevels.rend(); ++it) {
    Window* w = FindWindowRecord(*it);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0 || !PointInRect(w->rect, p.x, p.y)) continue;
    return HitChild(*it, p.x, p.y);
  }
  return 0;
}

BOOL SetWindowText(HWND hwnd, const char* text) {
  if (FindWindowRecord(hwnd) == nullptr) return FALSE;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : "")) != 0 ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
  if (FindWindowRecord(hwnd) == nullptr || buffer == nullptr || size <= 0) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(std::min(size, 0xFFFF)),
                                      reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w != nullptr ? static_cast<int>(w->text.size()) : 0;
}

char HotKeyOf(const std::string& text) {
  char mark = CurrentBuild().hotKeyMark;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != mark) continue;
    if (text[i + 1] == mark) {
      ++i;
      continue;
    }
    char c = text[i + 1];
    if (c == ' ') return 0;
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return 0;
}

void DestroyAllWindows() {
  while (!topLevels.empty()) {
    HWND h = topLevels.back();
    if (!DestroyWindow(h)) std::erase(topLevels, h);
  }
  for (auto& w : windows) w.reset();
}
