#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "talvo/model/permute.h"
#include "talvo/model/unit_model.h"

namespace talvo {

const std::string& Program::FileName(FileId id) const {
  static const std::string none;
  return id == kNoFile ? none : files[static_cast<std::size_t>(id)];
}

void ModelBuilder::Add(UnitModel&& unit) {
  const Name source = Intern(unit.source);
  for (UnitFunction& from : unit.functions) {
    Merged& into = functions_[Intern(from.key)];
    for (const UnitPlace& d : from.declarations) into.declarations.insert({Intern(d.file), d.line});
    if (from.defined) {
      const Name file = Intern(from.place.file);
      const auto [at, added] = into.definitions.try_emplace(
          {file, from.place.line}, Definition{file, from.place.line, from.endLine, from.isStatic, {}, {}, {}});
      Definition& d = at->second;
      d.units.insert(source);
      DefinitionRank rank = RankOf(from.place, unit.source);
      if (added || rank < d.rank) {
        d.details = std::move(from.details);
        d.rank = std::move(rank);
        if (keeper_ != nullptr) {
          const std::int64_t kept = keeper_->Keep(d.kept, d.details);
          if (kept > 0) StripKept(d.details);
          d.kept = kept;
        }
      }
    }
    if (into.function.key.empty()) {
      into.function.key = std::move(from.key);
      into.function.name = std::move(from.name);
      into.function.kind = from.kind;
      into.function.isStatic = from.isStatic;
    }
  }
  for (const UnitCall& c : unit.calls) {
    calls_.push_back({Intern(c.callerKey), Intern(c.calleeKey), Intern(c.place.file), c.place.line, c.kind, source});
  }
  structure_.Add(unit, names_, keeper_);
  unit = UnitModel{};
}

Program ModelBuilder::Finish(bool keepExternal) {
  if (!keepExternal) std::erase_if(functions_, [](const auto& entry) { return entry.second.definitions.empty(); });
  std::set<std::string> fileNames;
  for (const auto& [key, merged] : functions_) {
    for (const auto& [place, d] : merged.definitions) fileNames.emplace(names_.Text(d.file));
    for (const auto& d : merged.declarations) fileNames.emplace(names_.Text(d.first));
  }
  std::vector<bool> callFiles(names_.Size(), false);
  for (const KeyedCall& c : calls_) callFiles[c.file] = true;
  for (Name file = 0; file < callFiles.size(); ++file) {
    if (callFiles[file]) fileNames.emplace(names_.Text(file));
  }
  structure_.AddFiles(names_, fileNames);

  Program program;
  program.files.assign(fileNames.begin(), fileNames.end());
  std::vector<FileId> fileOf(names_.Size(), kNoFile);
  auto fileId = [&](Name name) {
    if (fileOf[name] == kNoFile) {
      fileOf[name] = static_cast<FileId>(
          std::lower_bound(program.files.begin(), program.files.end(), names_.Text(name)) - program.files.begin());
    }
    return fileOf[name];
  };

  // One function per definition (or one for a function never defined).
  std::vector<std::int64_t> kept;  // the handle of each one's details, in the same order
  // What each one was made from: its key, and its definition when the key has several.
  std::vector<std::pair<Name, const Definition*>> madeFrom;
  for (auto& [key, merged] : functions_) {
    UnitFunction& u = merged.function;
    std::vector<Definition*> definitions;
    for (auto& [place, d] : merged.definitions) definitions.push_back(&d);
    std::sort(definitions.begin(), definitions.end(), [&](const Definition* a, const Definition* b) {
      return std::pair(names_.Text(a->file), a->line) < std::pair(names_.Text(b->file), b->line);
    });
    const std::size_t count = std::max<std::size_t>(definitions.size(), 1);
    for (std::size_t i = 0; i < count; ++i) {
      Function f;
      kept.push_back(definitions.empty() ? 0 : definitions[i]->kept);
      madeFrom.emplace_back(key, count == 1 ? nullptr : definitions[i]);
      // The last of them takes the merged function's texts.
      const bool last = i + 1 == count;
      f.name = last ? std::move(u.name) : u.name;
      f.key = count == 1 ? std::move(u.key)
                         : u.key + "@" + Text(definitions[i]->file) + ":" + std::to_string(definitions[i]->line);
      f.kind = u.kind;
      f.isStatic = u.isStatic;
      if (!definitions.empty()) {
        f.definition = {fileId(definitions[i]->file), definitions[i]->line};
        f.endLine = definitions[i]->endLine;
        f.isStatic = definitions[i]->isStatic;
        f.details = std::move(definitions[i]->details);
      }
      for (const auto& d : merged.declarations) f.declarations.push_back({fileId(d.first), d.second});
      std::sort(f.declarations.begin(), f.declarations.end());
      program.functions.push_back(std::move(f));
    }
  }
  const std::vector<std::uint32_t> order = SortInPlace(program.functions, [](const Function& a, const Function& b) {
    const Place pa = a.Defined() ? a.definition : (a.declarations.empty() ? Place{} : a.declarations[0]);
    const Place pb = b.Defined() ? b.definition : (b.declarations.empty() ? Place{} : b.declarations[0]);
    return std::tie(a.name, pa, a.key) < std::tie(b.name, pb, b.key);
  });
  if (keeper_ != nullptr) {
    program.keptDetails.reserve(order.size());
    for (const std::uint32_t i : order) program.keptDetails.push_back(kept[i]);
  }
  // The function each key names, or each definition of a key that has several.
  std::vector<FunctionId> idOfKey(names_.Size(), -1);
  std::unordered_map<const Definition*, FunctionId> idOfDefinition;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto& [key, definition] = madeFrom[order[i]];
    if (definition == nullptr) idOfKey[key] = static_cast<FunctionId>(i);
    else idOfDefinition[definition] = static_cast<FunctionId>(i);
  }
  madeFrom = {};

