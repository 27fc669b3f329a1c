// -F: the function-versus-files index (which file defines each function and which files call
// it), and the tag file editors read.
#include <algorithm>
#include <string_view>
#include <tuple>

#include "talvo/reports/report_text.h"

namespace talvo {

// The column widths come from a first pass over the functions, because a row can only be padded
// once the longest entry of its column is known. The second pass writes the rows, and a third
// turns the relation round to list functions by file.
void WriteFilesIndex(const ReportContext& context, PageWriter& out) {
  const ModelView& model = context.model;
  const FunctionId count = static_cast<FunctionId>(model.FunctionCount());
  // The starting widths are one more than the titles "Function" (8) and "Defined in" (10), so the
  // heading keeps its gaps even when every entry is short.
  std::size_t name = 9, home = 11;
  for (FunctionId i = 0; i < count; ++i) {
    const Held<Function> f = model.FunctionAt(i);
    name = std::max(name, DisplayWidth(f->name) + 2);
    home = std::max(home, DisplayWidth(f->Defined() ? model.FileName(f->definition.file) : "(external)") + 2);
  }
  out.SetHeading({Pad("Function", name) + Pad("Defined in", home) + "Used in", ""});
  std::vector<FileId> users;
  std::string line;
  for (FunctionId i = 0; i < count; ++i) {
    const Held<Function> held = model.FunctionAt(i);
    const Function& f = *held;
    users.clear();
    for (const Call& c : model.CallsIn(i)) users.push_back(c.place.file);
    // There is one entry per call, so a file that calls three times is in the list three times.
    // std::unique drops only neighbouring duplicates, hence the sort: files 3, 1, 3 become 1, 3.
    // The order is by file number, not by name.
    std::sort(users.begin(), users.end());
    users.erase(std::unique(users.begin(), users.end()), users.end());
    line.clear();
    AddColumn(line, f.name, name);
    AddColumn(line, f.Defined() ? std::string_view(model.FileName(f.definition.file)) : "(external)", home);
    for (std::size_t u = 0; u < users.size(); ++u) {
      if (u > 0) line += ", ";
      line += model.FileName(users[u]);
    }
    if (users.empty()) line += '-';
    out.Line(line, name + home);
  }
  // The column titles fit only the first table, so they are cleared before the second begins.
  out.SetHeading({});
  out.Line("");
  out.KeepTogether(3);
  out.Line("Files and the functions they define");
  out.Line("");
  // One pass over the functions fills every file's list, and each list keeps the order of the
  // function numbers.
  std::vector<std::string> lists(model.FileCount());
  for (FunctionId i = 0; i < count; ++i) {
    const Held<Function> held = model.FunctionAt(i);
    const Function& f = *held;
    // The file number is used as an index just below, so a negative one or one past the end has to
    // be skipped here.
    if (f.kind == FunctionKind::Null || f.definition.file < 0 ||
        static_cast<std::size_t>(f.definition.file) >= lists.size()) {
      continue;
    }
    std::string& list = lists[static_cast<std::size_t>(f.definition.file)];
    if (!list.empty()) list += ", ";
    list += f.name;
  }
  for (FileId file = 0; file < static_cast<FileId>(model.FileCount()); ++file) {
    const std::string& list = lists[static_cast<std::size_t>(file)];
    if (!list.empty()) out.Line(model.FileName(file) + ": " + list, 4);
  }
}

namespace {

// A tag: its function's name in a block of all tags' names, split where its scope ends.
struct Tag {
  // Offsets into the shared block, with `end` one past the name. They stay valid while the block
  // grows, where views would dangle after a reallocation. "A::B" added at offset 10 gives start
  // 10, nameStart 13 and end 14.
  std::uint32_t start = 0, nameStart = 0, end = 0;  // its scope, "::", its name
  std::uint32_t fileRank = 0;                      // its file's place among the files by name
  FileId file = 0;
  std::uint32_t line = 0;
  char kind = 'f';
  bool local = false;
};

}  // namespace

void WriteTagFile(const ReportContext& context, PageWriter& out) {
  const ModelView& model = context.model;
  // The files' names are compared by their places in name order.
  std::vector<FileId> byName(model.FileCount());
  for (FileId i = 0; i < static_cast<FileId>(byName.size()); ++i) byName[static_cast<std::size_t>(i)] = i;
  std::stable_sort(byName.begin(), byName.end(),
                   [&](FileId a, FileId b) { return model.FileName(a) < model.FileName(b); });
  std::vector<std::uint32_t> rank(byName.size());
  for (std::size_t k = 0; k < byName.size(); ++k) {
    // Files with equal names share a rank, so their tags go on to be ordered by line as if the
    // names themselves were compared. Files 0, 1, 2 named b, a, a get the ranks 2, 0, 0.
    const bool same = k > 0 && model.FileName(byName[k]) == model.FileName(byName[k - 1]);
    rank[static_cast<std::size_t>(byName[k])] = same ? rank[static_cast<std::size_t>(byName[k - 1])]
                                                     : static_cast<std::uint32_t>(k);
  }
  std::string names;
  std::vector<Tag> tags;
  for (FunctionId i = 0; i < static_cast<FunctionId>(model.FunctionCount()); ++i) {
    const Held<Function> held = model.FunctionAt(i);
    const Function& f = *held;
    if (!f.Defined() || f.kind == FunctionKind::Null) continue;
    Tag& t = tags.emplace_back();
    t.start = static_cast<std::uint32_t>(names.size());
    names += f.name;
    t.end = static_cast<std::uint32_t>(names.size());
    const std::size_t colons = f.name.rfind("::");
    // Only the last "::" splits the name: "a::b::c" has scope "a::b" and name "c". Without one,
    // nameStart equals start, which `scope` below takes to mean no scope.
    t.nameStart = colons == std::string::npos ? t.start : t.start + static_cast<std::uint32_t>(colons) + 2;
    // The cast turns a negative file number into a huge one, so the single comparison with the
    // size covers both ends.
    const std::size_t file = static_cast<std::size_t>(f.definition.file);
    t.fileRank = file < rank.size() ? rank[file] : 0;
    t.file = f.definition.file;
    t.line = f.definition.line;
    t.kind = f.kind == FunctionKind::Macro ? 'd' : 'f';
    t.local = f.isStatic;
  }
  // Taken only now that `names` has stopped growing; an append after this could leave the view
  // dangling.
  const std::string_view all = names;
  auto name = [&](const Tag& t) { return all.substr(t.nameStart, t.end - t.nameStart); };
  auto scope = [&](const Tag& t) {
    return t.nameStart == t.start ? std::string_view() : all.substr(t.start, t.nameStart - 2 - t.start);
  };
  // By name, file, line, kind, scope, then file-local ones last.
  std::sort(tags.begin(), tags.end(), [&](const Tag& a, const Tag& b) {
    // The name decides first and alone, which keeps the output in the order announced by the
    // sorted header line. The other keys are built only for equal names.
    if (const int c = name(a).compare(name(b)); c != 0) return c < 0;
    return std::forward_as_tuple(a.fileRank, a.line, a.kind, scope(a), a.local) <
           std::forward_as_tuple(b.fileRank, b.line, b.kind, scope(b), b.local);
  });
  out.Line("!_TAG_FILE_FORMAT\t2\t/extended format; --format=1 will not append ;\" to lines/");
  out.Line("!_TAG_FILE_SORTED\t1\t/0=unsorted, 1=sorted, 2=foldcase/");
  out.Line("!_TAG_PROGRAM_NAME\tTALVO\t//");
  std::string entry;
  for (const Tag& t : tags) {
    entry.assign(name(t));
    entry += '\t';
    entry += model.FileName(t.file);
    entry += '\t';
    entry += std::to_string(t.line);
    entry += ";\"\t";
    entry += t.kind;
    if (!scope(t).empty()) entry.append("\tscope:").append(scope(t));
    if (t.local) entry += "\tfile:";
    out.Line(entry);
  }
}

}  // namespace talvo
