// -H 104: the comment documentation: for each function, in source order, its signature and
// the comment block written before it (or at the head of its body).
#include <algorithm>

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
  const ModelView& model = context.model;
  // In source order: by definition, then name (functions are numbered by name, then place).
  std::vector<std::pair<Place, FunctionId>> list;
  for (const FunctionId id : MeasuredFunctions(model)) list.emplace_back(model.FunctionAt(id)->definition, id);
  std::sort(list.begin(), list.end());
  const std::string indent = context.extraIndent ? "    " : "";
  for (const auto& [place, id] : list) {
    const Held<Function> held = model.FunctionAt(id);
    const Function& f = *held;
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
