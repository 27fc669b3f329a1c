// Whether a reformatted source is still the same program: the compiler's tokens of the
// original and of the result, comments and blanks aside, compared one by one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvo {

struct TokenComparison {
  bool same = false;
  std::size_t tokens = 0;       // in the original
  std::string difference;       // when not the same: "line N: `a` became `b`"
};

// `language` holds the compiler's language arguments for the source ("-x c" ...); `index` is a
// libclang CXIndex owned by the calling thread.
TokenComparison CompareTokens(void* index, const std::string& source, std::string_view original,
                              std::string_view result, const std::vector<std::string>& language);

}  // namespace talvo
