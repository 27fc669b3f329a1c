// Resource look-up, string tables, icons and brushes.
#include <algorithm>
#include <cstring>
#include <strings.h>
#include <vector>

#include "toolkit/core/kit_resources.h"
#include "toolkit/core/window_api.h"

namespace {

const ResourceSet* resources = nullptr;

struct Brush {
  bool used = false;
  COLORREF color = 0;
};
std::vector<Brush> brushes;
constexpr HANDLE kFirstBrush = 0x8000;
constexpr HANDLE kFirstIcon = 0x7000;
std::vector<const char*> icons;

}  // namespace

void SetResourceSet(const ResourceSet* r) { resources = r; }
const ResourceSet* CurrentResourceSet() { return resources; }

const DialogTemplate* FindDialogTemplate(const char* name) {
  if (resources == nullptr || name == nullptr) return nullptr;
  for (int i = 0; i < resources->dialogCount; ++i)
    if (strcasecmp(resources->dialogs[i].name, name) == 0) return &resources->dialogs[i];
  return nullptr;
}

const MenuTemplate* FindMenuTemplate(const char* name) {
  if (resources == nullptr || name == nullptr) return nullptr;
  for (int i = 0; i < resources->menuCount; ++i)
    if (strcasecmp(resources->menus[i].name, name) == 0) return &resources->menus[i];
  return nullptr;
}

int LoadString(HINSTANCE, UINT id, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = '\0';
  if (resources == nullptr) return 0;
  for (int i = 0; i < resources->stringCount; ++i) {
    if (static_cast<UINT>(resources->strings[i].id) != id) continue;
    const char* t = resources->strings[i].text;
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
  for (size_t i = 0; i < icons.size(); ++i)
    if (strcasecmp(icons[i], name) == 0) return static_cast<HICON>(kFirstIcon + i);
  if (icons.size() >= 0x0FFF) return 0;
  icons.push_back(name);
  return static_cast<HICON>(kFirstIcon + icons.size() - 1);
}

HCURSOR LoadCursor(HINSTANCE, const char*) { return 0; }

static HBRUSH NewBrush(COLORREF color) {
  for (size_t i = 0; i < brushes.size(); ++i)
    if (!brushes[i].used) {
      brushes[i] = {true, color};
      return static_cast<HBRUSH>(kFirstBrush + i);
    }
  if (brushes.size() >= 0x3FFF) return 0;
  brushes.push_back({true, color});
  return static_cast<HBRUSH>(kFirstBrush + brushes.size() - 1);
}

HBRUSH CreateSolidBrush(COLORREF color) { return NewBrush(color & 0x00FFFFFF); }

// A pattern brush paints as mid grey here.
HBRUSH CreatePatternBrush(HANDLE) { return NewBrush(RGB(128, 128, 128)); }

BOOL GetBrushColor(HBRUSH brush, COLORREF* color) {
  if (brush < kFirstBrush || brush - kFirstBrush >= static_cast<int>(brushes.size())) return FALSE;
  const Brush& b = brushes[brush - kFirstBrush];
  if (!b.used) return FALSE;
  if (color != nullptr) *color = b.color;
  return TRUE;
}

BOOL DeleteObject(HANDLE object) {
  if (object < kFirstBrush || object - kFirstBrush >= static_cast<int>(brushes.size())) return FALSE;
  Brush& b = brushes[object - kFirstBrush];
  if (!b.used) return FALSE;
  b.used = false;
  return TRUE;
}
