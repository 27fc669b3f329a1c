/*
 * Merges the units into one Program held together by numeric ids. Functions are first gathered by
 * key, then the file names they, the calls and the structure mention are sorted to give file ids.
 * Functions are sorted next to give function ids, and only then can calls be turned into pairs of
 * ids. MergeStructure comes last, as it needs both numberings.
 */
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "talvo/model/unit_model.h"

namespace {

// Declarations are held by file name and line, since file ids do not exist until every unit has
// been read; the set removes repeats from shared headers.
struct Merged {
  UnitFunction function;
  std::set<std::pair<std::string, std::uint32_t>> declarations;
};

// An empty key marks an entry just made by byKey[f.key], which takes the whole function. Later
// units add declarations, and the first definition met fills in the place, end line, static flag
// and details; further definitions are ignored.
void MergeFunction(const UnitFunction& from, Merged& into) {
  UnitFunction& f = into.function;
  if (f.key.empty()) {
    f = from;
    f.declarations.clear();
  } else if (from.defined && !f.defined) {
    f.defined = true;
    f.place = from.place;
    f.endLine = from.endLine;
    f.isStatic = from.isStatic;
    f.details = from.details;
  }
  for (const UnitPlace& d : from.declarations) into.declarations.insert({d.file, d.line});
}

}  // namespace

const std::string& Program::FileName(FileId id) const {
  // A static string, so that kNoFile can also return a reference that stays valid.
  static const std::string none;
  return id == kNoFile ? none : files[static_cast<std::size_t>(id)];
}

Program MergeUnits(const std::vector<UnitModel>& units, bool keepExternal) {
  std::map<std::string, Merged> byKey;
  std::set<std::string> fileNames;
  for (const UnitModel& unit : units) {
    for (const UnitFunction& f : unit.functions) MergeFunction(f, byKey[f.key]);
  }
  // Done before file names are gathered, so that declarations of dropped functions add no files.
  if (!keepExternal) std::erase_if(byKey, [](const auto& entry) { return !entry.second.function.defined; });
  for (const auto& [key, merged] : byKey) {
    if (merged.function.defined) fileNames.insert(merged.function.place.file);
    for (const auto& d : merged.declarations) fileNames.insert(d.first);
  }
  for (const UnitModel& unit : units) {
    for (const UnitCall& c : unit.calls) fileNames.insert(c.place.file);
  }
  AddStructureFiles(units, fileNames);

  Program program;
  program.files.assign(fileNames.begin(), fileNames.end());
  // Does not check for a miss, so it may be given only names gathered above. With files a.c, b.c
  // and b.h, "b.c" gives 1.
  auto fileId = [&](const std::string& name) {
    return static_cast<FileId>(std::lower_bound(program.files.begin(), program.files.end(), name) -
                               program.files.begin());
  };

  for (const auto& [key, merged] : byKey) {
    const UnitFunction& u = merged.function;
    Function f;
    f.name = u.name;
    f.key = key;
    f.kind = u.kind;
    f.isStatic = u.isStatic;
    if (u.defined) f.definition = {fileId(u.place.file), u.place.line};
    f.endLine = u.defined ? u.endLine : 0;
    if (u.defined) f.details = u.details;
    for (const auto& d : merged.declarations) f.declarations.push_back({fileId(d.first), d.second});
    // The function sort below uses declarations[0] as the place of an undefined function, so it
    // must already be the earliest.
    std::sort(f.declarations.begin(), f.declarations.end());
    program.functions.push_back(std::move(f));
  }
  std::sort(program.functions.begin(), program.functions.end(), [&](const Function& a, const Function& b) {
    const Place pa = a.Defined() ? a.definition : (a.declarations.empty() ? Place{} : a.declarations[0]);
    const Place pb = b.Defined() ? b.definition : (b.declarations.empty() ? Place{} : b.declarations[0]);
    return std::tie(a.name, pa, a.key) < std::tie(b.name, pb, b.key);
  });
  std::map<std::string, FunctionId> idOf;
  for (std::size_t i = 0; i < program.functions.size(); ++i) {
    idOf[program.functions[i].key] = static_cast<FunctionId>(i);
  }

  // A call in a header reported by two units is stored once, and the set's order fixes the call
  // indexes.
  std::set<Call> calls;
  for (const UnitModel& unit : units) {
    for (const UnitCall& c : unit.calls) {
      const auto caller = idOf.find(c.callerKey);
      const auto callee = idOf.find(c.calleeKey);
      // Either end may be a function dropped above; such a call is left out.
      if (caller == idOf.end() || callee == idOf.end()) continue;
      calls.insert({caller->second, callee->second, {fileId(c.place.file), c.place.line}, c.kind});
    }
  }
  program.calls.assign(calls.begin(), calls.end());
  program.callsOut.resize(program.functions.size());
  program.callsIn.resize(program.functions.size());
  // Both lists hold indexes into program.calls. If calls 0 and 1 go from functions 0 and 1 to
  // function 2, callsIn[2] is {0, 1}.
  for (std::size_t i = 0; i < program.calls.size(); ++i) {
    const Call& c = program.calls[i];
    program.callsOut[static_cast<std::size_t>(c.caller)].push_back(static_cast<std::uint32_t>(i));
    program.callsIn[static_cast<std::size_t>(c.callee)].push_back(static_cast<std::uint32_t>(i));
  }
  for (const UnitModel& unit : units) program.sources.push_back(unit.source);
  MergeStructure(units, idOf, program);
  return program;
}
