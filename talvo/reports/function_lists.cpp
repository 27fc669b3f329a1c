// The function reports of -C: system list, function summary, function cross-reference and
// system cross-reference.
#include <algorithm>

#include "talvo/reports/report_text.h"

namespace talvo {
namespace {

// Covers external functions too, since they also appear as rows and callees. The floor of 9 holds
// the title "Function" and a blank.
std::size_t NameWidth(const ModelView& model) {
  std::size_t width = 9;
  for (FunctionId i = 0; i < static_cast<FunctionId>(model.FunctionCount()); ++i) {
    width = std::max(width, DisplayWidth(model.FunctionAt(i)->name) + 1);
  }
  return width;
}

FunctionId Count(const ModelView& model) { return static_cast<FunctionId>(model.FunctionCount()); }

std::string Indent(const ReportContext& context) { return context.extraIndent ? "    " : ""; }

// Functions the cross-reference describes: those defined in the sources.
bool IsDefined(const Function& f) { return f.Defined(); }

}  // namespace

void WriteSystemList(const ReportContext& context, PageWriter& out) {
  const ModelView& model = context.model;
  const std::size_t name = NameWidth(model);
  // The text from " Kind" up to "Place" spans 11 columns, the same as the blank, the 9-wide kind
  // and the blank in each row below; change them together.
  out.SetHeading({Pad("Function", name) + " Kind      Place", ""});
  std::size_t count[4] = {};  // defined functions, macros, (null), external
  for (FunctionId i = 0; i < Count(model); ++i) {
    const Held<Function> held = model.FunctionAt(i);
    const Function& f = *held;
    out.Line(Pad(f.name, name) + " " + Pad(KindText(f), 9) + " " + WhereText(context, f));
    // Being undefined is tested first, so such a function counts as external whatever its kind.
    // Each function lands in exactly one slot, and the four totals add up to the number of rows.
    ++count[!f.Defined() ? 3 : f.kind == FunctionKind::Macro ? 1 : f.kind == FunctionKind::Null ? 2 : 0];
  }
  out.Line("");
  out.Line(std::to_string(count[0]) + " functions defined, " + std::to_string(count[1]) + " macros, " +
           std::to_string(count[2]) + " (null), " + std::to_string(count[3]) + " external.");
}

// Each defined function gets its name line and two lists, built by the same loop body: `callees`
// picks the calls, tells GroupCalls which side to group by, and picks the label.
void WriteFunctionSummary(const ReportContext& context, PageWriter& out) {
  const ModelView& model = context.model;
  const std::string indent = Indent(context);
  for (FunctionId i = 0; i < Count(model); ++i) {
    const Held<Function> held = model.FunctionAt(i);
    const Function& f = *held;
    if (!f.Defined()) continue;
    // The name line and the two list lines, counted as if neither list needs folding.
    out.KeepTogether(3);
    out.Line(f.name + "  " + WhereText(context, f));
    for (const bool callees : {true, false}) {
      std::string list;
      const auto groups = GroupCalls(callees ? model.CallsOut(i) : model.CallsIn(i), callees);
      for (const CallGroup& g : groups) list += (list.empty() ? "" : ", ") + CallName(model, g);
      // Both labels are 11 characters long, which is where the 11 added to the indent comes from.
      out.Line(indent + (callees ? "calls:     " : "called by: ") + (list.empty() ? "-" : list), indent.size() + 11);
    }
    out.Line("");
  }
}

void WriteFunctionXref(const ReportContext& context, PageWriter& out) {
  const ModelView& model = context.model;
  const std::size_t name = NameWidth(model) + 1;
  // Measured over all functions, external ones included, because any of them may be the other end
  // of a call.
  std::size_t where = 9;
  for (FunctionId i = 0; i < Count(model); ++i) {
    where = std::max(where, DisplayWidth(WhereText(context, *model.FunctionAt(i))) + 2);
  }
  const std::string indent = Indent(context);
  out.SetHeading({"Function  Place", indent + Pad("", 11) + Pad("Function", name) + Pad("Place", where) +
                                         "Lines of the calls", ""});
  for (FunctionId i = 0; i < Count(model); ++i) {
    const Held<Function> held = model.FunctionAt(i);
    const Function& f = *held;
    if (!IsDefined(f)) continue;
    const std::vector<CallGroup> lists[2] = {GroupCalls(model.CallsOut(i), true), GroupCalls(model.CallsIn(i), false)};
    // One line for the name, then one per group, where an empty list still takes a line for its
    // "-". Three callees and no callers make 1 + 3 + 1 = 5.
    out.KeepTogether(1 + std::max<std::size_t>(lists[0].size(), 1) + std::max<std::size_t>(lists[1].size(), 1));
    out.Line(f.name + "  " + WhereText(context, f));
    for (const bool callees : {true, false}) {
      const std::vector<CallGroup>& groups = lists[callees ? 0 : 1];
      const std::string label = callees ? "calls      " : "called by  ";
      if (groups.empty()) out.Line(indent + label + "-");
      for (std::size_t g = 0; g < groups.size(); ++g) {
        const Held<Function> other = model.FunctionAt(groups[g].other);
        // In both directions this is the file of the calling function: this one for its callees,
        // the other one for its callers.
        const FileId home = callees ? f.definition.file : other->definition.file;
        // The label stands only on a list's first row; later rows put 11 blanks in its place to
        // keep the columns aligned.
        out.Line(indent + (g == 0 ? label : std::string(11, ' ')) + Pad(CallName(model, groups[g]), name) +
                 Pad(WhereText(context, *other), where) + LinesText(context, groups[g].places, home));
      }
    }
    out.Line("");
  }
}

// Unlike the function cross-reference, this does not skip undefined functions, so the callers of
// an external function can be looked up here.
void WriteSystemXref(const ReportContext& context, PageWriter& out) {
  const ModelView& model = context.model;
  // NameWidth leaves one blank after the longest name; the extra column makes room for the "&" put
  // before a caller whose calls are indirect.
  const std::size_t name = NameWidth(model) + 1;
  const std::string indent = Indent(context);
  out.SetHeading({"Function  Kind  Place", indent + Pad("Caller", name) + "Lines of the calls", ""});
  for (FunctionId i = 0; i < Count(model); ++i) {
    const Held<Function> held = model.FunctionAt(i);
    const Function& f = *held;
    const auto groups = GroupCalls(model.CallsIn(i), false);
    // An uncalled function still needs a second line, for "(not called)".
    out.KeepTogether(1 + std::max<std::size_t>(groups.size(), 1));
    out.Line(f.name + "  " + KindText(f) + "  " + WhereText(context, f));
    if (groups.empty()) out.Line(indent + "(not called)");
    for (const CallGroup& g : groups) {
      const Held<Function> caller = model.FunctionAt(g.other);
      out.Line(indent + Pad(g.indirect ? "&" + caller->name : caller->name, name) +
               LinesText(context, g.places, context.showFiles ? kNoFile : caller->definition.file));
    }
    out.Line("");
  }
}

}  // namespace talvo
