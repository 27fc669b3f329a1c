#include <algorithm>
#include <tuple>

#include "talvo/model/unit_model.h"

const std::string& Program::FileName(FileId id) const {
  static const std::string none;
  return id == kNoFile ? none : files[static_cast<std::size_t>(id)];
}

ModelBuilder::Name ModelBuilder::Intern(const std::string& text) {
  const auto [it, added] = names_.try_emplace(text, static_cast<Name>(texts_.size()));
  if (added) texts_.push_back(&it->first);
  return it->second;
}

void ModelBuilder::Add(UnitModel&& unit) {
  for (UnitFunction& from : unit.functions) {
    Merged& into = functions_[Intern(from.key)];
    UnitFunction& f = into.function;
    for (const UnitPlace& d : from.declarations) into.declarations.insert({Intern(d.file), d.line});
    from.declarations.clear();
    if (f.key.empty()) {
      f = std::move(from);
    } else if (from.defined && (!f.defined || EarlierPlace(from.place, f.place))) {
      // A function defined in several units (a name the parse without headers takes for a
      // definition in each file) keeps its first definition by place, in any parse order.
      f.defined = true;
      f.place = std::move(from.place);
      f.endLine = from.endLine;
      f.isStatic = from.isStatic;
      f.details = std::move(from.details);
    }
  }
  for (const UnitCall& c : unit.calls) {
    calls_.insert({Intern(c.callerKey), Intern(c.calleeKey), Intern(c.place.file), c.place.line, c.kind});
  }
  structure_.Add(unit);
  unit = UnitModel{};
}

Program ModelBuilder::Finish(bool keepExternal) {
  if (!keepExternal) std::erase_if(functions_, [](const auto& entry) { return !entry.second.function.defined; });
  std::set<std::string> fileNames;
  for (const auto& [key, merged] : functions_) {
    if (merged.function.defined) fileNames.insert(merged.function.place.file);
    for (const auto& d : merged.declarations) fileNames.insert(*texts_[d.first]);
  }
  for (const KeyedCall& c : calls_) fileNames.insert(*texts_[c.file]);
  structure_.AddFiles(fileNames);

  Program program;
  program.files.assign(fileNames.begin(), fileNames.end());
  auto fileId = [&](const std::string& name) {
    return static_cast<FileId>(std::lower_bound(program.files.begin(), program.files.end(), name) -
                               program.files.begin());
  };

  for (auto& [key, merged] : functions_) {
    UnitFunction& u = merged.function;
    Function f;
    f.name = std::move(u.name);
    f.key = std::move(u.key);
    f.kind = u.kind;
    f.isStatic = u.isStatic;
    if (u.defined) f.definition = {fileId(u.place.file), u.place.line};
    f.endLine = u.defined ? u.endLine : 0;
    if (u.defined) f.details = std::move(u.details);
    for (const auto& d : merged.declarations) f.declarations.push_back({fileId(*texts_[d.first]), d.second});
    std::sort(f.declarations.begin(), f.declarations.end());
    program.functions.push_back(std::move(f));
  }
  std::sort(program.functions.begin(), program.functions.end(), [&](const Function& a, const Function& b) {
    const Place pa = a.Defined() ? a.definition : (a.declarations.empty() ? Place{} : a.declarations[0]);
    const Place pb = b.Defined() ? b.definition : (b.declarations.empty() ? Place{} : b.declarations[0]);
    return std::tie(a.name, pa, a.key) < std::tie(b.name, pb, b.key);
  });
  // Interned key to function number; keys of functions left out stay unknown.
  std::vector<FunctionId> idOf(texts_.size(), -1);
  for (std::size_t i = 0; i < program.functions.size(); ++i) {
    idOf[names_.at(program.functions[i].key)] = static_cast<FunctionId>(i);
  }
  std::vector<FileId> fileOf(texts_.size(), kNoFile);
  std::set<Call> calls;
  for (const KeyedCall& c : calls_) {
    const FunctionId caller = idOf[c.caller], callee = idOf[c.callee];
    if (caller < 0 || callee < 0) continue;
    if (fileOf[c.file] == kNoFile) fileOf[c.file] = fileId(*texts_[c.file]);
    calls.insert({caller, callee, {fileOf[c.file], c.line}, c.kind});
  }
  program.calls.assign(calls.begin(), calls.end());
  program.callsOut.resize(program.functions.size());
  program.callsIn.resize(program.functions.size());
  for (std::size_t i = 0; i < program.calls.size(); ++i) {
    const Call& c = program.calls[i];
    program.callsOut[static_cast<std::size_t>(c.caller)].push_back(static_cast<std::uint32_t>(i));
    program.callsIn[static_cast<std::size_t>(c.callee)].push_back(static_cast<std::uint32_t>(i));
  }
  structure_.Finish(program);
  *this = ModelBuilder{};
  return program;
}
