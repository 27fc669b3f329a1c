// Parses a resource script into dialogs, menus, string tables and icons.
//
// Accepted: `NAME DIALOG x, y, cx, cy` with STYLE, CAPTION, CLASS and FONT, then BEGIN ... END
// (or braces) holding CONTROL statements and the LTEXT/CTEXT/RTEXT/PUSHBUTTON/DEFPUSHBUTTON/
// RADIOBUTTON/AUTORADIOBUTTON/CHECKBOX/AUTOCHECKBOX/GROUPBOX/EDITTEXT/LISTBOX forms;
// `NAME MENU` with POPUP, MENUITEM and MENUITEM SEPARATOR; STRINGTABLE; `NAME ICON "file"`;
// `#define NAME value`; `#include` lines read what the include reader gives (lexer.h) and are
// skipped otherwise. Values are numbers, style names and
// defines joined by "|", with "NOT x" clearing bits; a CONTROL's style starts from
// WS_CHILD | WS_VISIBLE.
#pragma once

#include <string>

#include "tools/vantorc/lexer.h"
#include "tools/vantorc/model.h"

namespace vantorc {

struct ParseResult {
  Script script;
  bool ok = true;
  int errorLine = 0;  // line of the first error
  std::string error;
};

ParseResult ParseScript(const std::string& source, const IncludeReader& include = nullptr);

}  // namespace vantorc
