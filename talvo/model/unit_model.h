// What one translation unit contributes to the model, keyed by names rather than numbers so
// that units can be parsed apart and merged in any order.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "talvo/model/model_parts.h"
#include "talvo/model/names.h"
#include "talvo/model/program.h"

namespace talvo {

struct UnitPlace {
  std::string file;
  std::uint32_t line = 0;
};

struct UnitFunction {
  std::string key;
  std::string name;
  FunctionKind kind = FunctionKind::Function;
  bool isStatic = false;
  bool defined = false;
  UnitPlace place;  // the definition, or the first declaration seen
  std::uint32_t endLine = 0;
  std::vector<UnitPlace> declarations;
  FunctionDetails details;  // when defined
};

struct UnitCall {
  std::string callerKey;
  std::string calleeKey;
  UnitPlace place;
  CallKind kind = CallKind::Direct;
};

// Which of several units' readings of one definition counts, whatever order the units came in:
// the first place in file order; at one place (a file that one source includes and another
// source is), the reading of the unit whose source it is, then that of the first unit by name.
struct DefinitionRank {
  std::string file;
  std::uint32_t line = 0;
  bool foreign = false;
  std::string unit;
  auto operator<=>(const DefinitionRank&) const = default;
};
inline DefinitionRank RankOf(const UnitPlace& place, const std::string& unit) {
  return {place.file, place.line, place.file != unit, unit};
}

struct UnitIdentifier {
  std::string key;
  std::string name;
  IdentifierKind kind = IdentifierKind::Global;
  std::string type;
  std::string owner;
  UnitPlace place;
  std::string functionKey;  // a local or parameter
};

struct UnitReference {
  std::string identifierKey;
  std::string functionKey;  // empty: outside every function
  UnitPlace place;
  Access access = Access::Read;
};

struct UnitBase {
  std::string key;
  std::string name;
  bool isVirtual = false;
  std::string access;
};

struct UnitClass {
  std::string key;
  std::string name;
  bool isStruct = false;
  UnitPlace place;
  std::vector<UnitBase> bases;
};

struct UnitModel {
  std::string source;
  std::vector<UnitFunction> functions;
  std::vector<UnitCall> calls;
  SourceStructure structure;  // of the source itself
  std::vector<UnitIdentifier> identifiers;
  std::vector<UnitReference> references;
  std::vector<UnitClass> classes;
};

// DefinitionRank by the numbers of its texts in a builder's Names.
struct NamedRank {
  Names::Id file = 0;
  std::uint32_t line = 0;
  bool foreign = false;
  Names::Id unit = 0;
};
bool RanksBefore(const Names& names, const NamedRank& a, const NamedRank& b);

// A unit's model with its texts numbered in a builder's Names: made by ModelBuilder::Prepare
// on any thread, then merged in turn by ModelBuilder::Add.
struct PreparedUnit {
  using Id = Names::Id;
  struct Function {
    Id key, name, file;  // file: the definition's, or the first declaration's
    std::uint32_t line, endLine;
    FunctionKind kind;
    bool isStatic, defined;
    std::vector<std::pair<Id, std::uint32_t>> declarations;
    FunctionDetails details;  // when defined
  };
  struct Call {
    Id caller, callee, file;
    std::uint32_t line;
    CallKind kind;
  };
  struct Identifier {
    Id key, name, type, owner, file, function;
    std::uint32_t line;
    IdentifierKind kind;
  };
  struct Reference {
    Id identifier, function;
    std::uint32_t line;
    Access access;
  };
  std::string source;
  Id sourceName = 0;
  std::size_t defined = 0;  // functions (not macros) the source itself defines
  std::vector<Function> functions;
  std::vector<Call> calls;
  SourceStructure structure;  // of the source itself
  std::int64_t keptStructure = 0;  // its keeper's handle, once kept
  std::vector<Identifier> identifiers;
  std::vector<std::pair<Id, std::vector<Reference>>> references;  // by file, as the unit read them
  std::vector<UnitClass> classes;
};

// The structure, identifiers, references and classes of units as they finish, merged into
// the program once its functions are numbered. Identifiers and references are held by the
// numbers of their texts in the builder's Names, and let go of as the program takes them.
class StructureBuilder {
 public:
  // Takes what it needs from the unit (its structure stripped of what was kept).
  void Add(PreparedUnit& unit, const Names& names);
  // Marks the numbers of the files it holds, and adds the names of those it holds as texts.
  void AddFiles(std::vector<bool>& files, std::set<std::string>& others) const;
  // Once the program's files are known, makes the identifiers, sorts them and copies their
  // texts: this may run on another thread while the functions are numbered (both only read the
  // Names). Then Finish gives each its function and adds the rest.
  void SortIdentifiers(const std::vector<std::string>& files, const Names& names);
  // Calls `released` once the references it held are let go.
  void Finish(Program& program, const Names& names, unsigned threads, const std::function<void()>& released);

