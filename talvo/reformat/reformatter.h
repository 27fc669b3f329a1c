// -L 104 as a run asks for it. The reformatter stands on clang's Format library (libclang-cpp
// and LLVM, a C++ API), so it is a plugin of the program's own, talvo_reformat.so
// (reformat_sources.h), loaded by the first run of the program that reformats.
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
inline std::string ReformattedName(const std::string& source) { return source + ".NEW"; }

struct ReformatReport {
  std::vector<std::string> written;  // "SOURCE into NAME.NEW", in the order of the sources
  int failures = 0;                  // files not written
};

// `context` gives the heading blocks (-H); `warn` is called one call at a time with
// "FILE: message". When the plugin cannot be loaded, `warn` is told so once and no source is
// written.
ReformatReport ReformatSources(const std::vector<std::string>& sources, const ReportContext& context,
                               const ParseRules& rules, unsigned jobs,
                               const std::function<void(const std::string&)>& warn);

// What the program hands the plugin.
struct ReformatRequest {
  const std::vector<std::string>& sources;
  const ReportContext& context;
  const ParseRules& rules;
  unsigned jobs;
  const std::function<void(const std::string&)>& warn;
};

// The plugin's one entry, looked up by this name when it is loaded. It takes the program's own
// functions (the model, the reports' heading blocks, the workers) from the program.
extern "C" void talvo_reformat_sources(const ReformatRequest& request, ReformatReport& report);

}  // namespace talvo
