/*
 * Writes parsed resources back as script text in a fixed layout. DumpScript walks the resources in
 * order and hands dialogs and menus to DumpDialog and DumpMenu, while strings and icons take one
 * line each. All of them append to one output string, and captions and texts go through Quoted.
 * ControlKind reduces a control's class and style to a keyword, so controls of different classes
 * can print alike.
 */
#include "tools/vantorc/dump.h"

#include <cctype>
#include <cstddef>

#include "toolkit/core/styles.h"

namespace vantorc {

namespace {

// Compares without regard to case; the final test demands that both strings end together, so
// "Edit" does not match "EditBox".
bool SameName(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return i == a.size() && !b[i];
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // A quote inside the text is doubled: say "hi" comes out as "say ""hi""".
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

std::string ButtonKind(DWORD style) {
  // The kind is one value in the masked bits, not a set of flags, so it is compared whole; kinds
  // not listed print as button.
  switch (style & BS_KINDMASK) {
    case BS_DEFPUSHBUTTON: return "defbutton";
    case BS_AUTORADIOBUTTON:
    case BS_RADIOBUTTON: return "radio";
    case BS_AUTOCHECKBOX:
    case BS_CHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: return "check";
    case BS_GROUPBOX: return "group";
    default: return "button";
  }
}

// The result has no leading blank, so DumpDialog adds one only when there are flags. MenuFlags
// differs: it puts a blank before each name and is appended directly.
std::string Flags(DWORD style) {
  std::string out;
  auto add = [&out](const char* flag) {
    if (!out.empty()) out += ' ';
    out += flag;
  };
  if (style & WS_TABSTOP) add("tabstop");
  if (style & WS_GROUP) add("group");
  if (style & WS_DISABLED) add("disabled");
  return out;
}

std::string Rect(int x, int y, int cx, int cy) {
  return std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::to_string(cx) + ' ' +
         std::to_string(cy);
}

void DumpDialog(const Dialog& d, std::string& out) {
  out += "DIALOG " + d.name + ' ' + Quoted(d.caption) + ' ' + Rect(d.x, d.y, d.cx, d.cy) + '\n';
  for (const Control& c : d.controls) {
    std::string line = "  " + std::to_string(c.id) + ' ' + ControlKind(c) + ' ' + Quoted(c.text) +
                       ' ' + Rect(c.x, c.y, c.cx, c.cy);
    std::string flags = Flags(c.style);
    if (!flags.empty()) line += ' ' + flags;
    out += line + '\n';
  }
  out += "END\n";
}

std::string MenuFlags(DWORD flags) {
  struct Name {
    DWORD flag;
    const char* name;
  };
  static constexpr Name kNames[] = {
      {MENU_CHECKED, "checked"},           {MENU_GRAYED, "grayed"},
      {MENU_INACTIVE, "inactive"},         {MENU_MENUBARBREAK, "menubarbreak"},
      {MENU_MENUBREAK, "menubreak"},       {MENU_HELP, "help"},
  };
  std::string out;
  for (const Name& n : kNames)
    if (flags & n.flag) out += std::string(" ") + n.name;
  return out;
}

void DumpMenu(const Menu& m, std::string& out) {
  out += "MENU " + m.name + '\n';
  // Level 1 holds the menu's own entries, indented by 2 blanks; an item inside a popup gets 4.
  std::size_t level = 1;
  for (const MenuEntry& e : m.entries) {
    // Stepping back before the indent is built lines END up with its POPUP. The test on level
    // keeps it at 1 or more even with a surplus PopupEnd.
    if (e.kind == MenuEntryKind::PopupEnd && level > 1) --level;
    std::string indent(2 * level, ' ');
    switch (e.kind) {
      case MenuEntryKind::Item:
        out += indent + "ITEM " + std::to_string(e.id) + ' ' + Quoted(e.text) +
               MenuFlags(e.flags) + '\n';
        break;
      case MenuEntryKind::Separator:
        out += indent + "SEPARATOR\n";
        break;
      case MenuEntryKind::PopupBegin:
        out += indent + "POPUP " + Quoted(e.text) + MenuFlags(e.flags) + '\n';
        ++level;
        break;
      case MenuEntryKind::PopupEnd:
        out += indent + "END\n";
        break;
    }
  }
  out += "END\n";
}

}  // namespace

std::string ControlKind(const Control& c) {
  const std::string& cls = c.className;
  if (SameName(cls, "Static") || SameName(cls, "CPStatic")) return "static";
  if (SameName(cls, "Button")) return ButtonKind(c.style);
  if (SameName(cls, "CPRadioButton")) return "radio";
  if (SameName(cls, "CPCheckBox")) return "check";
  if (SameName(cls, "CPCanvas")) return "group";
  if (SameName(cls, "Edit")) return "edit";
  if (SameName(cls, "ListBox")) return "list";
  if (SameName(cls, "ScrollBar")) return "scrollbar";
  // A class without a keyword prints under its own name, unquoted.
  return cls;
}

// The result joins the text of the resources in script order; one that is none of the four tested
// types adds nothing.
std::string DumpScript(const Script& script) {
  std::string out;
  for (const Resource& r : script.resources) {
    if (const Dialog* d = std::get_if<Dialog>(&r)) {
      DumpDialog(*d, out);
    } else if (const Menu* m = std::get_if<Menu>(&r)) {
      DumpMenu(*m, out);
    } else if (const StringTable* t = std::get_if<StringTable>(&r)) {
      for (const StringEntry& s : t->strings)
        out += "STRING " + std::to_string(s.id) + ' ' + Quoted(s.text) + '\n';
    } else if (const Icon* i = std::get_if<Icon>(&r)) {
      out += "ICON " + i->name + ' ' + Quoted(i->file) + '\n';
    }
  }
  return out;
}

}  // namespace vantorc
