// Any bytes, any tab size, cut anywhere: the encoded text lines up exactly as the input, is never
// longer, and does not depend on where the input was cut.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "veltran/tab_encoder.h"

namespace {

// The text as it shows with tab stops every `tabSize` columns: tabs turned into blanks.
std::string Expand(const std::string& text, int tabSize) {
  std::string shown;
  std::size_t column = 0;
  for (char c : text) {
    if (c == '\t') {
      do {
        shown.push_back(' ');
      } while (++column % static_cast<std::size_t>(tabSize) != 0);
    } else {
      shown.push_back(c);
      column = c == '\n' ? 0 : column + 1;
    }
  }
  return shown;
}

std::string Encode(const std::string& text, std::int16_t tabSize, std::size_t cut) {
  veltran::TabEncoder encoder(tabSize);
  std::vector<unsigned char> out(text.size() + 2 * veltran::TabEncoder::kSlack);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t written = encoder.Encode(bytes, cut, out.data());
  written += encoder.Encode(bytes + cut, text.size() - cut, out.data() + written);
  written += encoder.Finish(out.data() + written);
  return std::string(reinterpret_cast<const char*>(out.data()), written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::int16_t tabSize = static_cast<std::int16_t>(veltran::TabEncoder::kMinTabSize + data[0] % 15);
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::size_t cut = text.empty() ? 0 : data[1] % (text.size() + 1);

  const std::string whole = Encode(text, tabSize, text.size());
  if (whole.size() > text.size()) std::abort();
  if (Expand(whole, tabSize) != Expand(text, tabSize)) std::abort();
  if (Encode(text, tabSize, cut) != whole) std::abort();
  return 0;
}
