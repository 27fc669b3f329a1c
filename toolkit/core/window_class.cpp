// Window classes: the program's and the kit's own control classes.
#include <algorithm>
#include <cstddef>
#include <strings.h>
#include <vector>

#include "toolkit/core/window_internal.h"
#include "toolkit/core/kit_state.h"

// Names match without regard to case. The result is an index that windows keep in classIndex, so a
// class must stay in its slot while it has windows.
int FindClassIndex(const char* name) {
  if (name == nullptr) return -1;
  for (std::size_t i = 0; i < Kit().session.classes.size(); ++i)
    if (Kit().session.classes[i].used && strcasecmp(Kit().session.classes[i].name.c_str(), name) == 0) return static_cast<int>(i);
  return -1;
}

// The pointer leads into the class table. Registering a class can grow the table and move it, so
// keep the index, not the pointer, across a registration.
const WindowClassRecord* ClassAt(int index) {
  if (index < 0 || index >= static_cast<int>(Kit().session.classes.size()) || !Kit().session.classes[index].used) return nullptr;
  return &Kit().session.classes[index];
}

const WindowClassRecord* ClassOf(const Window& w) { return ClassAt(w.classIndex); }

// Registers a class under a kind of control behaviour, for the kit's own classes.
static BOOL RegisterClassOfKind(const WNDCLASS* wc, ControlKind kind, bool system) {
  if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpszClassName[0] == '\0' || wc->lpfnWndProc == nullptr)
    return FALSE;
  // Because of the case-blind match, "button" is refused once "Button" exists.
  if (FindClassIndex(wc->lpszClassName) >= 0) return FALSE;
  WindowClassRecord rec;
  rec.used = true;
  rec.name = wc->lpszClassName;
  // This copy still holds the caller's string pointers; name and menuName are the lasting copies
  // to read instead.
  rec.wc = *wc;
  rec.kind = kind;
  rec.system = system;
  if (wc->lpszMenuName != nullptr) rec.menuName = wc->lpszMenuName;
  // Slots emptied by UnregisterClass are filled first; the indexes of other classes do not change.
  auto slot = std::find_if(Kit().session.classes.begin(), Kit().session.classes.end(), [](const WindowClassRecord& c) { return !c.used; });
  if (slot != Kit().session.classes.end())
    *slot = std::move(rec);
  else
    Kit().session.classes.push_back(std::move(rec));
  return TRUE;
}

void RegisterSystemClasses() {
  if (Kit().session.systemClassesRegistered) return;
  Kit().session.systemClassesRegistered = true;
  struct Entry {
    const char* name;
    WNDPROC proc;
    ControlKind kind;
  };
  // Several names share one procedure and kind, so code that depends on behaviour should test the
  // kind, not the class name.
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
  // The kit's classes go in first, so a program cannot take one of their names.
  RegisterSystemClasses();
  return RegisterClassOfKind(wc, ControlKind::Window, false);
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
  int i = FindClassIndex(className);
  if (i < 0 || Kit().session.classes[i].system) return FALSE;
  // Windows refer to their class by index; once the slot was reused, they would silently belong to
  // another class.
  if (ClassInUse(i)) return FALSE;
  // Cleared in place, since erasing the entry would shift the index of the classes after it.
  Kit().session.classes[i] = WindowClassRecord{};
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* wc) {
  RegisterSystemClasses();
  int i = FindClassIndex(className);
  if (i < 0 || wc == nullptr) return FALSE;
  *wc = Kit().session.classes[i].wc;
  // Replaces the registering caller's pointers, which may no longer be valid, with the table's own
  // strings.
  wc->lpszClassName = Kit().session.classes[i].name.c_str();
  wc->lpszMenuName = Kit().session.classes[i].menuName.empty() ? nullptr : Kit().session.classes[i].menuName.c_str();
  return TRUE;
}

