// UTF-8: encoding and decoding one code point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// The length of the UTF-8 form of cp (1 to 4 bytes).
constexpr std::size_t Utf8Length(char32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

// Writes the UTF-8 form of cp to out (room for 4 bytes); returns its length.
std::size_t EncodeUtf8(char32_t cp, char* out);

// Appends cp as UTF-8 (code points of the basic plane and above).
void AppendUtf8(std::string& out, char32_t cp);

// Decodes one UTF-8 sequence at the start of `text`; returns its length (at least 1) and sets
// `cp` (U+FFFD for a malformed sequence).
std::size_t DecodeUtf8(std::string_view text, char32_t& cp);

}  // namespace base
