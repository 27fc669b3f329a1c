/*
 * Writes each line of a topic as a length byte, its text, a two-byte size and an area of attribute
 * runs and cross-references. The two output vectors grow together through Put, one flag per byte,
 * so that text can be told from lengths and attributes. Both are appended to, not cleared.
 */
#include "tools/vantohelp/line_records.h"

#include <cstddef>
#include <cstdint>

namespace vantohelp {
namespace {

void Put(std::vector<std::uint8_t>& bytes, std::vector<bool>& isText, std::uint8_t b, bool text) {
  bytes.push_back(b);
  isText.push_back(text);
}

}  // namespace

void EncodeLineRecords(const HelpTopic& topic, std::vector<std::uint8_t>& bytes, std::vector<bool>& isText) {
  for (const HelpLine& line : topic.lines) {
    std::string text = line.control ? std::string(1, kControlCharacter) + line.text : line.text;
    // The length counts itself, so the parser's limit of 254 characters, with the '>' included,
    // just fits a byte.
    Put(bytes, isText, static_cast<std::uint8_t>(text.size() + 1), false);
    for (char c : text) Put(bytes, isText, static_cast<std::uint8_t>(c), true);

    std::vector<std::uint8_t> area;
    std::size_t last = 0;
    if (!line.control)
      for (std::size_t i = 0; i < line.attrs.size(); ++i)
        if (line.attrs[i] != 0) last = i + 1;
    // Attributes 0 0 7 7 0 give last = 4 and the pairs 0,2 and 7,2; the trailing zero is dropped.
    for (std::size_t i = 0; i < last;) {
      std::uint8_t a = line.attrs[i];
      std::size_t n = 1;
      while (i + n < last && line.attrs[i + n] == a && n < 255) ++n;
      area.push_back(a);
      area.push_back(static_cast<std::uint8_t>(n));
      i += n;
    }
    if (!line.refs.empty()) {
      area.push_back(0xFF);
      for (const CrossRefSpec& x : line.refs) {
        area.push_back(x.firstColumn);
        area.push_back(x.lastColumn);
        if (x.isNumber) {
          area.push_back(0);
          area.push_back(static_cast<std::uint8_t>(x.number));
          area.push_back(static_cast<std::uint8_t>(x.number >> 8));
        } else {
          area.insert(area.end(), x.name.begin(), x.name.end());
          area.push_back(0);
        }
      }
    }
    // The size includes its own two bytes, so a line without attributes and references stores 2.
    std::size_t m = area.size() + 2;
    Put(bytes, isText, static_cast<std::uint8_t>(m), false);
    Put(bytes, isText, static_cast<std::uint8_t>(m >> 8), false);
    for (std::uint8_t b : area) Put(bytes, isText, b, false);
  }
}

}  // namespace vantohelp
