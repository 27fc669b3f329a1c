// One source's text laid out in a style: the formatting library first, then what the library
// has no option for (spacing left as read, function braces, comment columns). Only the space
// between tokens ever changes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "talvo/reformat/layout_style.h"

namespace talvo {

struct TextRange {
  std::size_t begin = 0;
  std::size_t end = 0;  // one past the last character
};

struct Reformatted {
  bool ok = false;
  std::string text;
  std::string error;  // when not ok: what the library said
};

// `untouched`: whole lines that are left exactly as they are (sorted, not overlapping).
Reformatted ReformatText(std::string_view text, const std::string& fileName, const LayoutStyle& style,
                         const std::vector<TextRange>& untouched);

}  // namespace talvo
