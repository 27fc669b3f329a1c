// Merging what the listings, metrics, identifier references and the class tree need: each
// source's structure, the identifiers and their references, the classes and their bases.
// What several units share (a header's identifiers and classes) is kept once, by key.
#include <algorithm>
#include <tuple>

#include "talvo/model/permute.h"
#include "talvo/model/unit_model.h"

namespace talvo {
namespace {

// Gathers per-unit structures, identifiers, references and classes, and turns them into sorted,
// numbered lists in a Program. Add takes units in any order, and where two hold the same thing a
// rank picks the reading to keep, so arrival order does not matter. SortIdentifiers then numbers
// the identifiers and fills the key tables that Finish uses to resolve references and functions.
// AddFiles has to come before SortIdentifiers, which empties the list of identifiers, and Finish
// comes last. File lookups are binary searches, so the list of files must be sorted.
FileId IdOfFile(const std::vector<std::string>& files, std::string_view name) {
  const auto at = std::lower_bound(files.begin(), files.end(), name);
  return at != files.end() && *at == name ? static_cast<FileId>(at - files.begin()) : kNoFile;
}

// A file missing from the program gives kNoFile, but the line is still filled in.
Place PlaceOf(const Program& program, const UnitPlace& place) {
  return {IdOfFile(program.files, place.file), place.line};
}

// The file of each number, looked up once per text.
class FileIds {
 public:
  // The cache is sized once, so the table of names must not gain texts that are looked up here
  // later.
  FileIds(const std::vector<std::string>& files, const Names& names) : files_(files), names_(names), of_(names.Size(), kUnseen) {}
  FileId operator()(Names::Id file) {
    if (of_[file] == kUnseen) of_[file] = IdOfFile(files_, names_.Text(file));
    return of_[file];
  }

