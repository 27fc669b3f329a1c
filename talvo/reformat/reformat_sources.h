// -L 104: every source reformatted as the Layout switches say, each into a new file beside it,
// checked to hold the same tokens as the source before it is written.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "talvo/cli/run_settings.h"
#include "talvo/parse/parse_rules.h"
#include "talvo/reformat/reformatter.h"
#include "talvo/reports/report.h"

namespace talvo {

// Each source laid out anew into ReformattedName(source); what ReformatSources does in the
// plugin, which is where this is built (reformatter.h).
ReformatReport ReformatWithClangFormat(const std::vector<std::string>& sources, const ReportContext& context,
                                       const ParseRules& rules, unsigned jobs,
                                       const std::function<void(const std::string&)>& warn);

}  // namespace talvo