 private:
  using Id = Names::Id;
  template <typename T>
  struct Ranked {
    T item;
    DefinitionRank rank;
  };
  struct HeldIdentifier {
    PreparedUnit::Identifier item;
    Id unit;  // the source of the unit it was read from
    NamedRank Rank() const { return {item.file, item.line, item.file != unit, unit}; }
  };
  using HeldReference = PreparedUnit::Reference;
  struct HeldReferences {
    NamedRank rank;
    std::vector<HeldReference> list;
  };
  struct Source {
    SourceStructure structure;
    std::int64_t kept = 0;
  };
  std::map<Id, Source> sources_;  // by the source's name
  // In the order they were first read, and by key the place of each in it, plus one (0: none
  // yet): a table of numbers the size of the table of texts rather than a node per key.
  std::deque<HeldIdentifier> identifiers_;
  std::vector<std::uint32_t> identifierOf_;
  // Per file, the references one unit read in it: a header's are the same in every unit that
  // includes it, so those of the unit that ranks first are kept.
  std::unordered_map<Id, HeldReferences> references_;
  std::map<std::string, Ranked<UnitClass>> classes_;
  // Made by SortIdentifiers: the identifiers in their order, each one's function's key, and
  // the identifier of each key.
  std::vector<Identifier> sorted_;
  std::string textBytes_;  // their texts, as Program holds them
  std::vector<std::size_t> textStarts_{0};
  std::vector<Id> functionKeys_;
  std::vector<IdentifierId> idOf_;
};

// Merges units as they finish, in any order, into the numbered, sorted program. A unit's own
// strings are given up as it is added; what several units share (a header's functions) is
// kept once. A function with external linkage defined in several places (the "main" of each
// of several programs, say) is one function per place: a call goes to the one its own unit
// defines, else to the only one, else to the first by file and line.
class ModelBuilder {
 public:
  using Prepared = PreparedUnit;
  // From now on the parts of model_parts.h go to `keeper` as units are added.
  void KeepPartsIn(PartsKeeper& keeper) { keeper_ = &keeper; }
  // Finish calls `giveBack` each time it has let go of a large part of what the builder held,
  // so that the memory can go back to the system before the next part of the program is made.
  void GiveBackWith(std::function<void()> giveBack) { giveBack_ = std::move(giveBack); }
  // Numbers the unit's texts: from any thread, also while another unit is added.
  PreparedUnit Prepare(UnitModel&& unit);
  // One unit at a time, in any order. Adding is done in two halves, which may run at once on
  // two threads (each half taking one unit at a time, the first half of a unit before its
  // second): its functions and calls (and keeping its parts), then the rest of it.
  void AddFunctions(PreparedUnit& unit);
  void AddStructure(PreparedUnit& unit) { structure_.Add(unit, names_); }
  void Add(PreparedUnit&& unit) {
    AddFunctions(unit);
    AddStructure(unit);
    unit = PreparedUnit{};
  }
  void Add(UnitModel&& unit) { Add(Prepare(std::move(unit))); }
  // Without `keepExternal` the functions no source defines are left out, and so are the calls
  // of them. Uses a second thread when `threads` is more than 1. The builder is spent
  // afterwards: what it still holds (the table of texts) goes when it does, which may be on
  // another thread.
  Program Finish(bool keepExternal, unsigned threads);

 private:
  using Name = Names::Id;  // an interned key or file name
  struct Definition {
    Name file;
    std::uint32_t line;
    std::uint32_t endLine;
    bool isStatic;
    std::vector<Name> units;  // the units that saw it, sorted
    FunctionDetails details;  // from the unit that ranks first
    NamedRank rank;
    std::int64_t kept = 0;  // the keeper's handle of the details' parts
  };
  struct Merged {
    bool named = false;  // the name, kind and linkage below are those of the first unit seen
    Name key = 0, name = 0;
    FunctionKind kind = FunctionKind::Function;
    bool isStatic = false;
    std::map<std::pair<Name, std::uint32_t>, Definition> definitions;  // by file, line
    std::set<std::pair<Name, std::uint32_t>> declarations;  // file, line
  };
  struct KeyedCall {
    Name caller, callee, file;
    std::uint32_t line;
    CallKind kind;
    Name unit;
    auto operator<=>(const KeyedCall&) const = default;
  };
  std::string Text(Name name) const { return std::string(names_.Text(name)); }

  Names names_;
  std::map<Name, Merged> functions_;
  // As the units gave them (one unit may give a call twice); in blocks, so that it grows
  // without a second copy of itself.
  std::deque<KeyedCall> calls_;
  StructureBuilder structure_;
  PartsKeeper* keeper_ = nullptr;
  std::function<void()> giveBack_ = [] {};
  // Per file, the rank of the best unit prepared so far that referred to something in it (a
  // header's references are kept from one unit only): Prepare leaves out a unit's references
  // in a file where a unit that ranks before it has been prepared.
  struct FirstReferences {
    std::mutex lock;
    std::unordered_map<Name, NamedRank> by;
  };
  std::unique_ptr<FirstReferences> firstReferences_ = std::make_unique<FirstReferences>();
};

}  // namespace talvo
