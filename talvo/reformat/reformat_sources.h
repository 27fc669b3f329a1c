// -L 104: every source reformatted as the Layout switches say, each into a new file beside it,
// checked to hold the same tokens as the source before it is written.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "talvo/cli/run_settings.h"
#include "talvo/parse/parse_rules.h"
#include "talvo/reports/report.h"

namespace talvo {

// Where the reformatted text of `source` goes: "NAME.NEW" beside it ("kernel/fork.c" into
// "kernel/fork.c.NEW"). A source is never overwritten: the run refuses a name that is one of
// its own sources.
std::string ReformattedName(const std::string& source);

struct ReformatReport {
  std::vector<std::string> written;  // "SOURCE into NAME.NEW", in the order of the sources
  int failures = 0;                  // files not written
};

// `context` gives the heading blocks (-H); `warn` is called one call at a time with
// "FILE: message".
ReformatReport ReformatSources(const std::vector<std::string>& sources, const ReportContext& context,
                               const ParseRules& rules, unsigned jobs,
                               const std::function<void(const std::string&)>& warn);

}  // namespace talvo
