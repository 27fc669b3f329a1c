/*
 * Compares two names byte by byte up to a mismatch, a common end or the count. An empty wanted
 * name matches any text.
 */
#include "helpview/name_compare.h"

#include <cstdint>

#include "base/ascii.h"

namespace helpview {
bool NamesMatch(const char* wanted, const std::uint8_t* text, std::uint32_t textLength, bool textEnds,
                std::uint32_t count, bool caseSensitive, bool blankEnds) {
  if (wanted[0] == '\0') return true;
  std::uint32_t limit = count == kWholeName ? UINT32_MAX : count;
  std::uint8_t w = 0, t = 0;
  for (std::uint32_t i = 0;; ++i) {
    if (i >= limit) return true;
    w = static_cast<std::uint8_t>(wanted[i]);
    if (i < textLength)
      t = text[i];
    else if (textEnds)
      t = 0;
    else
      return false;
    if (!caseSensitive) {
      w = base::AsciiUpper(w);
      t = base::AsciiUpper(t);
    }
    if (w != t) break;
    if (w == 0) return true;
  }
  // Wanted "abc" against the text "abc def" stops with w at 0 and t at a blank, a match only with
  // blankEnds.
  return blankEnds && w == 0 && (t == ' ' || t == '\t' || t == '\r');
}

}  // namespace helpview
