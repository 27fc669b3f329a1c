// How a source already lays out what a Layout switch may ask to leave as it is: the step of its
// indentation and where its braces stand. The formatting library always decides these itself,
// so "leave" is done as "the way this source mostly does it".
#pragma once

#include <string_view>

namespace talvo {

struct SourceHabits {
  unsigned indentStep = 4;          // the most common step between nested lines, in columns
  bool openingBraceOwnLine = false; // "{" after ")" mostly on a line of its own
  bool closingBraceOwnLine = false; // "}" before else, while or catch mostly ends its line
};

SourceHabits FindHabits(std::string_view text, unsigned tabWidth);

}  // namespace talvo
