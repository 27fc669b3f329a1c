// UTF-8 decoding that never fails.
#pragma once

#include <cstddef>
#include <string_view>

namespace pixel {

// Decodes the next character of a UTF-8 text at `pos` and advances `pos`; a byte that does not
// start a well-formed sequence is taken as a Latin-1 character.
char32_t NextCharacter(std::string_view text, std::size_t& pos);

}  // namespace pixel
