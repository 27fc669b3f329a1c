/*
 * Lays out each source on a worker and writes the result under a new name, but only after its
 * tokens have been compared with those of the source as read. ReformatOne takes one source through
 * all the steps and stops at the first that fails; ReformatWithClangFormat runs it for the whole
 * list and gathers the outcomes into one report. The C entry at the end hands a request's fields
 * to that function.
 */
#include "talvo/reformat/reformat_sources.h"

#include <clang-c/Index.h>

#include <filesystem>
#include <mutex>

#include "talvo/parse/parse_all.h"
#include "talvo/reformat/false_branches.h"
#include "talvo/reformat/heading_blocks.h"
#include "talvo/reformat/layout_style.h"
#include "talvo/reformat/reformat_text.h"
#include "talvo/reformat/source_habits.h"
#include "base/text_file.h"
#include "talvo/reformat/token_check.h"

namespace talvo {

namespace fs = std::filesystem;

namespace {

// Whether `target` is one of the run's sources, by name or as the same file under another name.
bool IsSource(const std::string& target, const std::vector<std::string>& sources) {
  // With a.c and a.c.NEW both in the run, a.c is refused because its target is the other source. A
  // target that does not exist yet cannot overwrite anything, and a failed comparison counts as a
  // different file.
  std::error_code error;
  if (!fs::exists(target, error)) return false;
  for (const std::string& source : sources) {
    if (source == target || fs::equivalent(source, target, error)) return true;
  }
  return false;
}

struct Outcome {
  bool written = false;
  std::vector<std::string> warnings;
};

// Each early return leaves one warning and written false, so the caller can count failures from
// written alone.
Outcome ReformatOne(CXIndex index, const std::string& source, const std::vector<std::string>& sources,
                    const ReportContext& context, const ParseRules& rules) {
  Outcome outcome;
  const std::string target = ReformattedName(source);
  if (IsSource(target, sources)) {
    outcome.warnings.push_back(source + ": not reformatted: " + target + " is a source of this run");
    return outcome;
  }
  std::string text;
  if (!base::ReadTextFile(source, text)) {
    outcome.warnings.push_back(source + ": cannot be read");
    return outcome;
  }
  const settings::OptionSet& o = context.settings.options;
  // A tab width of zero or less becomes 1, since a negative number cast to unsigned would be huge.
  const unsigned tab = o.spacesPerTab > 0 ? static_cast<unsigned>(o.spacesPerTab) : 1;
  const LayoutStyle style = LayoutStyleFor(o, FindHabits(text, tab));
  // The heading blocks go in first; the library then lays them out with the rest.
  const std::string headed = WithHeadingBlocks(text, context, source, style.commentEnd);
  std::vector<TextRange> untouched;
  // The ranges are offsets, so they must be taken from headed, the text ReformatText gets, and not
  // from text.
  if (style.keepFalseBranches) untouched = FalseBranches(index, source, headed, ArgumentsFor(rules, source));
  const Reformatted result = ReformatText(headed, source, style, untouched);
  if (!result.ok) {
    outcome.warnings.push_back(source + ": not reformatted: " + result.error);
    return outcome;
  }
  ParseRules language;
  language.cppEverywhere = rules.cppEverywhere;
  // The comparison is with text, from before the heading blocks went in. It skips comments, so a
  // heading passes only if it adds nothing but comments.
  const TokenComparison check = CompareTokens(index, source, text, result.text, ArgumentsFor(language, source));
  if (!check.same) {
    outcome.warnings.push_back(source + ": not reformatted: the result would not be the same program (" +
                               check.difference + ")");
    return outcome;
  }
  if (!base::WriteTextFile(target, result.text)) {
    outcome.warnings.push_back(target + ": cannot be written");
    return outcome;
  }
  outcome.written = true;
  return outcome;
}

}  // namespace

ReformatReport ReformatWithClangFormat(const std::vector<std::string>& sources, const ReportContext& context,
                                       const ParseRules& rules, unsigned jobs,
                                       const std::function<void(const std::string&)>& warn) {
  std::vector<Outcome> outcomes(sources.size());
  std::mutex reporting;
  OnWorkers(sources.size(), jobs, [&](void* index, std::size_t i) {
    // Each call writes only its own slot, so outcomes needs no lock; the lock keeps calls of warn
    // from overlapping. The loop below reads the slots unlocked and so relies on OnWorkers having
    // finished.
    outcomes[i] = ReformatOne(static_cast<CXIndex>(index), sources[i], sources, context, rules);
    std::lock_guard<std::mutex> lock(reporting);
    for (const std::string& w : outcomes[i].warnings) warn(w);
  });

  ReformatReport report;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (outcomes[i].written) report.written.push_back(sources[i] + " into " + ReformattedName(sources[i]));
    else ++report.failures;
  }
  return report;
}

extern "C" void talvo_reformat_sources(const ReformatRequest& request, ReformatReport& report) {
  report = ReformatWithClangFormat(request.sources, request.context, request.rules, request.jobs, request.warn);
}

}  // namespace talvo
