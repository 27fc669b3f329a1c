// Writes a compiled script as a C++ source that defines one ResourceSet.
#pragma once

#include <string>

#include "tools/vantorc/model.h"

namespace vantorc {

// A C++ string literal for text, every byte escaped where it has to be.
std::string CppLiteral(const std::string& text);

// True when symbol can name a C++ object.
bool IsCppIdentifier(const std::string& symbol);

// The source defining `extern const ResourceSet symbol`, whose name field is setName.
std::string EmitCpp(const Script& script, const std::string& setName, const std::string& symbol);

}  // namespace vantorc
