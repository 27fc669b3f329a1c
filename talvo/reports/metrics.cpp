// -Q: metrics per function, per source and in total, in tables sorted most complex first.
// 102 shows the path complexity; 103 adds the logic complexity (path plus each && and ||) and
// sorts by it. Columns: lines, code, comment ("Cmnt"), blank, path (and logic) complexity,
// nesting depth ("Nest"), parameters ("Parms"), statements ("Stmts"); for a source, the number
// of functions, the sums of their complexities and the largest ("Most").
#include <algorithm>
#include <tuple>

#include "talvo/reports/report_text.h"

namespace talvo {
namespace {

// Sets n flush right in width columns. A number that fills the width gets one space in front and
// runs over, so it does not join the column before it: Right(42, 6) is four spaces and 42,
// Right(123456, 6) a space and all six digits.
std::string Right(std::uint64_t n, std::size_t width) {
  const std::string text = std::to_string(n);
  return text.size() >= width ? " " + text : std::string(width - text.size(), ' ') + text;
}

bool WithLogic(const ReportContext& context) { return context.settings.options.metricsMode == 103; }

// The one figure that orders the function table and feeds the "Most" column, so both follow the
// mode.
std::uint32_t Rank(const ReportContext& context, const FunctionMetrics& m) {
  return WithLogic(context) ? m.LogicComplexity() : m.pathComplexity;
}

// Serves both for the sums of one file and for the grand total, where file stays kNoFile. Both
// path and logic are summed in either mode, but most holds a Rank and so depends on the mode.
struct FileTotals {
  FileId file = kNoFile;
  FileLines lines;
  std::uint32_t functions = 0;
  std::uint64_t path = 0, logic = 0;
  std::uint32_t most = 0;
};

}  // namespace

// Ids come in ascending order, which the callers' stable sorts keep for ties. The listing takes
// its function starts from this same list, so a function with a line count of 0 is left out of
// both reports.
std::vector<FunctionId> MeasuredFunctions(const ModelView& model) {
  std::vector<FunctionId> list;
  for (FunctionId i = 0; i < static_cast<FunctionId>(model.FunctionCount()); ++i) {
    const Held<Function> f = model.FunctionAt(i);
    if (f->Defined() && f->kind == FunctionKind::Function && f->details.metrics.lines > 0) list.push_back(i);
  }
  return list;
}

std::string MetricsText(const ReportContext& context, const FunctionMetrics& m) {
  std::string text = std::to_string(m.lines) + " lines (" + std::to_string(m.codeLines) + " code, " +
                     std::to_string(m.commentLines) + " comment, " + std::to_string(m.blankLines) +
                     " blank), path complexity " + std::to_string(m.pathComplexity);
  if (WithLogic(context)) text += ", logic complexity " + std::to_string(m.LogicComplexity());
  return text + ", nesting " + std::to_string(m.nesting) + ", " + std::to_string(m.parameters) + " parameters, " +
         std::to_string(m.statements) + " statements";
}

// Goes over the functions twice: first to rank them and find the widest name and place, then to
// write the rows. The file table has to come second, because its sums are filled while the
// function rows are written.
void WriteMetrics(const ReportContext& context, PageWriter& out) {
  const ModelView& model = context.model;
  const bool logic = WithLogic(context);
  // Each measured function with its rank, most complex first.
  std::vector<std::pair<std::uint32_t, FunctionId>> ranked;
  // The lengths of the titles "Function" and "Place" plus one, so that the titles keep a gap after
  // them when all names are short.
  std::size_t name = 9, where = 6;
  for (const FunctionId id : MeasuredFunctions(model)) {
    const Held<Function> f = model.FunctionAt(id);
    ranked.emplace_back(Rank(context, f->details.metrics), id);
    name = std::max(name, DisplayWidth(f->name) + 1);
    where = std::max(where, DisplayWidth(PlaceText(context, f->definition)) + 1);
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // Each title is as wide as the width given to Right for its column below, such as 6 for " Lines"
  // and 5 for " Cmnt"; change them together.
  const std::string columns = " Lines  Code Cmnt Blank  Path" + std::string(logic ? " Logic" : "") +
                              " Nest Parms Stmts";
  out.SetHeading({Pad("Function", name) + Pad("Place", where) + columns, ""});
  out.Line("Functions, most complex first");
  out.Line("");
  // The sums of each file's functions, taken as the functions are written.
  std::vector<FileTotals> sums(model.FileCount());
  FileTotals all;
  for (const auto& [rank, id] : ranked) {
    const Held<Function> held = model.FunctionAt(id);
    const Function& f = *held;
    const FunctionMetrics& m = f.details.metrics;
    // A function without a valid file index still adds to the grand total but to no file's row, so
    // the totals can exceed the sum of the rows.
    if (f.definition.file >= 0 && static_cast<std::size_t>(f.definition.file) < sums.size()) {
      FileTotals& t = sums[static_cast<std::size_t>(f.definition.file)];
      ++t.functions;
      t.path += m.pathComplexity;
      t.logic += m.LogicComplexity();
      t.most = std::max(t.most, rank);
    }
    ++all.functions;
    all.path += m.pathComplexity;
    all.logic += m.LogicComplexity();
    all.most = std::max(all.most, rank);
    out.Line(Pad(f.name, name) + Pad(PlaceText(context, f.definition), where) + Right(m.lines, 6) +
             Right(m.codeLines, 6) + Right(m.commentLines, 5) + Right(m.blankLines, 6) +
             Right(m.pathComplexity, 6) + (logic ? Right(m.LogicComplexity(), 6) : std::string()) +
             Right(m.nesting, 5) + Right(m.parameters, 6) + Right(m.statements, 6));
  }

  std::vector<FileTotals> files;
  for (FileId file = 0; file < static_cast<FileId>(model.FileCount()); ++file) {
    const FileLines& lines = model.FileFacts(file).lines;
    // A file with no counted lines gets no row; one with lines but no measured functions gets a
    // row with zero sums.
    if (lines.lines == 0) continue;
    FileTotals t = sums[static_cast<std::size_t>(file)];
    t.file = file;
    t.lines = lines;
    files.push_back(t);
  }
  sums = {};
  // The sum decides, not the largest function: a file with three functions of 5 (15) comes before
  // a file with one of 12. Equal sums keep file id order.
  std::stable_sort(files.begin(), files.end(), [&](const FileTotals& a, const FileTotals& b) {
    return (logic ? a.logic : a.path) > (logic ? b.logic : b.path);
  });
  std::size_t fileName = 5;
  for (const FileTotals& t : files) fileName = std::max(fileName, DisplayWidth(model.FileName(t.file)) + 1);
  const std::string fileColumns = " Lines  Code Cmnt Blank Functions  Path" +
                                  std::string(logic ? " Logic" : "") + "  Most";
  out.SetHeading({Pad("File", fileName) + fileColumns, ""});
  out.NewPage();
  out.Line("Sources, most complex first (sums over their functions)");
  out.Line("");
  for (const FileTotals& t : files) {
    out.Line(Pad(model.FileName(t.file), fileName) + Right(t.lines.lines, 6) + Right(t.lines.codeLines, 6) +
             Right(t.lines.commentLines, 5) + Right(t.lines.blankLines, 6) + Right(t.functions, 10) +
             Right(t.path, 6) + (logic ? Right(t.logic, 6) : std::string()) + Right(t.most, 6));
    // Only line counts are added here. The function count and complexities in all were summed in
    // the function loop, and adding them again would count them twice.
    all.lines.lines += t.lines.lines;
    all.lines.codeLines += t.lines.codeLines;
    all.lines.commentLines += t.lines.commentLines;
    all.lines.blankLines += t.lines.blankLines;
  }
  out.Line("");
  out.Line("Totals: " + std::to_string(files.size()) + " sources, " + std::to_string(all.lines.lines) + " lines (" +
           std::to_string(all.lines.codeLines) + " code, " + std::to_string(all.lines.commentLines) + " comment, " +
           std::to_string(all.lines.blankLines) + " blank), " + std::to_string(all.functions) +
           " functions, path complexity " + std::to_string(all.path) +
           (logic ? ", logic complexity " + std::to_string(all.logic) : std::string()) + ", most complex " +
           std::to_string(all.most) + ".");
}

}  // namespace talvo
