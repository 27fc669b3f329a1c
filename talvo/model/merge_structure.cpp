// Merging what the listings, metrics, identifier references and the class tree need: each
// source's structure, the identifiers and their references, the classes and their bases.
#include <algorithm>
#include <tuple>

#include "talvo/model/unit_model.h"

namespace {

// The id of a file is its position in program.files, so the list must be sorted and complete
// before this is called. A name that is not in it gives kNoFile.
FileId IdOfFile(const Program& program, const std::string& name) {
  const auto at = std::lower_bound(program.files.begin(), program.files.end(), name);
  return at != program.files.end() && *at == name ? static_cast<FileId>(at - program.files.begin()) : kNoFile;
}

Place PlaceOf(const Program& program, const UnitPlace& place) {
  return {IdOfFile(program, place.file), place.line};
}

// A key without an entry, such as that of an external function MergeUnits has dropped, gives
// kNoFunction rather than an error.
FunctionId FunctionOf(const std::map<std::string, FunctionId>& ids, const std::string& key) {
  const auto at = ids.find(key);
  return at == ids.end() ? kNoFunction : at->second;
}

void MergeIdentifiers(const std::vector<UnitModel>& units, const std::map<std::string, FunctionId>& functionIds,
                      Program& program) {
  // Points into units, which must stay unchanged until the merge is done. try_emplace keeps the
  // first unit's version of a key that several units share.
  std::map<std::string, const UnitIdentifier*> byKey;
  for (const UnitModel& unit : units) {
    for (const UnitIdentifier& i : unit.identifiers) byKey.try_emplace(i.key, &i);
  }
  for (const auto& [key, u] : byKey) {
    program.identifiers.push_back({u->name, key, u->kind, u->type, u->owner, PlaceOf(program, u->place),
                                   FunctionOf(functionIds, u->functionKey)});
  }
  // Keys are distinct here, so ending on the key leaves no ties and gives one fixed order.
  std::sort(program.identifiers.begin(), program.identifiers.end(), [](const Identifier& a, const Identifier& b) {
    return std::tie(a.name, a.owner, a.definition, a.key) < std::tie(b.name, b.owner, b.definition, b.key);
  });
  // Built after the sort, because an identifier's id is its final position.
  std::map<std::string, IdentifierId> idOf;
  for (std::size_t i = 0; i < program.identifiers.size(); ++i) {
    idOf[program.identifiers[i].key] = static_cast<IdentifierId>(i);
  }
  // The set drops repeats, such as a reference in a header that two units both report.
  std::set<Reference> references;
  for (const UnitModel& unit : units) {
    for (const UnitReference& r : unit.references) {
      const auto id = idOf.find(r.identifierKey);
      // A reference to an unknown identifier is left out, while one from an unknown function
      // stays, with kNoFunction.
      if (id == idOf.end()) continue;
      references.insert({id->second, FunctionOf(functionIds, r.functionKey), PlaceOf(program, r.place), r.access});
    }
  }
  program.references.assign(references.begin(), references.end());
}

// Works in two passes: base ids start at -1 and can be filled in only once sorting has fixed the
// position of each class.
void MergeClasses(const std::vector<UnitModel>& units, Program& program) {
  std::map<std::string, const UnitClass*> byKey;
  for (const UnitModel& unit : units) {
    for (const UnitClass& c : unit.classes) byKey.try_emplace(c.key, &c);
  }
  for (const auto& [key, u] : byKey) {
    ClassInfo c{u->name, key, u->isStruct, PlaceOf(program, u->place), {}};
    for (const UnitBase& b : u->bases) c.bases.push_back({b.name, -1, b.isVirtual, b.access});
    program.classes.push_back(std::move(c));
  }
  std::sort(program.classes.begin(), program.classes.end(), [](const ClassInfo& a, const ClassInfo& b) {
    return std::tie(a.name, a.definition, a.key) < std::tie(b.name, b.definition, b.key);
  });
  std::map<std::string, std::int32_t> idOf;
  for (std::size_t i = 0; i < program.classes.size(); ++i) idOf[program.classes[i].key] = static_cast<std::int32_t>(i);
  for (const auto& [key, u] : byKey) {
    ClassInfo& c = program.classes[static_cast<std::size_t>(idOf[key])];
    // The bases were copied in order, so index b means the same base on both sides. One whose
    // class is not in the program keeps its name and the id -1.
    for (std::size_t b = 0; b < u->bases.size(); ++b) {
      const auto base = idOf.find(u->bases[b].key);
      if (base != idOf.end()) c.bases[b].id = base->second;
    }
  }
}

}  // namespace

// Has to run before program.files is built: MergeStructure later looks up these same names and
// would get kNoFile for one left out here.
void AddStructureFiles(const std::vector<UnitModel>& units, std::set<std::string>& fileNames) {
  for (const UnitModel& unit : units) {
    fileNames.insert(unit.source);
    for (const UnitIdentifier& i : unit.identifiers) fileNames.insert(i.place.file);
    for (const UnitReference& r : unit.references) fileNames.insert(r.place.file);
    for (const UnitClass& c : unit.classes) fileNames.insert(c.place.file);
  }
}

void MergeStructure(const std::vector<UnitModel>& units, const std::map<std::string, FunctionId>& functionIds,
                    Program& program) {
  // One slot per file, indexed by FileId; files that are no unit's source keep an empty structure.
  // If two units share a source, the later one's structure stays.
  program.structure.resize(program.files.size());
  for (const UnitModel& unit : units) {
    const FileId file = IdOfFile(program, unit.source);
    if (file != kNoFile) program.structure[static_cast<std::size_t>(file)] = unit.structure;
  }
  MergeIdentifiers(units, functionIds, program);
  MergeClasses(units, program);
}
