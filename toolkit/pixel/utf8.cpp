/*
 * Decodes one character per call, falling back to the single byte at pos whenever the sequence is
 * malformed, so the caller always moves forward.
 */
#include "toolkit/pixel/utf8.h"

#include <cstddef>

namespace pixel {

// pos must be below text.size(), as the first byte is read unchecked.
char32_t NextCharacter(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char b = byte(pos);
  const int extra = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 0;
  if (extra == 0 || pos + extra >= text.size()) {
    ++pos;
    return b;
  }
  char32_t c = b & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    unsigned char n = byte(pos + i);
    if ((n & 0xC0) != 0x80) {
      ++pos;
      return b;
    }
    c = (c << 6) | (n & 0x3F);
  }
  static const char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms, surrogates and values beyond Unicode's range.
  if (c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
    ++pos;
    return b;
  }
  pos += extra + 1;
  return c;
}

}  // namespace pixel
