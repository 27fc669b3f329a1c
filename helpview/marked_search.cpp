/*
 * Reads a file slot in overlapping windows and returns the first ">>" at a line start whose name
 * passes NamesMatch. The name is compared together with its terminating 0, so "abc" does not find
 * "abcd".
 */
#include "helpview/marked_search.h"

#include <cstdint>
#include <cstring>

#include "helpview/file_slots.h"
#include "helpview/name_compare.h"

namespace helpview {

std::uint32_t FindMarkedLine(std::uint16_t slot, std::uint32_t from, const char* name) {
  std::uint8_t window[kMarkedWindow];
  std::uint32_t count = static_cast<std::uint32_t>(std::strlen(name)) + 1;
  // The window starts one byte early so that the byte in front of the first candidate is seen.
  std::uint32_t pos = from > 0 ? from - 1 : 0;
  std::uint32_t first = from > 0 ? 1 : 0;
  for (;;) {
    std::uint32_t n = ReadFileSlot(slot, pos, window, kMarkedWindow);
    if (n == 0) return kNoMarkedLine;
    bool full = n == kMarkedWindow;
    for (std::uint32_t i = first; i + 1 < n; ++i) {
      if (window[i] != '>' || window[i + 1] != '>') continue;
      bool lineStart = (pos + i == 0) || (i > 0 && window[i - 1] == '\n');
      if (!lineStart) continue;
      if (NamesMatch(name, window + i + 2, n - i - 2, !full, count, false, true)) return pos + i;
    }
    if (!full || pos > UINT32_MAX - 2 * kMarkedWindow) return kNoMarkedLine;
    // The step of 448 bytes lets a line that starts in the last 63 bytes be compared again with
    // more text behind it.
    pos += kMarkedWindow - kMarkedOverlap;
    first = 1;
  }
}

}  // namespace helpview
