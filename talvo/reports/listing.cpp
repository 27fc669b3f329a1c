// -L: each source as read, with line numbers at 103, page titles from the page writer and,
// as the switches ask, the action diagram in the margin (-A), the lines the preprocessor
// skipped marked "-" or left out (-K), keywords between printer codes (-~h), macro expansions
// under the lines that use them (-X 4), and before each function its heading block (-H 102)
// and its metric counters (-Q plus 4).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string_view>

#include "talvo/reports/action_diagram.h"
#include "talvo/reports/heading_block.h"
#include "talvo/reports/keyword_codes.h"
#include "talvo/reports/report_text.h"
#include "talvo/work/task_pool.h"

namespace talvo {
namespace {

// The text of a file, and where each of its lines starts in it (a CR before a line end is not
// part of the line).
struct SourceText {
  std::string bytes;
  std::vector<std::string_view> lines;
};

SourceText ReadLines(const std::string& path) {
  SourceText text;
  if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
    char block[64 * 1024];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) text.bytes.append(block, n);
    std::fclose(in);
  }
  const std::string_view all = text.bytes;
  for (std::size_t from = 0; from < all.size();) {
    const std::size_t end = std::min(all.find('\n', from), all.size());
    std::string_view line = all.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    text.lines.push_back(line);
    from = end + 1;
  }
  return text;
}

void AddExpanded(std::string& out, std::string_view line, std::size_t tab) {
  std::size_t column = 0;
  while (!line.empty()) {
    const std::size_t run = std::min(line.find('\t'), line.size());
    out.append(line.data(), run);
    column += DisplayWidth(line.substr(0, run));
    if (run == line.size()) break;
    const std::size_t n = tab - column % tab;
    out.append(n, ' ');
    column += n;
    line.remove_prefix(run + 1);
  }
}

bool IsCpp(const ReportContext& context, const std::string& name) {
  if (context.settings.options.cppParsing == 101) return true;
  const std::size_t dot = name.find_last_of('.');
  const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  return ext == "C" || ext == "cpp" || ext == "cc" || ext == "cxx" || ext == "hpp" || ext == "hh" || ext == "hxx";
}

// The functions measured, per file: the line each starts at (its return type), in line order.
using FunctionStarts = std::vector<std::vector<std::pair<std::uint32_t, FunctionId>>>;

FunctionStarts StartsByFile(const ModelView& model) {
  FunctionStarts starts(model.FileCount());
  for (const FunctionId id : MeasuredFunctions(model)) {
    const Held<Function> f = model.FunctionAt(id);
    if (f->definition.file < 0 || static_cast<std::size_t>(f->definition.file) >= starts.size()) continue;
    starts[static_cast<std::size_t>(f->definition.file)].push_back(
        {f->details.firstLine > 0 ? f->details.firstLine : f->definition.line, id});
  }
  for (auto& list : starts) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  return starts;
}

// A source's lines as the listing writes them, laid out on any thread and written to the pages
// afterwards, in the order of the sources.
class SourceLines {
 public:
  void Line(std::string_view line, std::size_t hang = PageWriter::kDefaultHang) {
    text_ += line;
    ends_.push_back({text_.size(), hang});
  }
  void WriteTo(PageWriter& out) const {
    std::size_t from = 0;
    for (const auto& [end, hang] : ends_) {
      out.Line(std::string_view(text_).substr(from, end - from), hang);
      from = end;
    }
  }

 private:
  std::string text_;
  std::vector<std::pair<std::size_t, std::size_t>> ends_;  // each line's end in text_, its hang
};

