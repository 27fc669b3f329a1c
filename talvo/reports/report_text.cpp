/*
 * Builds the short strings that go into report lines: places, function labels, padded columns and
 * lists of calls. The Add and PadFrom functions work at the end of a line the caller owns, while
 * PlaceText and Pad wrap them to return a fresh string. GroupCalls gathers calls by the function
 * at the other end, giving groups that CallName can label and places in the form LinesText takes.
 */
#include "talvo/reports/report_text.h"

#include "talvo/pages/page_writer.h"

namespace talvo {

std::string PlaceText(const ReportContext& context, const Place& place) {
  std::string text;
  AddPlace(text, context, place);
  return text;
}

void AddPlace(std::string& line, const ReportContext& context, const Place& place) {
  if (!context.showFiles) {
    // Without file names a place that has no line still needs some text, hence the "-"; with them
    // the file name stands alone.
    line += place.line > 0 ? std::to_string(place.line) : "-";
    return;
  }
  line += context.model.FileName(place.file);
  if (place.line > 0) {
    line += ':';
    line += std::to_string(place.line);
  }
}

std::string WhereText(const ReportContext& context, const Function& function) {
  if (function.Defined()) return PlaceText(context, function.definition);
  if (!function.declarations.empty()) return "declared " + PlaceText(context, function.declarations.front());
  return "-";
}

const char* KindText(const Function& function) {
  if (function.kind == FunctionKind::Macro) return "macro";
  if (function.kind == FunctionKind::Null) return "(null)";
  if (!function.Defined()) return "external";
  return function.isStatic ? "static" : "defined";
}

std::string LinesText(const ReportContext& context, const std::vector<Place>& places, FileId home) {
  std::string text;
  FileId current = home;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const Place& p = places[i];
    if (i > 0) text += ", ";
    // The file is named only where it changes, starting from `home`: with home a.c, the places a.c
    // 14, b.c 5, b.c 9, a.c 20 give "14, b.c:5, 9, a.c:20".
    if (p.file != current && context.showFiles) text += context.model.FileName(p.file) + ":";
    current = p.file;
    text += std::to_string(p.line);
  }
  return text;
}

std::string Pad(const std::string& text, std::size_t width) {
  std::string padded;
  AddColumn(padded, text, width);
  return padded;
}

void PadFrom(std::string& line, std::size_t from, std::size_t width) {
  // `from` must not lie beyond the end of `line`, or substr throws.
  const std::size_t used = DisplayWidth(std::string_view(line).substr(from));
  if (used < width) line.append(width - used, ' ');
}

void AddColumn(std::string& line, std::string_view text, std::size_t width) {
  const std::size_t from = line.size();
  line += text;
  PadFrom(line, from, width);
}

std::vector<CallGroup> GroupCalls(const HeldSpan<Call>& list, bool byCallee) {
  std::vector<CallGroup> groups;
  for (const Call& call : list) {
    const FunctionId other = byCallee ? call.callee : call.caller;
    CallGroup* group = nullptr;
    for (CallGroup& g : groups) {
      if (g.other == other) group = &g;
    }
    if (group == nullptr) {
      // A new group counts as indirect until a direct call clears the flag.
      groups.push_back({other, true, {}});
      group = &groups.back();
    }
    if (call.kind == CallKind::Direct) group->indirect = false;
    // Only neighbouring repeats are dropped: 14, 14, 20 becomes 14, 20, but 14, 20, 14 stays.
    if (group->places.empty() || group->places.back() != call.place) group->places.push_back(call.place);
  }
  return groups;
}

std::string CallName(const ModelView& model, const CallGroup& group) {
  const Held<Function> f = model.FunctionAt(group.other);
  return group.indirect ? "&" + f->name : f->name;
}

}  // namespace talvo
