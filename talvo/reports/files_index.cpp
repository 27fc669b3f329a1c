// -F: the function-versus-files index (which file defines each function and which files call
// it), and the tag file editors read.
#include <algorithm>
#include <tuple>

#include "talvo/reports/report_text.h"

namespace talvo {

void WriteFilesIndex(const ReportContext& context, PageWriter& out) {
  const ModelView& model = context.model;
  const FunctionId count = static_cast<FunctionId>(model.FunctionCount());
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
  out.SetHeading({});
  out.Line("");
  out.KeepTogether(3);
  out.Line("Files and the functions they define");
  out.Line("");
  std::vector<std::string> lists(model.FileCount());
  for (FunctionId i = 0; i < count; ++i) {
    const Held<Function> held = model.FunctionAt(i);
    const Function& f = *held;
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

void WriteTagFile(const ReportContext& context, PageWriter& out) {
  const ModelView& model = context.model;
  // name, file, line, kind, scope, file-local
  std::vector<std::tuple<std::string, std::string, std::uint32_t, char, std::string, bool>> tags;
  for (FunctionId i = 0; i < static_cast<FunctionId>(model.FunctionCount()); ++i) {
    const Held<Function> held = model.FunctionAt(i);
    const Function& f = *held;
    if (!f.Defined() || f.kind == FunctionKind::Null) continue;
    std::string name = f.name, scope;
    const std::size_t colons = name.rfind("::");
    if (colons != std::string::npos) {
      scope = name.substr(0, colons);
      name = name.substr(colons + 2);
    }
    tags.emplace_back(name, model.FileName(f.definition.file), f.definition.line,
                      f.kind == FunctionKind::Macro ? 'd' : 'f', scope, f.isStatic);
  }
  std::sort(tags.begin(), tags.end());
  out.Line("!_TAG_FILE_FORMAT\t2\t/extended format; --format=1 will not append ;\" to lines/");
  out.Line("!_TAG_FILE_SORTED\t1\t/0=unsorted, 1=sorted, 2=foldcase/");
  out.Line("!_TAG_PROGRAM_NAME\tTALVO\t//");
  for (const auto& [name, file, line, kind, scope, local] : tags) {
    std::string entry = name + "\t" + file + "\t" + std::to_string(line) + ";\"\t" + kind;
    if (!scope.empty()) entry += "\tscope:" + scope;
    if (local) entry += "\tfile:";
    out.Line(entry);
  }
}

}  // namespace talvo
