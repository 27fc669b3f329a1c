// Merging what the listings, metrics, identifier references and the class tree need: each
// source's structure, the identifiers and their references, the classes and their bases.
// What several units share (a header's identifiers and classes) is kept once, by key.
#include <algorithm>
#include <tuple>

#include "talvo/model/unit_model.h"

namespace {

FileId IdOfFile(const Program& program, const std::string& name) {
  const auto at = std::lower_bound(program.files.begin(), program.files.end(), name);
  return at != program.files.end() && *at == name ? static_cast<FileId>(at - program.files.begin()) : kNoFile;
}

Place PlaceOf(const Program& program, const UnitPlace& place) {
  return {IdOfFile(program, place.file), place.line};
}

// What several units hold under one key: the reading that ranks first counts.
template <typename Map, typename T>
void KeepFirst(Map& into, T&& item, const std::string& unit) {
  DefinitionRank rank = RankOf(item.place, unit);
  const auto at = into.find(item.key);
  if (at == into.end()) {
    std::string key = item.key;
    into.emplace(std::move(key), typename Map::mapped_type{std::move(item), std::move(rank)});
  } else if (rank < at->second.rank) {
    at->second = {std::move(item), std::move(rank)};
  }
}

}  // namespace

void StructureBuilder::Add(UnitModel& unit, PartsKeeper* keeper) {
  unit.structure.isSource = true;
  Source& source = sources_[unit.source];
  source.kept = keeper != nullptr ? keeper->Keep(unit.structure) : 0;
  if (source.kept > 0) StripKept(unit.structure);
  source.structure = std::move(unit.structure);
  for (UnitIdentifier& i : unit.identifiers) KeepFirst(identifiers_, std::move(i), unit.source);
  std::map<std::string, std::vector<UnitReference>> byFile;
  for (UnitReference& r : unit.references) byFile[r.place.file].push_back(std::move(r));
  for (auto& [file, list] : byFile) {
    DefinitionRank rank = RankOf({file, 0}, unit.source);
    const auto at = references_.find(file);
    if (at == references_.end()) {
      references_.emplace(file, Ranked<std::vector<UnitReference>>{std::move(list), std::move(rank)});
    } else if (rank < at->second.rank) {
      at->second = {std::move(list), std::move(rank)};
    }
  }
  for (UnitClass& c : unit.classes) KeepFirst(classes_, std::move(c), unit.source);
}

void StructureBuilder::AddFiles(std::set<std::string>& fileNames) const {
  for (const auto& [name, structure] : sources_) fileNames.insert(name);
  for (const auto& [key, i] : identifiers_) fileNames.insert(i.item.place.file);
  for (const auto& [file, list] : references_) fileNames.insert(file);
  for (const auto& [key, c] : classes_) fileNames.insert(c.item.place.file);
}

void StructureBuilder::Finish(Program& program) {
  program.structure.resize(program.files.size());
  const bool kept = std::any_of(sources_.begin(), sources_.end(), [](const auto& s) { return s.second.kept > 0; });
  if (kept) program.keptStructure.assign(program.files.size(), 0);
  for (auto& [name, source] : sources_) {
    const FileId file = IdOfFile(program, name);
    if (file == kNoFile) continue;
    program.structure[static_cast<std::size_t>(file)] = std::move(source.structure);
    if (kept) program.keptStructure[static_cast<std::size_t>(file)] = source.kept;
  }
  // A key names one function, or (a name defined in several places) one per definition,
  // keyed "KEY@FILE:LINE": then the definition around the place counts.
  std::map<std::string, std::vector<FunctionId>> functionIds;
  for (std::size_t i = 0; i < program.functions.size(); ++i) {
    const std::string& key = program.functions[i].key;
    const std::size_t at = key.rfind('@');
    const bool perPlace = at != std::string::npos && key.find(':', at) != std::string::npos &&
                          functionIds.count(key) == 0 && key.compare(0, 7, "(null)@") != 0;
    functionIds[key].push_back(static_cast<FunctionId>(i));
    if (perPlace) functionIds[key.substr(0, at)].push_back(static_cast<FunctionId>(i));
  }
  auto functionOf = [&](const std::string& key, const Place& place) {
    const auto at = functionIds.find(key);
    if (at == functionIds.end()) return kNoFunction;
    for (const FunctionId id : at->second) {
      const Function& f = program.functions[static_cast<std::size_t>(id)];
      if (f.definition.file == place.file && f.definition.line <= place.line && place.line <= f.endLine) return id;
    }
    return at->second.front();
  };

  for (auto& [key, ranked] : identifiers_) {
    UnitIdentifier& u = ranked.item;
    program.identifiers.push_back({std::move(u.name), key, u.kind, std::move(u.type), std::move(u.owner),
                                   PlaceOf(program, u.place), functionOf(u.functionKey, PlaceOf(program, u.place))});
  }
  std::sort(program.identifiers.begin(), program.identifiers.end(), [](const Identifier& a, const Identifier& b) {
    return std::tie(a.name, a.owner, a.definition, a.key) < std::tie(b.name, b.owner, b.definition, b.key);
  });
  std::map<std::string, IdentifierId> idOf;
  for (std::size_t i = 0; i < program.identifiers.size(); ++i) {
    idOf[program.identifiers[i].key] = static_cast<IdentifierId>(i);
  }
  std::set<Reference> references;
  for (const auto& [file, list] : references_) {
    for (const UnitReference& r : list.item) {
      const auto id = idOf.find(r.identifierKey);
      const Place place = PlaceOf(program, r.place);
      if (id != idOf.end()) references.insert({id->second, functionOf(r.functionKey, place), place, r.access});
    }
  }
  program.references.assign(references.begin(), references.end());

  for (auto& [key, ranked] : classes_) {
    const UnitClass& u = ranked.item;
    ClassInfo c{u.name, key, u.isStruct, PlaceOf(program, u.place), {}};
    for (const UnitBase& b : u.bases) c.bases.push_back({b.name, -1, b.isVirtual, b.access});
    program.classes.push_back(std::move(c));
  }
  std::sort(program.classes.begin(), program.classes.end(), [](const ClassInfo& a, const ClassInfo& b) {
    return std::tie(a.name, a.definition, a.key) < std::tie(b.name, b.definition, b.key);
  });
  std::map<std::string, std::int32_t> classId;
  for (std::size_t i = 0; i < program.classes.size(); ++i) classId[program.classes[i].key] = static_cast<std::int32_t>(i);
  for (const auto& [key, ranked] : classes_) {
    const UnitClass& u = ranked.item;
    ClassInfo& c = program.classes[static_cast<std::size_t>(classId[key])];
    for (std::size_t b = 0; b < u.bases.size(); ++b) {
      const auto base = classId.find(u.bases[b].key);
      if (base != classId.end()) c.bases[b].id = base->second;
    }
  }
  *this = StructureBuilder{};
}