  // The function a key names as seen from a unit.
  auto resolve = [&](Name key, Name unit) -> FunctionId {
    const auto merged = functions_.find(key);
    if (merged == functions_.end()) return -1;
    const auto& definitions = merged->second.definitions;
    if (definitions.size() <= 1) return idOfKey[key];
    // Its own unit's definition first, then the earliest by file and line.
    const Definition* chosen = nullptr;
    bool chosenOwn = false;
    for (const auto& [place, d] : definitions) {
      const bool own = d.units.count(unit) != 0;
      if (chosen == nullptr || (own && !chosenOwn) ||
          (own == chosenOwn && std::pair(names_.Text(d.file), d.line) < std::pair(names_.Text(chosen->file), chosen->line))) {
        chosen = &d;
        chosenOwn = own;
      }
    }
    return idOfDefinition.at(chosen);
  };
  for (const KeyedCall& c : calls_) {
    const FunctionId caller = resolve(c.caller, c.unit), callee = resolve(c.callee, c.unit);
    if (caller < 0 || callee < 0) continue;
    program.calls.push_back({caller, callee, {fileId(c.file), c.line}, c.kind});
  }
  std::sort(program.calls.begin(), program.calls.end());
  program.calls.erase(std::unique(program.calls.begin(), program.calls.end()), program.calls.end());
  program.calls.shrink_to_fit();
  // What is in the program now is not held twice while the rest is merged.
  functions_ = {};
  calls_ = {};
  idOfKey = {};
  idOfDefinition = {};
  program.callsOut.resize(program.functions.size());
  program.callsIn.resize(program.functions.size());
  for (std::size_t i = 0; i < program.calls.size(); ++i) {
    const Call& c = program.calls[i];
    program.callsOut[static_cast<std::size_t>(c.caller)].push_back(static_cast<std::uint32_t>(i));
    program.callsIn[static_cast<std::size_t>(c.callee)].push_back(static_cast<std::uint32_t>(i));
  }
  structure_.Finish(program, names_);
  *this = ModelBuilder{};
  return program;
}

}  // namespace talvo
