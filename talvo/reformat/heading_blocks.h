// -H in reformatted source: 102 puts a fresh heading block before each function (one an earlier
// run put there is replaced); 103 renews, where they stand, the blocks an earlier run wrote.
// Either way a function never gets two. The blocks are the listing's, as comments.
#pragma once

#include <string>
#include <string_view>

#include "talvo/reports/report.h"

namespace talvo {

// `source` as the run names it; `width` the longest line of a block.
std::string WithHeadingBlocks(std::string_view text, const ReportContext& context, const std::string& source,
                              std::size_t width);

}  // namespace talvo
