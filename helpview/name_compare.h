#pragma once
// The comparison of a wanted topic name with a name as it stands in a help file.
#include <cstdint>

namespace helpview {

constexpr std::uint32_t kWholeName = 0xFFFF;

// text holds textLength bytes; when textEnds is false, running past them is a mismatch (the
// text goes on outside what was read), otherwise their end is the end of the text.
bool NamesMatch(const char* wanted, const std::uint8_t* text, std::uint32_t textLength, bool textEnds,
                std::uint32_t count, bool caseSensitive, bool blankEnds);

}  // namespace helpview
