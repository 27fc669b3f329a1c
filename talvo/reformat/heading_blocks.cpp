/*
 * Puts heading blocks into source text, or renews those already there, and copies the rest through
 * as it is. The functions defined in the file are mapped from the model's line numbers to byte
 * offsets, and the framed comments found in the text are matched to them by position in mode 102
 * or by name in mode 103. Both modes only collect changes against the incoming text, which are
 * then sorted and applied in one forward copy. The text must therefore have the line numbering the
 * model was built from.
 */
#include "talvo/reformat/heading_blocks.h"

#include <algorithm>
#include <map>
#include <vector>

#include "talvo/parse/parse_unit.h"
#include "talvo/reformat/raw_tokens.h"
#include "talvo/reports/heading_block.h"
#include "talvo/reports/report_text.h"

namespace talvo {
namespace {

// A block an earlier run wrote: a comment framed in dashes with a "Function" line.
struct FoundBlock {
  std::size_t begin = 0;  // where its line begins
  std::size_t end = 0;    // after its line break
  std::string function;
};

constexpr std::string_view kFunctionLine = "\n * Function";

std::vector<FoundBlock> FindBlocks(std::string_view text) {
  std::vector<FoundBlock> blocks;
  for (const RawToken& t : LexRaw(text)) {
    if (!t.comment || !t.lineStart) continue;
    const std::string_view body = text.substr(t.begin, t.end - t.begin);
    if (body.substr(0, 5) != "/*---" || body.size() < 10 || body.substr(body.size() - 5) != "---*/") continue;
    const std::size_t line = body.find(kFunctionLine);
    if (line == std::string_view::npos) continue;
    std::size_t name = line + kFunctionLine.size();
    while (name < body.size() && body[name] == ' ') ++name;
    const std::size_t stop = body.find('\n', name);
    FoundBlock block;
    block.begin = LineBegin(text, t.begin);
    // The line break goes with the block because the lines of its replacement each bring their
    // own.
    block.end = t.end < text.size() && text[t.end] == '\n' ? t.end + 1 : t.end;
    block.function = std::string(body.substr(name, stop - name));
    blocks.push_back(block);
  }
  return blocks;
}

std::size_t LineOffset(std::string_view text, std::uint32_t line) {
  std::size_t at = 0;
  for (std::uint32_t n = 1; n < line && at < text.size(); ++n) {
    const std::size_t newline = text.find('\n', at);
    if (newline == std::string_view::npos) return text.size();
    at = newline + 1;
  }
  return at;
}

struct Change {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string text;
};

}  // namespace

std::string WithHeadingBlocks(std::string_view text, const ReportContext& context, const std::string& source,
                              std::size_t width) {
  const int mode = context.settings.options.commentBlockMode;
  if (mode != 102 && mode != 103) return std::string(text);
  const ModelView& model = context.model;
  const std::string name = CleanPath(source);
  FileId file = 0;
  while (file < static_cast<FileId>(model.FileCount()) && model.FileName(file) != name) ++file;
  // A source the model does not list comes back unchanged.
  if (file == static_cast<FileId>(model.FileCount())) return std::string(text);

  // The functions defined in this file, by where their definitions start.
  std::multimap<std::size_t, FunctionId> starts;
  for (const FunctionId id : MeasuredFunctions(model)) {
    const Held<Function> f = model.FunctionAt(id);
    if (f->definition.file != file) continue;
    starts.emplace(LineOffset(text, f->details.firstLine > 0 ? f->details.firstLine : f->definition.line), id);
  }
  // A block takes the indentation of the line it stands before, so that the library moves it
  // as a whole with that line.
  auto block = [&](FunctionId id, std::size_t before) {
    const std::size_t code = text.find_first_not_of(" \t", before);
    const std::string indent(text.substr(before, (code == std::string_view::npos ? text.size() : code) - before));
    std::string lines;
    for (const std::string& line : HeadingBlock(context, id, width)) lines += indent + line + "\n";
    return lines;
  };

  const std::vector<FoundBlock> blocks = FindBlocks(text);
  std::vector<Change> changes;
  if (mode == 102) {
    for (const auto& [start, id] : starts) {
      // Begins as a pure insertion at the function's line. A found block with nothing but white
      // space between it and the function turns it into a replacement; blank lines after that
      // block stay.
      Change change{start, start, block(id, start)};
      for (const FoundBlock& b : blocks) {
        if (b.end <= start && text.substr(b.end, start - b.end).find_first_not_of(" \t\r\n") == std::string_view::npos) {
          change.begin = b.begin;
          change.end = b.end;
        }
      }
      changes.push_back(change);
    }
  } else {
    for (const FoundBlock& b : blocks) {
      // The function the block names: the first of that name after it, else any of it.
      const FunctionId* chosen = nullptr;
      // Starts come in ascending order. For a block ending at 500 and functions of its name at 100
      // and 700, 100 is held until 700 replaces it and ends the search; with 100 and 300 it stays
      // 100.
      for (const auto& [start, id] : starts) {
        if (model.FunctionAt(id)->name != b.function) continue;
        if (chosen == nullptr || (start >= b.end && *chosen != id)) chosen = &id;
        if (start >= b.end) break;
      }
      // A block that names no function defined in this file is left as it stands.
      if (chosen != nullptr) changes.push_back({b.begin, b.end, block(*chosen, b.begin)});
    }
  }
  std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.begin < b.begin; });
  std::string out;
  std::size_t at = 0;
  for (const Change& c : changes) {
    // A change that begins inside text already replaced is dropped, so no stretch of the input is
    // consumed twice.
    if (c.begin < at) continue;
    out.append(text.substr(at, c.begin - at));
    out.append(c.text);
    at = c.end;
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace talvo
