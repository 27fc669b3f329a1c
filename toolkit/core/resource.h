// Compiled resources: dialog templates, menus and string tables as the resource compiler
// (tools/vantorc) emits them from a .rc file, and as the kit reads them.
#pragma once

#include "types.h"

struct ControlTemplate {
  int id;
  const char* className;  // "Static", "Button", "Edit", "ListBox", "ScrollBar" or a registered class
  const char* text;       // exactly as written in the resource, hot-key marks included
  DWORD style;            // full style, WS_CHILD | WS_VISIBLE included as written
  short x, y, cx, cy;     // dialog units (pixel builds) or character cells (text builds)
};

struct DialogTemplate {
  const char* name;        // looked up by DialogBox
  const char* caption;
  const char* className;   // null: the kit's standard dialog class
  const char* fontName;    // null: the system font
  int fontPointSize;
  DWORD style;
  short x, y, cx, cy;
  const ControlTemplate* controls;  // in template order (the keyboard order)
  int controlCount;
};

enum class MenuEntryKind : BYTE { Item, Separator, PopupBegin, PopupEnd };

// A menu is a flat sequence: PopupBegin ... PopupEnd brackets a pop-up's entries.
struct MenuTemplateEntry {
  MenuEntryKind kind;
  int id;            // command number of an Item; 0 otherwise
  const char* text;  // Item and PopupBegin
  DWORD flags;       // MENU_ flags below, as written in the resource; 0 normally
};

// Options of a menu entry as written in the resource (CHECKED, GRAYED, ...), with the Windows
// MF_ values; the kit maps them onto its own menu state.
constexpr DWORD MENU_GRAYED = 0x0001;
constexpr DWORD MENU_INACTIVE = 0x0002;
constexpr DWORD MENU_CHECKED = 0x0008;
constexpr DWORD MENU_MENUBARBREAK = 0x0020;
constexpr DWORD MENU_MENUBREAK = 0x0040;
constexpr DWORD MENU_HELP = 0x4000;

struct MenuTemplate {
  const char* name;
  const MenuTemplateEntry* entries;
  int entryCount;
};

struct StringTableEntry {
  int id;
  const char* text;
};

struct ResourceSet {
  const char* name;  // the .rc file's base name, e.g. "VANTOdos"
  const DialogTemplate* dialogs;
  int dialogCount;
  const MenuTemplate* menus;
  int menuCount;
  const StringTableEntry* strings;
  int stringCount;
};
