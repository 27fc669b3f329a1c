// Resource look-up, string tables, icons and brushes.
#include <algorithm>
#include <cstring>
#include <strings.h>
#include <vector>

#include "toolkit/core/kit_resources.h"
#include "toolkit/core/window_api.h"
#include "toolkit/core/kit_state.h"

namespace {

// Looks up dialogs, menus and strings in the attached resource set, and hands out handles for
// icons and brushes. Each look-up is a linear search in which the first match wins, and a missing
// set gives the same answer as a missing entry. Templates are returned as pointers into the set,
// so it must outlive their use. Icon and brush handles are a base number plus an index into tables
// of the session, so they lose their meaning when the session is replaced.
constexpr HANDLE kFirstBrush = 0x8000;
constexpr HANDLE kFirstIcon = 0x7000;

}  // namespace

void SetResourceSet(const ResourceSet* r) { Kit().attached.resources = r; }
const ResourceSet* CurrentResourceSet() { return Kit().attached.resources; }

const DialogTemplate* FindDialogTemplate(const char* name) {
  if (Kit().attached.resources == nullptr || name == nullptr) return nullptr;
  for (int i = 0; i < Kit().attached.resources->dialogCount; ++i)
    if (strcasecmp(Kit().attached.resources->dialogs[i].name, name) == 0) return &Kit().attached.resources->dialogs[i];
  return nullptr;
}

const MenuTemplate* FindMenuTemplate(const char* name) {
  if (Kit().attached.resources == nullptr || name == nullptr) return nullptr;
  for (int i = 0; i < Kit().attached.resources->menuCount; ++i)
    if (strcasecmp(Kit().attached.resources->menus[i].name, name) == 0) return &Kit().attached.resources->menus[i];
  return nullptr;
}

int LoadString(HINSTANCE, UINT id, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  // Emptied first, so that a missing set or an unknown id leaves a valid empty string behind.
  buffer[0] = '\0';
  if (Kit().attached.resources == nullptr) return 0;
  for (int i = 0; i < Kit().attached.resources->stringCount; ++i) {
    if (static_cast<UINT>(Kit().attached.resources->strings[i].id) != id) continue;
    const char* t = Kit().attached.resources->strings[i].text;
    // The result counts the characters copied, without the terminator: "Hello" into a buffer of 4
    // gives "Hel" and returns 3.
    int n = std::min<int>(static_cast<int>(std::strlen(t)), size - 1);
    std::memcpy(buffer, t, n);
    buffer[n] = '\0';
    return n;
  }
  return 0;
}

// Icons are names only: the text kit shows none, the pixel kit draws its own.
HICON LoadIcon(HINSTANCE, const char* name) {
  if (name == nullptr) return 0;
  for (std::size_t i = 0; i < Kit().session.icons.size(); ++i)
    if (strcasecmp(Kit().session.icons[i], name) == 0) return static_cast<HICON>(kFirstIcon + i);
  // The limit keeps icon handles below the brushes: the last index is 0x0FFE, which gives 0x7FFE,
  // and brushes start at 0x8000.
  if (Kit().session.icons.size() >= 0x0FFF) return 0;
  // The pointer itself is kept and compared in later calls, so the name must stay valid as long as
  // the session's table does.
  Kit().session.icons.push_back(name);
  return static_cast<HICON>(kFirstIcon + Kit().session.icons.size() - 1);
}

HCURSOR LoadCursor(HINSTANCE, const char*) { return 0; }

static HBRUSH NewBrush(COLORREF color) {
  // Freed slots are used again first, so the handle of a deleted brush can come back later with
  // another colour.
  for (std::size_t i = 0; i < Kit().session.brushes.size(); ++i)
    if (!Kit().session.brushes[i].used) {
      Kit().session.brushes[i] = {true, color};
      return static_cast<HBRUSH>(kFirstBrush + i);
    }
  if (Kit().session.brushes.size() >= 0x3FFF) return 0;
  Kit().session.brushes.push_back({true, color});
  return static_cast<HBRUSH>(kFirstBrush + Kit().session.brushes.size() - 1);
}

// The mask drops the top byte and keeps the three colour bytes: 0x02FF8000 is stored as
// 0x00FF8000.
HBRUSH CreateSolidBrush(COLORREF color) { return NewBrush(color & 0x00FFFFFF); }

// A pattern brush paints as mid grey here.
HBRUSH CreatePatternBrush(HANDLE) { return NewBrush(RGB(128, 128, 128)); }

BOOL GetBrushColor(HBRUSH brush, COLORREF* color) {
  if (brush < kFirstBrush || brush - kFirstBrush >= static_cast<int>(Kit().session.brushes.size())) return FALSE;
  const Brush& b = Kit().session.brushes[brush - kFirstBrush];
  if (!b.used) return FALSE;
  if (color != nullptr) *color = b.color;
  return TRUE;
}

BOOL DeleteObject(HANDLE object) {
  // Only brushes can be deleted; an icon handle lies below the base and gives FALSE.
  if (object < kFirstBrush || object - kFirstBrush >= static_cast<int>(Kit().session.brushes.size())) return FALSE;
  Brush& b = Kit().session.brushes[object - kFirstBrush];
  if (!b.used) return FALSE;
  // The slot is marked free but not removed, because removing it would shift the indexes behind
  // the other handles. A second delete of the same handle gives FALSE.
  b.used = false;
  return TRUE;
}
