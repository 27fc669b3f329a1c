// Encoding one code point as UTF-8, for the kit's texts (edit fields, screen rows).
#pragma once

#include <string>

// Appends ch as UTF-8 (code points of the basic plane and above).
void AppendUtf8(std::string& out, char32_t ch);
