// The heading block written before a function (-H 102): a comment box with its name, file,
// line range, parameters, callers, callees and metrics. The listing writes it before each
// function; reformatted sources insert the same block.
#pragma once

#include <string>
#include <vector>

#include "talvo/reports/report.h"

namespace talvo {

// The block's lines (each without a line end), as C comment lines no wider than `width`
// columns (at least 40). `function` indexes context.program.functions.
std::vector<std::string> HeadingBlock(const ReportContext& context, FunctionId function, std::size_t width);

}  // namespace talvo