 private:
  // Differs from kNoFile (-1), so that a file looked up and not found is remembered too and not
  // searched for again.
  static constexpr FileId kUnseen = -2;
  const std::vector<std::string>& files_;
  const Names& names_;
  std::vector<FileId> of_;
};

// The identifiers' texts copied out of the table of texts, each once, into `bytes` and `starts`
// (as Program holds them), so that the table (with the keys and all else only the merging
// needs) can go.
void CopyTexts(std::vector<Identifier>& identifiers, const Names& names, std::string& bytes, std::vector<std::size_t>& starts) {
  constexpr std::uint32_t kUnseen = ~std::uint32_t{0};
  std::vector<std::uint32_t> copied(names.Size(), kUnseen);
  // Overwrites the number it is given: a number in `names` goes in, a number in `starts` comes
  // out. An identifier must therefore pass through only once.
  auto copy = [&](std::uint32_t& text) {
    std::uint32_t& to = copied[text];
    if (to == kUnseen) {
      // `starts` already ends with the start of the next text, so its size less one is that text's
      // number. From {0}, a first text of 5 bytes becomes number 0 and leaves {0, 5}.
      to = static_cast<std::uint32_t>(starts.size() - 1);
      bytes += names.Text(text);
      starts.push_back(bytes.size());
    }
    text = to;
  };
  for (Identifier& i : identifiers) {
    copy(i.name);
    copy(i.type);
    copy(i.owner);
  }
  bytes.shrink_to_fit();
  starts.shrink_to_fit();
}

// What several units hold under one key: the reading that ranks first counts.
template <typename Map, typename T>
void KeepFirst(Map& into, T&& item, const std::string& unit) {
  // Taken before the item is moved from, as the rank copies the item's place.
  DefinitionRank rank = RankOf(item.place, unit);
  const auto at = into.find(item.key);
  if (at == into.end()) {
    // A copy, since the item that owns the key is moved in the same call.
    std::string key = item.key;
    into.emplace(std::move(key), typename Map::mapped_type{std::move(item), std::move(rank)});
  } else if (rank < at->second.rank) {
    at->second = {std::move(item), std::move(rank)};
  }
}

}  // namespace

void StructureBuilder::Add(PreparedUnit& unit, const Names& names) {
  Source& source = sources_[unit.sourceName];
  source.kept = unit.keptStructure;
  source.structure = std::move(unit.structure);
  source.structure.isSource = true;

  const Id unitName = unit.sourceName;
  auto rankOf = [&](Id file, std::uint32_t line) { return NamedRank{file, line, file != unitName, unitName}; };
  for (const PreparedUnit::Identifier& i : unit.identifiers) {
    const HeldIdentifier held{i, unitName};
    // Grows by half at least, so that rising keys do not resize it each time: at size 100, key 100
    // gives max(101, 150) = 150. New slots are 0, meaning not seen yet.
    if (i.key >= identifierOf_.size()) identifierOf_.resize(std::max<std::size_t>(i.key + 1, identifierOf_.size() * 3 / 2), 0);
    std::uint32_t& at = identifierOf_[i.key];
    if (at == 0) {
      identifiers_.push_back(held);
      at = static_cast<std::uint32_t>(identifiers_.size());
    } else if (RanksBefore(names, held.Rank(), identifiers_[at - 1].Rank())) {
      // Replaced in its slot, so the positions held in identifierOf_ stay right.
      identifiers_[at - 1] = held;
    }
  }
  unit.identifiers = {};
  for (auto& [file, list] : unit.references) {
    // File and line are equal for all readings of one file, so the source's own unit wins, then
    // the first unit by name.
    const NamedRank rank = rankOf(file, 0);
    const auto [at, added] = references_.try_emplace(file, HeldReferences{rank, {}});
    // The list is replaced whole, never joined with another unit's, or a header's references would
    // be repeated.
    if (added || RanksBefore(names, rank, at->second.rank)) at->second = {rank, std::move(list)};
  }
  unit.references = {};
  for (UnitClass& c : unit.classes) KeepFirst(classes_, std::move(c), unit.source);
}

// `files` is indexed by text number and must already be long enough for each number held here.
void StructureBuilder::AddFiles(std::vector<bool>& files, std::set<std::string>& others) const {
  for (const auto& [name, structure] : sources_) files[name] = true;
  for (const HeldIdentifier& i : identifiers_) files[i.item.file] = true;
  for (const auto& [file, list] : references_) files[file] = true;
  for (const auto& [key, c] : classes_) others.insert(c.item.place.file);
}

void StructureBuilder::SortIdentifiers(const std::vector<std::string>& files, const Names& names) {
  FileIds fileId(files, names);
  std::vector<Id> keys, functions;  // the numbers of each one's key and function's key
  keys.reserve(identifiers_.size());
  functions.reserve(identifiers_.size());
  sorted_.reserve(identifiers_.size());
  for (const HeldIdentifier& held : identifiers_) {
    const PreparedUnit::Identifier& u = held.item;
    sorted_.push_back({u.name, u.type, u.owner, Place{fileId(u.file), u.line}, kNoFunction, u.kind});
    keys.push_back(u.key);
    functions.push_back(u.function);
  }
  identifiers_ = {};
  identifierOf_ = {};
  // By name, owner, place; the key, unique, settles the rest.
  std::vector<std::uint32_t> order(sorted_.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const Identifier &x = sorted_[a], &y = sorted_[b];
    // Equal numbers mean equal texts, which saves a comparison. Different numbers are ordered by
    // their texts, because the numbers themselves depend on the order units came in.
    if (x.name != y.name) {
      if (const int c = names.Text(x.name).compare(names.Text(y.name)); c != 0) return c < 0;
    }
    if (x.owner != y.owner) {
      if (const int c = names.Text(x.owner).compare(names.Text(y.owner)); c != 0) return c < 0;
    }
    if (x.definition != y.definition) return x.definition < y.definition;
    return names.Text(keys[a]) < names.Text(keys[b]);
  });
  Permute(sorted_, order);
  // Must follow the sort, whose comparisons read `names` by the old numbers. It also makes the new
  // text numbers follow the sorted order.
  CopyTexts(sorted_, names, textBytes_, textStarts_);
  idOf_.assign(names.Size(), -1);
  functionKeys_.resize(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    // `keys` and `functions` were not permuted, so they are read through `order`. With order {2,
    // 0, 1}, the identifier read third gets id 0: idOf_[keys[2]] = 0.
    idOf_[keys[order[i]]] = static_cast<IdentifierId>(i);
    functionKeys_[i] = functions[order[i]];
  }
}

