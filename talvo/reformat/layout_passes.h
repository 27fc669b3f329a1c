// What is done to the library's result where it has no option of its own: a function's braces
// on lines of their own set one level in or at the margin, and comments moved to their columns.
// Only blanks before a brace or a comment change; lines inside `untouched` stay as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "talvo/reformat/layout_style.h"
#include "talvo/reformat/reformat_text.h"

namespace talvo {

std::string PlaceBracesAndComments(std::string_view text, const LayoutStyle& style,
                                   const std::vector<TextRange>& untouched);

}  // namespace talvo
