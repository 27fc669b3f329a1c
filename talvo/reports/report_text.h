// Pieces of text the reports share: places, function labels, padded columns.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "talvo/reports/report.h"

namespace talvo {

// "file:line", or "line" when file names are suppressed.
std::string PlaceText(const ReportContext& context, const Place& place);
// The same added at the end of `line`.
void AddPlace(std::string& line, const ReportContext& context, const Place& place);

// Where a function is: its definition, "declared file:line" when only declared, "external".
std::string WhereText(const ReportContext& context, const Function& function);

// "defined", "static", "macro", "(null)", "external".
const char* KindText(const Function& function);

// The lines of a list of calls in one file: "14, 20", with "file:" before them when the file
// is not `home` (and file names are shown).
std::string LinesText(const ReportContext& context, const std::vector<Place>& places, FileId home);

// The text padded with blanks to `width` display columns (never cut).
std::string Pad(const std::string& text, std::size_t width);
// Pads what `line` holds from byte `from` on with blanks to `width` display columns: a column
// of a line built in place.
void PadFrom(std::string& line, std::size_t from, std::size_t width);
// `text` added to `line` as a column `width` display columns wide (never cut).
void AddColumn(std::string& line, std::string_view text, std::size_t width);

// The calls of `list` grouped by the other function, in the order of first appearance, each
// with its places.
struct CallGroup {
  FunctionId other = 0;
  bool indirect = false;  // every place is an indirect reference
  std::vector<Place> places;
};
std::vector<CallGroup> GroupCalls(const HeldSpan<Call>& list, bool byCallee);

// The name as it shows in lists: "&name" for an indirect reference.
std::string CallName(const ModelView& model, const CallGroup& group);

// The functions metrics are shown for: defined ones, not macros or "(null)".
std::vector<FunctionId> MeasuredFunctions(const ModelView& model);
// "9 lines (7 code, 1 comment, 1 blank), path complexity 3, ...": one function's metrics.
std::string MetricsText(const ReportContext& context, const FunctionMetrics& metrics);

}  // namespace talvo