void StructureBuilder::Finish(Program& program, const Names& names, unsigned threads,
                              const std::function<void()>& released) {
  program.structure.resize(program.files.size());
  const bool kept = std::any_of(sources_.begin(), sources_.end(), [](const auto& s) { return s.second.kept > 0; });
  // Left empty when no source has a handle, which readers take as held here.
  if (kept) program.keptStructure.assign(program.files.size(), 0);
  for (auto& [name, source] : sources_) {
    const FileId file = IdOfFile(program.files, names.Text(name));
    if (file == kNoFile) continue;
    program.structure[static_cast<std::size_t>(file)] = std::move(source.structure);
    if (kept) program.keptStructure[static_cast<std::size_t>(file)] = source.kept;
  }
  sources_ = {};
  // A key names one function, or (a name defined in several places) one per definition,
  // keyed "KEY@FILE:LINE": then the definition around the place counts.
  std::map<std::string, std::vector<FunctionId>, std::less<>> functionIds;
  for (std::size_t i = 0; i < program.functions.size(); ++i) {
    const std::string& key = program.functions[i].key;
    const std::size_t at = key.rfind('@');
    const bool perPlace = at != std::string::npos && key.find(':', at) != std::string::npos &&
                          functionIds.count(key) == 0 && key.compare(0, 7, "(null)@") != 0;
    functionIds[key].push_back(static_cast<FunctionId>(i));
    if (perPlace) functionIds[key.substr(0, at)].push_back(static_cast<FunctionId>(i));
  }
  FileIds fileId(program.files, names);
  // Pointers into functionIds stay valid because it is not changed from here on. A key without a
  // function is cached as null.
  std::unordered_map<Id, const std::vector<FunctionId>*> idsOf;
  auto functionOf = [&](Id key, const Place& place) {
    auto [cached, added] = idsOf.try_emplace(key, nullptr);
    if (added) {
      const auto at = functionIds.find(names.Text(key));
      if (at != functionIds.end()) cached->second = &at->second;
    }
    if (cached->second == nullptr) return kNoFunction;
    for (const FunctionId id : *cached->second) {
      const Function& f = program.functions[static_cast<std::size_t>(id)];
      if (f.definition.file == place.file && f.definition.line <= place.line && place.line <= f.endLine) return id;
    }
    // No definition encloses the place, so the lowest id is taken: ids were added in rising order.
    return cached->second->front();
  };

  program.identifiers = std::move(sorted_);
  for (std::size_t i = 0; i < program.identifiers.size(); ++i) {
    Identifier& identifier = program.identifiers[i];
    identifier.function = functionOf(functionKeys_[i], identifier.definition);
  }
  functionKeys_ = {};
  program.textBytes = std::move(textBytes_);
  program.textStarts = std::move(textStarts_);

  std::size_t count = 0;
  for (const auto& [file, held] : references_) count += held.list.size();
  program.references.reserve(count);
  for (auto& [file, held] : references_) {
    const FileId id = fileId(file);
    for (const HeldReference& r : held.list) {
      const Place place{id, r.line};
      const IdentifierId identifier = idOf_[r.identifier];
      // A key that no identifier has gives -1, and its reference is dropped.
      if (identifier >= 0) program.references.push_back({identifier, functionOf(r.function, place), place, r.access});
    }
    held.list = {};
  }
  references_ = {};
  idOf_ = {};
  // Called before the sort, once both the held references and the key table have been emptied.
  released();
  // The comparison covers every field, as SortOnThreads requires, and puts equal references side
  // by side for std::unique. Two reads of one variable on the same line of a function become one
  // entry.
  SortOnThreads(program.references, threads);
  // Not shrunk: the few repeated ones left out are not worth a second copy of them all.
  program.references.erase(std::unique(program.references.begin(), program.references.end()), program.references.end());

  for (auto& [key, ranked] : classes_) {
    const UnitClass& u = ranked.item;
    ClassInfo c{u.name, key, u.isStruct, PlaceOf(program, u.place), {}};
    // Base ids wait at -1, since a class has its index only after the sort below.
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
    // `c.bases` was filled in the order of `u.bases`, so one index serves both. A base whose key
    // is not among the classes keeps -1.
    for (std::size_t b = 0; b < u.bases.size(); ++b) {
      const auto base = classId.find(u.bases[b].key);
      if (base != classId.end()) c.bases[b].id = base->second;
    }
  }
  *this = StructureBuilder{};
}

}  // namespace talvo
