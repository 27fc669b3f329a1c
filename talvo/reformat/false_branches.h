// The lines a source's preprocessor skips (false #if branches), found by parsing it with the
// run's compiler arguments.
#pragma once

#include <string>
#include <vector>

#include "talvo/reformat/reformat_text.h"

namespace talvo {

// Whole lines between a false branch's directive and the directive that ends it, in the
// source's own text; `index` is a libclang CXIndex owned by the calling thread.
std::vector<TextRange> FalseBranches(void* index, const std::string& source, const std::string& text,
                                     const std::vector<std::string>& arguments);

}  // namespace talvo
