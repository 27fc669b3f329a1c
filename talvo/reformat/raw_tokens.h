// The tokens of a text as the compiler's lexer sees them before preprocessing, comments kept:
// where each begins and ends, and whether it starts its line. The layout passes that follow the
// formatting library work on these, so that nothing inside a string or a comment is mistaken
// for code.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace talvo {

struct RawToken {
  std::size_t begin = 0;  // offset in the text
  std::size_t end = 0;    // one past the last character
  bool comment = false;
  bool lineStart = false;  // nothing but blanks before it on its line
  bool Is(std::string_view text, std::string_view spelling) const {
    return text.substr(begin, end - begin) == spelling;
  }
};

std::vector<RawToken> LexRaw(std::string_view text);

// The offset where the line holding `offset` begins, and the column (from 0) of `offset` on it,
// tabs counted to the next multiple of `tabWidth`.
std::size_t LineBegin(std::string_view text, std::size_t offset);
std::size_t ColumnOf(std::string_view text, std::size_t offset, unsigned tabWidth);

}  // namespace talvo
