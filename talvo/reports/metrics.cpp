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

std::string Right(std::uint64_t n, std::size_t width) {
  const std::string text = std::to_string(n);
  return text.size() >= width ? " " + text : std::string(width - text.size(), ' ') + text;
}

bool WithLogic(const ReportContext& context) { return context.settings.options.metricsMode == 103; }

std::uint32_t Rank(const ReportContext& context, const FunctionMetrics& m) {
  return WithLogic(context) ? m.LogicComplexity() : m.pathComplexity;
}

struct FileTotals {
  FileId file = kNoFile;
  FileLines lines;
  std::uint32_t functions = 0;
  std::uint64_t path = 0, logic = 0;
  std::uint32_t most = 0;
};

}  // namespace

std::vector<FunctionId> MeasuredFunctions(const Program& program) {
  std::vector<FunctionId> list;
  for (std::size_t i = 0; i < program.functions.size(); ++i) {
    const Function& f = program.functions[i];
    if (f.Defined() && f.kind == FunctionKind::Function && f.details.metrics.lines > 0) {
      list.push_back(static_cast<FunctionId>(i));
    }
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

void WriteMetrics(const ReportContext& context, PageWriter& out) {
  const Program& program = context.program;
  const bool logic = WithLogic(context);
  std::vector<FunctionId> list = MeasuredFunctions(program);
  std::stable_sort(list.begin(), list.end(), [&](FunctionId a, FunctionId b) {
    const Function& fa = program.functions[static_cast<std::size_t>(a)];
    const Function& fb = program.functions[static_cast<std::size_t>(b)];
    return Rank(context, fa.details.metrics) > Rank(context, fb.details.metrics);
  });
  std::size_t name = 9, where = 6;
  for (const FunctionId id : list) {
    const Function& f = program.functions[static_cast<std::size_t>(id)];
    name = std::max(name, DisplayWidth(f.name) + 1);
    where = std::max(where, DisplayWidth(PlaceText(context, f.definition)) + 1);
  }
  const std::string columns = " Lines  Code Cmnt Blank  Path" + std::string(logic ? " Logic" : "") +
                              " Nest Parms Stmts";
  out.SetHeading({Pad("Function", name) + Pad("Place", where) + columns, ""});
  out.Line("Functions, most complex first");
  out.Line("");
  for (const FunctionId id : list) {
    const Function& f = program.functions[static_cast<std::size_t>(id)];
    const FunctionMetrics& m = f.details.metrics;
    out.Line(Pad(f.name, name) + Pad(PlaceText(context, f.definition), where) + Right(m.lines, 6) +
             Right(m.codeLines, 6) + Right(m.commentLines, 5) + Right(m.blankLines, 6) +
             Right(m.pathComplexity, 6) + (logic ? Right(m.LogicComplexity(), 6) : std::string()) +
             Right(m.nesting, 5) + Right(m.parameters, 6) + Right(m.statements, 6));
  }

  std::vector<FileTotals> files;
  for (FileId file = 0; file < static_cast<FileId>(program.files.size()); ++file) {
    const FileLines& lines = program.structure[static_cast<std::size_t>(file)].lines;
    if (lines.lines == 0) continue;
    FileTotals t{file, lines, 0, 0, 0, 0};
    for (const FunctionId id : list) {
      const Function& f = program.functions[static_cast<std::size_t>(id)];
      if (f.definition.file != file) continue;
      ++t.functions;
      t.path += f.details.metrics.pathComplexity;
      t.logic += f.details.metrics.LogicComplexity();
      t.most = std::max(t.most, Rank(context, f.details.metrics));
    }
    files.push_back(t);
  }
  std::stable_sort(files.begin(), files.end(), [&](const FileTotals& a, const FileTotals& b) {
    return (logic ? a.logic : a.path) > (logic ? b.logic : b.path);
  });
  std::size_t fileName = 5;
  for (const FileTotals& t : files) fileName = std::max(fileName, DisplayWidth(program.FileName(t.file)) + 1);
  const std::string fileColumns = " Lines  Code Cmnt Blank Functions  Path" +
                                  std::string(logic ? " Logic" : "") + "  Most";
  out.SetHeading({Pad("File", fileName) + fileColumns, ""});
  out.NewPage();
  out.Line("Sources, most complex first (sums over their functions)");
  out.Line("");
  FileTotals all;
  for (const FileTotals& t : files) {
    out.Line(Pad(program.FileName(t.file), fileName) + Right(t.lines.lines, 6) + Right(t.lines.codeLines, 6) +
             Right(t.lines.commentLines, 5) + Right(t.lines.blankLines, 6) + Right(t.functions, 10) +
             Right(t.path, 6) + (logic ? Right(t.logic, 6) : std::string()) + Right(t.most, 6));
    all.lines.lines += t.lines.lines;
    all.lines.codeLines += t.lines.codeLines;
    all.lines.commentLines += t.lines.commentLines;
    all.lines.blankLines += t.lines.blankLines;
  }
  for (const FunctionId id : list) {
    const FunctionMetrics& m = program.functions[static_cast<std::size_t>(id)].details.metrics;
    ++all.functions;
    all.path += m.pathComplexity;
    all.logic += m.LogicComplexity();
    all.most = std::max(all.most, Rank(context, m));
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
