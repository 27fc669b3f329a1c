// Prints a compiled script in a readable line form, so a template can be read back and compared.
#pragma once

#include <string>

#include "tools/vantorc/model.h"

namespace vantorc {

// The kind of a control as the dump names it (static, button, defbutton, radio, ...).
std::string ControlKind(const Control& control);

std::string DumpScript(const Script& script);

}  // namespace vantorc
