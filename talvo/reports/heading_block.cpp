/*
 * Builds a boxed C comment about one function and returns it as lines of text, leaving the writing
 * to the caller. HeadingBlock collects the values from the model and the function's details, with
 * Names joining callers or callees into one string. Each value then passes through Field, which
 * appends it to the shared list, so the order of those calls is the order in the box.
 */
#include "talvo/reports/heading_block.h"

#include <algorithm>

#include "talvo/reports/report_text.h"

namespace talvo {
namespace {

// "label value", the value folded at blanks onto further lines under itself.
void Field(std::vector<std::string>& lines, const std::string& label, const std::string& value, std::size_t width) {
  const std::string lead = " * " + Pad(label, 12);
  // The comparison comes before the subtraction so that a small width cannot wrap round; at least
  // 10 columns remain.
  const std::size_t room = width > lead.size() + 10 ? width - lead.size() : 10;
  std::string rest = value;
  bool first = true;
  do {
    std::size_t cut = rest.size();
    if (DisplayWidth(rest) > room) {
      // A blank exactly at `room` counts, as the text before it just fits: with room 10, "alpha
      // beta gamma" splits after "beta". Without a usable blank the text is cut at `room`, so the
      // loop always advances.
      cut = rest.rfind(' ', room);
      if (cut == std::string::npos || cut == 0) cut = room;
    }
    lines.push_back((first ? lead : " * " + std::string(12, ' ')) + rest.substr(0, cut));
    rest.erase(0, cut);
    while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    first = false;
  } while (!rest.empty());
}

std::string Names(const ModelView& model, FunctionId id, bool callees) {
  std::string text;
  for (const CallGroup& g : GroupCalls(callees ? model.CallsOut(id) : model.CallsIn(id), callees)) {
    text += (text.empty() ? "" : ", ") + CallName(model, g);
  }
  return text.empty() ? "-" : text;
}

}  // namespace

std::vector<std::string> HeadingBlock(const ReportContext& context, FunctionId id, std::size_t width) {
  // The minimum also keeps the subtractions for the two rules below from going under zero.
  width = std::max<std::size_t>(width, 40);
  const ModelView& model = context.model;
  const Held<Function> held = model.FunctionAt(id);
  const Function& f = *held;
  std::vector<std::string> lines{"/*" + std::string(width - 3, '-')};
  Field(lines, "Function", f.name, width);
  Field(lines, "File", model.FileName(f.definition.file) + ", lines " + std::to_string(f.definition.line) + "-" +
                           std::to_string(f.endLine), width);
  std::string parameters;
  const std::shared_ptr<const FunctionDetails> details = context.parts.Details(id);
  for (const std::string& p : details->parameters) parameters += (parameters.empty() ? "" : ", ") + p;
  Field(lines, "Parameters", parameters.empty() ? "none" : parameters, width);
  Field(lines, "Called by", Names(model, id, false), width);
  Field(lines, "Calls", Names(model, id, true), width);
  Field(lines, "Metrics", MetricsText(context, f.details.metrics), width);
  lines.push_back(" " + std::string(width - 4, '-') + "*/");
  return lines;
}

}  // namespace talvo
