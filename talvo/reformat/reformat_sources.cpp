#include "talvo/reformat/reformat_sources.h"

#include <clang-c/Index.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "talvo/reformat/false_branches.h"
#include "talvo/reformat/heading_blocks.h"
#include "talvo/reformat/layout_style.h"
#include "talvo/reformat/reformat_text.h"
#include "talvo/reformat/source_habits.h"
#include "talvo/reformat/token_check.h"

namespace fs = std::filesystem;

namespace {

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

// Written to a scratch name first and renamed, so that a failed write leaves no half file.
bool WriteFile(const std::string& path, const std::string& text) {
  const std::string scratch = path + ".part";
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.close();
    if (!out) {
      std::remove(scratch.c_str());
      return false;
    }
  }
  std::error_code error;
  fs::rename(scratch, path, error);
  if (error) std::remove(scratch.c_str());
  return !error;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::exists(a, error) && fs::exists(b, error) && fs::equivalent(a, b, error);
}

struct Outcome {
  bool written = false;
  bool identical = false;
  std::vector<std::string> warnings;
};

Outcome ReformatOne(CXIndex index, const std::string& source, const std::vector<std::string>& sources,
                    const ReportContext& context, const ParseRules& rules) {
  Outcome outcome;
  const std::string target = ReformattedName(source);
  for (const std::string& other : sources) {
    if (other == target || SameFile(other, target)) {
      outcome.warnings.push_back(source + ": not reformatted: " + target + " is a source of this run");
      return outcome;
    }
  }
  std::string text;
  if (!ReadFile(source, text)) {
    outcome.warnings.push_back(source + ": cannot be read");
    return outcome;
  }
  const OptionSet& o = context.settings.options;
  const unsigned tab = o.spacesPerTab > 0 ? static_cast<unsigned>(o.spacesPerTab) : 1;
  const LayoutStyle style = LayoutStyleFor(o, FindHabits(text, tab));
  // The heading blocks go in first; the library then lays them out with the rest.
  const std::string headed = WithHeadingBlocks(text, context, source, style.commentEnd);
  std::vector<TextRange> untouched;
  if (style.keepFalseBranches) untouched = FalseBranches(index, source, headed, ArgumentsFor(rules, source));
  const Reformatted result = ReformatText(headed, source, style, untouched);
  if (!result.ok) {
    outcome.warnings.push_back(source + ": not reformatted: " + result.error);
    return outcome;
  }
  ParseRules language;
  language.cppEverywhere = rules.cppEverywhere;
  const TokenComparison check = CompareTokens(index, source, text, result.text, ArgumentsFor(language, source));
  if (!check.same) {
    outcome.warnings.push_back(source + ": not reformatted: the result would not be the same program (" +
                               check.difference + ")");
    return outcome;
  }
  outcome.identical = true;
  if (!WriteFile(target, result.text)) {
    outcome.warnings.push_back(target + ": cannot be written");
    return outcome;
  }
  outcome.written = true;
  return outcome;
}

}  // namespace

std::string ReformattedName(const std::string& source) { return source + ".NEW"; }

ReformatReport ReformatSources(const std::vector<std::string>& sources, const ReportContext& context,
                               const ParseRules& rules, unsigned jobs,
                               const std::function<void(const std::string&)>& warn) {
  std::vector<Outcome> outcomes(sources.size());
  std::atomic<std::size_t> next{0};
  std::mutex reporting;
  auto work = [&] {
    CXIndex index = clang_createIndex(0, 0);
    for (std::size_t i = next++; i < sources.size(); i = next++) {
      outcomes[i] = ReformatOne(index, sources[i], sources, context, rules);
      std::lock_guard<std::mutex> lock(reporting);
      for (const std::string& w : outcomes[i].warnings) warn(w);
    }
    clang_disposeIndex(index);
  };
  const unsigned workers = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(sources.size())));
  std::vector<std::thread> threads;
  for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();

  ReformatReport report;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    report.identical += outcomes[i].identical;
    if (outcomes[i].written) report.written.push_back(sources[i] + " into " + ReformattedName(sources[i]));
    else ++report.failures;
  }
  return report;
}
