// -L: each source as read, with line numbers at 103, page titles from the page writer and,
// as the switches ask, the action diagram in the margin (-A), the lines the preprocessor
// skipped marked "-" or left out (-K), keywords between printer codes (-~h), macro expansions
// under the lines that use them (-X 4), and before each function its heading block (-H 102)
// and its metric counters (-Q plus 4).
#include <fstream>
#include <map>
#include <set>

#include "talvo/reports/action_diagram.h"
#include "talvo/reports/heading_block.h"
#include "talvo/reports/keyword_codes.h"
#include "talvo/reports/report_text.h"

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string ExpandTabs(const std::string& line, std::size_t tab) {
  std::string out;
  std::size_t column = 0;
  for (const char c : line) {
    if (c == '\t') {
      const std::size_t n = tab - column % tab;
      out.append(n, ' ');
      column += n;
    } else {
      out += c;
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;
    }
  }
  return out;
}

bool IsCpp(const ReportContext& context, const std::string& name) {
  if (context.settings.options.cppParsing == 101) return true;
  const std::size_t dot = name.find_last_of('.');
  const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  return ext == "C" || ext == "cpp" || ext == "cc" || ext == "cxx" || ext == "hpp" || ext == "hh" || ext == "hxx";
}

void WriteSource(const ReportContext& context, PageWriter& out, FileId file) {
  const Program& program = context.program;
  const settings::OptionSet& o = context.settings.options;
  const std::string& name = program.FileName(file);
  const std::shared_ptr<const SourceStructure> read = context.parts.Structure(file);
  const SourceStructure& structure = *read;
  const bool numbers = o.listingMode == 103;
  const ActionDiagram diagram(o.actionDiagrams != 0 ? structure : SourceStructure{}, o.treeLineStyle == 102,
                              o.actionDiagramComments != 0);
  const KeywordCodes keywords(o, IsCpp(context, name));
  std::map<std::uint32_t, std::vector<FunctionId>> starts;
  for (const FunctionId id : MeasuredFunctions(program)) {
    const Function& f = program.functions[static_cast<std::size_t>(id)];
    if (f.definition.file == file) starts[f.details.firstLine > 0 ? f.details.firstLine : f.definition.line].push_back(id);
  }
  std::set<std::uint32_t> skipped;
  for (const LineRange& r : structure.skipped) {
    for (std::uint32_t l = r.first; l <= r.last; ++l) skipped.insert(l);
  }
  const std::size_t tab = o.spacesPerTab > 0 ? static_cast<std::size_t>(o.spacesPerTab) : 8;
  const std::vector<std::string> lines = ReadLines(name);
  auto expansion = structure.expansions.begin();
  bool inComment = false;
  for (std::uint32_t n = 1; n <= lines.size(); ++n) {
    const std::string blank = std::string(numbers ? 6 : 0, ' ') + "  ";
    if (const auto at = starts.find(n); at != starts.end()) {
      for (const FunctionId id : at->second) {
        const std::string margin = diagram.Continuation(n > 1 ? n - 1 : 0);
        if (o.commentBlockMode == 102) {
          const std::size_t used = blank.size() + DisplayWidth(margin);
          const std::size_t width = o.pageWidth > 0 && static_cast<std::size_t>(o.pageWidth) > used + 40
                                        ? static_cast<std::size_t>(o.pageWidth) - used
                                        : 72;
          for (const std::string& line : HeadingBlock(context, id, width)) out.Line(blank + margin + line);
        }
        if (o.metricsDebugCounters != 0) {
          const Function& f = program.functions[static_cast<std::size_t>(id)];
          out.Line(blank + margin + "[" + f.name + ": " + MetricsText(context, f.details.metrics) + "]",
                   blank.size() + DisplayWidth(margin) + 1);
        }
      }
    }
    const bool isSkipped = skipped.count(n) != 0;
    const std::string text = keywords.Mark(ExpandTabs(lines[n - 1], tab), inComment);
    if (isSkipped && o.showFalsePreprocessor == 0) continue;
    std::string prefix = numbers ? std::string(5 - std::min<std::size_t>(5, std::to_string(n).size()), ' ') +
                                       std::to_string(n) + " "
                                 : std::string();
    prefix += isSkipped ? "- " : "  ";
    prefix += diagram.Margin(n);
    out.Line(prefix + text, DisplayWidth(prefix));
    for (; expansion != structure.expansions.end() && expansion->line <= n; ++expansion) {
      if (expansion->line == n) out.Line(blank + diagram.Continuation(n) + "    => " + expansion->text, blank.size() + 8);
    }
  }
}

}  // namespace

void WriteListing(const ReportContext& context, PageWriter& out) {
  const Program& program = context.program;
  // The sources in the order of their names (as every report of the model, whatever order
  // the units were parsed in).
  for (std::size_t i = 0; i < program.files.size(); ++i) {
    if (!program.structure[i].isSource) continue;
    out.SetHeading({"Source " + program.files[i], ""});
    out.NewPage();
    WriteSource(context, out, static_cast<FileId>(i));
  }
}
