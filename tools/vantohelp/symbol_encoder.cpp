/*
 * Turns topic bytes into symbols in one pass from left to right, trying a keyword first, then a
 * run, then a single byte, with i moved past whatever was consumed.
 */
#include "tools/vantohelp/symbol_encoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vantohelp {

std::vector<std::uint8_t> EncodeSymbols(const std::vector<std::uint8_t>& bytes, const std::vector<bool>& isText,
                                   const KeywordTable& keywords) {
  std::vector<std::uint8_t> out;
  std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    std::uint8_t b = bytes[i];
    // A word starts only at the beginning or after a blank or a non-text byte, so a keyword does
    // not replace the tail of a longer word.
    bool wordStart = isText[i] && b != ' ' && (i == 0 || !isText[i - 1] || bytes[i - 1] == ' ');
    if (wordStart && !keywords.numbers.empty()) {
      std::size_t j = i;
      while (j < n && isText[j] && bytes[j] != ' ') ++j;
      auto it = keywords.numbers.find(std::string(bytes.begin() + i, bytes.begin() + j));
      if (it != keywords.numbers.end()) {
        bool blank = j < n && isText[j] && bytes[j] == ' ';
        // The number's high bits go into the first symbol: keyword 300 (0x12C) gives 0x11, 0x2C,
        // or 0x15, 0x2C when it takes the following blank with it.
        out.push_back(static_cast<std::uint8_t>((blank ? 0x14 : 0x10) + (it->second >> 8)));
        out.push_back(static_cast<std::uint8_t>(it->second & 0xFF));
        i = blank ? j + 1 : j;
        continue;
      }
    }
    std::size_t run = 1;
    while (i + run < n && bytes[i + run] == b && run < 255) ++run;
    if (b == ' ' && run >= 3) {
      out.push_back(0x18);
      out.push_back(static_cast<std::uint8_t>(run));
      i += run;
      continue;
    }
    // The run form takes three symbols, so it gains only from four bytes on.
    if (run >= 4) {
      out.push_back(0x19);
      out.push_back(b);
      out.push_back(static_cast<std::uint8_t>(run));
      i += run;
      continue;
    }
    // These values introduce codes, so a literal one needs the escape in front.
    if (b >= 0x10 && b <= 0x1A) out.push_back(0x1A);
    out.push_back(b);
    ++i;
  }
  return out;
}

}  // namespace vantohelp
