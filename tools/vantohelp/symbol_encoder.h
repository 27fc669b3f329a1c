#pragma once
// Turning expanded topic bytes into the symbols of a compressed record.
#include <cstdint>
#include <vector>

#include "tools/vantohelp/keyword_table.h"

namespace vantohelp {

// Keywords for whole words of text bytes, blank runs (0x18), byte runs (0x19), escapes (0x1A).
std::vector<std::uint8_t> EncodeSymbols(const std::vector<std::uint8_t>& bytes, const std::vector<bool>& isText,
                                   const KeywordTable& keywords);

}  // namespace vantohelp
