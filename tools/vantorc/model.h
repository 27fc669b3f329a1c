// What a resource script compiles to, in file order, before it is dumped or emitted.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/core/resource.h"

namespace vantorc {

struct Control {
  int id = 0;
  std::string className;
  std::string text;
  std::uint32_t style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
};

struct Dialog {
  std::string name;
  std::string caption;
  std::string className;  // empty: the standard dialog class
  std::string fontName;   // empty: the system font
  int fontPointSize = 0;
  std::uint32_t style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::vector<Control> controls;
};

struct MenuEntry {
  MenuEntryKind kind = MenuEntryKind::Item;
  int id = 0;
  std::string text;
  std::uint32_t flags = 0;
};

struct Menu {
  std::string name;
  std::vector<MenuEntry> entries;  // flat: PopupBegin ... PopupEnd bracket a pop-up
};

struct StringEntry {
  int id = 0;
  std::string text;
};

struct StringTable {
  std::vector<StringEntry> strings;
};

struct Icon {
  std::string name;
  std::string file;
};

using Resource = std::variant<Dialog, Menu, StringTable, Icon>;

struct Script {
  std::vector<Resource> resources;  // in file order
};

}  // namespace vantorc
