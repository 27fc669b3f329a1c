// The kit's menu records (core files only).
#pragma once

#include <string>
#include <vector>

#include "toolkit/core/menu.h"

// Holds the records behind menu handles: items own their text but name a pop-up by handle, so
// FindMenu resolves nesting.
struct MenuItem {
  std::string text;
  UINT id = 0;
  HMENU popup = 0;
  bool separator = false;
  bool checked = false;
  bool grayed = false;
  bool disabled = false;
};

struct Menu {
  bool used = false;
  std::vector<MenuItem> items;
};

Menu* FindMenu(HMENU menu);
RECT MenuPopupRectAt(HMENU popup, int left, int top);
