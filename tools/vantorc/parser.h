// Parses a resource script into dialogs, menus, string tables and icons.
#pragma once

#include <string>

#include "tools/vantorc/model.h"

namespace vantorc {

struct ParseResult {
  Script script;
  bool ok = true;
  int errorLine = 0;  // line of the first error
  std::string error;
};

ParseResult ParseScript(const std::string& source);

}  // namespace vantorc