void WriteSource(const ReportContext& context, SourceLines& out, FileId file,
                 const std::vector<std::pair<std::uint32_t, FunctionId>>& starts) {
  const settings::OptionSet& o = context.settings.options;
  const std::string& name = context.model.FileName(file);
  const std::shared_ptr<const SourceStructure> read = context.parts.Structure(file);
  const SourceStructure& structure = *read;
  const bool numbers = o.listingMode == 103;
  const ActionDiagram diagram(o.actionDiagrams != 0 ? structure : SourceStructure{}, o.treeLineStyle == 102,
                              o.actionDiagramComments != 0);
  const KeywordCodes keywords(o, IsCpp(context, name));
  const std::size_t tab = o.spacesPerTab > 0 ? static_cast<std::size_t>(o.spacesPerTab) : 8;
  const SourceText source = ReadLines(name);
  std::vector<bool> skipped(source.lines.size() + 1, false);
  for (const LineRange& r : structure.skipped) {
    for (std::uint32_t l = r.first; l <= r.last && l < skipped.size(); ++l) skipped[l] = true;
  }
  const std::string blank = std::string(numbers ? 6 : 0, ' ') + "  ";
  auto start = starts.begin();
  auto expansion = structure.expansions.begin();
  bool inComment = false;
  std::string line, expanded;
  for (std::uint32_t n = 1; n <= source.lines.size(); ++n) {
    for (; start != starts.end() && start->first <= n; ++start) {
      if (start->first != n) continue;
      const FunctionId id = start->second;
      const std::string margin = diagram.Continuation(n > 1 ? n - 1 : 0);
      if (o.commentBlockMode == 102) {
        const std::size_t used = blank.size() + DisplayWidth(margin);
        const std::size_t width = o.pageWidth > 0 && static_cast<std::size_t>(o.pageWidth) > used + 40
                                      ? static_cast<std::size_t>(o.pageWidth) - used
                                      : 72;
        for (const std::string& text : HeadingBlock(context, id, width)) out.Line(blank + margin + text);
      }
      if (o.metricsDebugCounters != 0) {
        const Held<Function> f = context.model.FunctionAt(id);
        out.Line(blank + margin + "[" + f->name + ": " + MetricsText(context, f->details.metrics) + "]",
                 blank.size() + DisplayWidth(margin) + 1);
      }
    }
    const bool isSkipped = skipped[n];
    // Keywords are marked on every line, shown or not: a comment may open on a skipped one.
    std::string_view text = source.lines[n - 1];
    if (text.find('\t') != std::string_view::npos) {
      expanded.clear();
      AddExpanded(expanded, text, tab);
      text = expanded;
    }
    std::string marked;
    if (keywords.Active()) {
      marked = keywords.Mark(std::string(text), inComment);
      text = marked;
    }
    if (isSkipped && o.showFalsePreprocessor == 0) continue;
    line.clear();
    if (numbers) {
      char number[16];
      std::snprintf(number, sizeof number, "%5u ", static_cast<unsigned>(n));
      line += number;
    }
    line += isSkipped ? "- " : "  ";
    diagram.AddMargin(line, n, false);
    const std::size_t prefix = DisplayWidth(line);
    line += text;
    out.Line(line, prefix);
    for (; expansion != structure.expansions.end() && expansion->line <= n; ++expansion) {
      if (expansion->line == n) out.Line(blank + diagram.Continuation(n) + "    => " + expansion->text, blank.size() + 8);
    }
  }
}

}  // namespace

void WriteListing(const ReportContext& context, PageWriter& out) {
  const ModelView& model = context.model;
  const FunctionStarts starts = StartsByFile(model);
  // The sources in the order of their names (as every report of the model, whatever order
  // the units were parsed in).
  std::vector<FileId> sources;
  for (FileId i = 0; i < static_cast<FileId>(model.FileCount()); ++i) {
    if (model.FileFacts(i).isSource) sources.push_back(i);
  }
  auto layOut = [&](FileId file, SourceLines& lines) {
    WriteSource(context, lines, file, starts[static_cast<std::size_t>(file)]);
  };
  // The pool's threads lay out the sources a few ahead of the one being paged (without a pool,
  // this thread lays out each one as it comes to it).
  TaskPool alone(0);
  TaskPool& pool = context.pool != nullptr ? *context.pool : alone;
  struct Slot {
    SourceLines lines;
    std::atomic<bool> ready{false};
  };
  constexpr std::size_t kAhead = 32;
  std::vector<std::unique_ptr<Slot>> slots(sources.size());
  auto start = [&](std::size_t k) {
    slots[k] = std::make_unique<Slot>();
    Slot* slot = slots[k].get();
    pool.Add([&layOut, &sources, slot, k] {
      layOut(sources[k], slot->lines);
      slot->ready = true;
    });
  };
  for (std::size_t k = 0; k < std::min(kAhead, sources.size()); ++k) start(k);
  for (std::size_t k = 0; k < sources.size(); ++k) {
    Slot& slot = *slots[k];
    pool.RunUntil([&slot] { return slot.ready.load(); });
    out.SetHeading({"Source " + model.FileName(sources[k]), ""});
    out.NewPage();
    slot.lines.WriteTo(out);
    slots[k].reset();
    if (k + kAhead < sources.size()) start(k + kAhead);
  }
}

}  // namespace talvo
