#pragma once
// Reading help sources into a HelpSource.
#include <string>
#include <vector>

#include "tools/vantohelp/help_source.h"

namespace vantohelp {

// Parses the text of one source file into source; false with error set on the first error.
bool ParseSource(const std::string& file, const std::string& text, HelpSource& source, SourceError& error);
// Checks what needs all files: unique names, known targets, context numbers in range.
bool CheckSource(const HelpSource& source, SourceError& error);

}  // namespace vantohelp
