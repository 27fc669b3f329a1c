// -H 104: the comment documentation: for each function, in source order, its signature and
// the comment block written before it (or at the head of its body).
#include <algorithm>
#include <tuple>

#include "talvo/reports/report_text.h"

namespace talvo {
namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t end = text.find('\n', from);
    lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return lines;
}

}  // namespace

void WriteCommentDocs(const ReportContext& context, PageWriter& out) {
  const Program& program = context.program;
  std::vector<FunctionId> list = MeasuredFunctions(program);
  std::sort(list.begin(), list.end(), [&](FunctionId a, FunctionId b) {
    const Function& fa = program.functions[static_cast<std::size_t>(a)];
    const Function& fb = program.functions[static_cast<std::size_t>(b)];
    return std::tie(fa.definition, fa.name) < std::tie(fb.definition, fb.name);
  });
  const std::string indent = context.extraIndent ? "    " : "";
  for (const FunctionId id : list) {
    const Function& f = program.functions[static_cast<std::size_t>(id)];
    const std::shared_ptr<const FunctionDetails> details = context.parts.Details(id);
    out.Line(f.name + "  " + PlaceText(context, f.definition));
    out.Line(indent + details->signature, indent.size() + 4);
    if (details->comment.empty()) {
      out.Line(indent + "(no comment)");
    } else {
      for (std::string line : SplitLines(details->comment)) {
        std::size_t lead = 0;
        while (lead < line.size() && (line[lead] == ' ' || line[lead] == '\t')) ++lead;
        out.Line(indent + (lead > 0 ? " " : "") + line.substr(lead), indent.size() + 2);
      }
    }
    out.Line("");
  }
}

}  // namespace talvo
