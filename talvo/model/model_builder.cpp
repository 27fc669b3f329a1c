/*
 * Builds a Program from units in stages, working on numbered texts instead of strings. Prepare
 * turns one unit's texts into numbers and frees the unit as it goes; AddFunctions then folds its
 * functions and calls into the builder's shared tables. Finish runs once after them: it fixes the
 * file list, makes and sorts the functions, resolves calls to function ids and lets the structure
 * builder complete the rest. Where several units describe the same thing, RanksBefore picks the
 * winner, so the choice does not hang on the order in which units arrive.
 */
#include <algorithm>
#include <thread>
#include <tuple>
#include <unordered_map>

#include "talvo/model/permute.h"
#include "talvo/model/unit_model.h"

namespace talvo {

const std::string& Program::FileName(FileId id) const {
  static const std::string none;
  return id == kNoFile ? none : files[static_cast<std::size_t>(id)];
}

// Groups call indexes by one end of the call, caller or callee. The calls of function f lie from
// starts[f] up to, not including, starts[f + 1]. With three functions and callers 0, 2, 0, the
// counts {0, 2, 0, 1} add up to starts {0, 2, 2, 3}, and calls becomes {0, 2, 1}; function 1 has
// the empty range 2 to 2.
CallLists ListCalls(const std::vector<Call>& calls, std::size_t functions, FunctionId Call::*end) {
  // Counted first, then placed in call order.
  CallLists lists;
  lists.starts.assign(functions + 1, 0);
  for (const Call& c : calls) ++lists.starts[static_cast<std::size_t>(c.*end) + 1];
  for (std::size_t f = 0; f < functions; ++f) lists.starts[f + 1] += lists.starts[f];
  // A separate copy of the starts to advance while placing, so that starts itself stays intact.
  std::vector<std::uint32_t> next(lists.starts.begin(), lists.starts.end() - 1);
  lists.calls.resize(calls.size());
  for (std::size_t i = 0; i < calls.size(); ++i) lists.calls[next[static_cast<std::size_t>(calls[i].*end)]++] = static_cast<std::uint32_t>(i);
  return lists;
}

// The lists hold positions in program.calls, so it must be in its final order, without repeats,
// before this runs.
void ListCalls(Program& program) {
  program.callsOut = ListCalls(program.calls, program.functions.size(), &Call::caller);
  program.callsIn = ListCalls(program.calls, program.functions.size(), &Call::callee);
}

// Numbers are compared only for equality and the texts decide the order, so the result does not
// depend on how texts were numbered. At the same place, a unit whose own source is the file goes
// before one that includes it, since false sorts before true. For a header seen by a.c and b.c,
// a.c wins. Equal ranks give false, as a strict order must.
bool RanksBefore(const Names& names, const NamedRank& a, const NamedRank& b) {
  if (a.file != b.file) return names.Text(a.file) < names.Text(b.file);
  if (a.line != b.line) return a.line < b.line;
  if (a.foreign != b.foreign) return a.foreign < b.foreign;
  return a.unit != b.unit && names.Text(a.unit) < names.Text(b.unit);
}

// Uses the unit up: its parts are moved or emptied and it ends as a blank UnitModel.
PreparedUnit ModelBuilder::Prepare(UnitModel&& unit) {
  // Texts repeat within a unit (its file names and types, the keys its references name): each
  // is looked up in the shared table once. `seen` holds the table's own copies of the texts, so
  // that the unit's parts can go as soon as they are numbered.
  std::unordered_map<std::string_view, Name> seen;
  auto intern = [&](const std::string& text) {
    if (const auto at = seen.find(text); at != seen.end()) return at->second;
    const Name id = names_.Intern(text);
    seen.emplace(names_.Text(id), id);
    return id;
  };
  PreparedUnit p;
  p.sourceName = intern(unit.source);
  p.functions.reserve(unit.functions.size());
  for (UnitFunction& from : unit.functions) {
    PreparedUnit::Function f{intern(from.key), intern(from.name), intern(from.place.file), from.place.line,
                             from.endLine,     from.kind,          from.isStatic,           from.defined,
                             {},               std::move(from.details)};
    f.declarations.reserve(from.declarations.size());
    for (const UnitPlace& d : from.declarations) f.declarations.emplace_back(intern(d.file), d.line);
    // Counts only functions defined in the unit's own source, so a function in a shared header is
    // not counted once for each unit including it.
    p.defined += f.defined && f.kind == FunctionKind::Function && f.file == p.sourceName;
    p.functions.push_back(std::move(f));
  }
  unit.functions = {};
  p.calls.reserve(unit.calls.size());
  for (const UnitCall& c : unit.calls) {
    p.calls.push_back({intern(c.callerKey), intern(c.calleeKey), intern(c.place.file), c.place.line, c.kind});
  }
  unit.calls = {};
  p.structure = std::move(unit.structure);
  p.identifiers.reserve(unit.identifiers.size());
  for (const UnitIdentifier& i : unit.identifiers) {
    p.identifiers.push_back({intern(i.key), intern(i.name), intern(i.type), intern(i.owner), intern(i.place.file),
                             intern(i.functionKey), i.place.line, i.kind});
  }
  unit.identifiers = {};
  // The references by file, but for files where a unit that ranks first has been prepared:
  // the structure builder would drop them (a unit's references in its own source always stay).
  std::unordered_map<Name, std::size_t> fileAt;  // in p.references; kDropped: left out
  constexpr std::size_t kDropped = ~std::size_t{0};
  for (const UnitReference& r : unit.references) {
    const Name file = intern(r.place.file);
    // The index offered is where a new list would go. It holds only if the list is added below;
    // otherwise it is replaced by kDropped, so the file's later references are skipped without
    // asking again.
    auto [at, added] = fileAt.try_emplace(file, p.references.size());
    if (added) {
      const NamedRank rank{file, 0, file != p.sourceName, p.sourceName};
      // Looking up and replacing the first rank must be one step, as units prepared at the same
      // time may share a header. The lock is taken once per file in a unit, not for each
      // reference.
      std::lock_guard<std::mutex> held(firstReferences_->lock);
      const auto [first, fresh] = firstReferences_->by.try_emplace(file, rank);
      // Units can come in any order, so more than one may keep its list. If b.c, a.c and c.c share
      // a header and are prepared in that order, b.c keeps its references as the first, a.c keeps
      // its own because it ranks ahead, and c.c drops its own.
      if (fresh || RanksBefore(names_, rank, first->second)) {
        first->second = rank;
        p.references.emplace_back(file, std::vector<PreparedUnit::Reference>());
      } else {
        at->second = kDropped;
      }
    }
    if (at->second == kDropped) continue;
    p.references[at->second].second.push_back({intern(r.identifierKey), intern(r.functionKey), r.place.line, r.access});
  }
  unit.references = {};
  for (auto& [file, list] : p.references) list.shrink_to_fit();
  p.classes = std::move(unit.classes);
  p.source = std::move(unit.source);
  unit = UnitModel{};
  return p;
}

// Changes functions_ and calls_ without taking a lock, so two calls must not overlap.
void ModelBuilder::AddFunctions(PreparedUnit& unit) {
  const Name source = unit.sourceName;
  for (PreparedUnit::Function& from : unit.functions) {
    Merged& into = functions_[from.key];
    for (const auto& d : from.declarations) into.declarations.insert(d);
    if (from.defined) {
      // Definitions are told apart by file and line. An inline function in a header is one
      // definition however many units report it, while functions with the same key in two sources
      // stay separate.
      const auto [at, added] = into.definitions.try_emplace(
          {from.file, from.line}, Definition{from.file, from.line, from.endLine, from.isStatic, {}, {}, {}});
      Definition& d = at->second;
      // Keeps units sorted and free of repeats; Finish uses a binary search on it to find a unit's
      // own definition.
      if (const auto at = std::lower_bound(d.units.begin(), d.units.end(), source); at == d.units.end() || *at != source) {
        d.units.insert(at, source);
      }
      const NamedRank rank{from.file, from.line, from.file != source, source};
      // The details come from the best-ranked unit, so a later arrival that ranks ahead replaces
      // those already taken.
      if (added || RanksBefore(names_, rank, d.rank)) {
        d.details = std::move(from.details);
        d.rank = rank;
        if (keeper_ != nullptr) {
          // Passes the handle of the details being replaced, 0 or less if none were kept. Only a
          // positive result lets the copy in memory be stripped; otherwise the details must stay
          // here.
          const std::int64_t kept = keeper_->Keep(d.kept, d.details);
          if (kept > 0) StripKept(d.details);
          d.kept = kept;
        }
      }
    }
    // The first unit to mention the key supplies these. Finish prefers the static flag of a
    // definition, so this one counts only for functions never defined.
    if (!into.named) {
      into.named = true;
      into.key = from.key;
      into.name = from.name;
      into.kind = from.kind;
      into.isStatic = from.isStatic;
    }
  }
  // The source goes along with the call because a key with several definitions can mean a
  // different function in each unit.
  for (const PreparedUnit::Call& c : unit.calls) calls_.push_back({c.caller, c.callee, c.file, c.line, c.kind, source});
  unit.functions = {};
  unit.calls = {};
  // The keeper is written from this half only.
  if (keeper_ != nullptr) {
    unit.keptStructure = keeper_->Keep(unit.structure);
    if (unit.keptStructure > 0) StripKept(unit.structure);
  }
}

// Empties the builder's function and call tables on the way, so it can be run only once.
Program ModelBuilder::Finish(bool keepExternal, unsigned threads) {
  // No text is numbered any more.
  names_.ForgetLookups();
  // Comes before files are marked, so that functions without a definition add none.
  if (!keepExternal) std::erase_if(functions_, [](const auto& entry) { return entry.second.definitions.empty(); });
  // One flag per numbered text, so marking a file needs no string comparison.
  std::vector<bool> isFile(names_.Size(), false);
  for (const auto& [key, merged] : functions_) {
    for (const auto& [place, d] : merged.definitions) isFile[d.file] = true;
    for (const auto& d : merged.declarations) isFile[d.first] = true;
  }
  for (const KeyedCall& c : calls_) isFile[c.file] = true;
  std::set<std::string> otherFiles;
  structure_.AddFiles(isFile, otherFiles);

  Program program;
  program.files.assign(otherFiles.begin(), otherFiles.end());
  for (Name file = 0; file < isFile.size(); ++file) {
    if (isFile[file]) program.files.emplace_back(names_.Text(file));
  }
  // A file can come both from otherFiles and from the flags, so repeats are removed. From here on
  // the list must not change: file ids are positions in it and the identifier thread may be
  // reading it.
  std::sort(program.files.begin(), program.files.end());
  program.files.erase(std::unique(program.files.begin(), program.files.end()), program.files.end());
  // The identifiers are made and sorted beside the functions.
  std::thread identifiers;
  if (threads > 1) identifiers = std::thread([this, &program] { structure_.SortIdentifiers(program.files, names_); });
  else structure_.SortIdentifiers(program.files, names_);
  // Remembers each answer, so that a file name is searched for once however many places use it;
  // kNoFile means not looked up yet.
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
    std::vector<Definition*> definitions;
    for (auto& [place, d] : merged.definitions) definitions.push_back(&d);
    // Sorted by the file's text rather than its number, which says nothing about alphabetical
    // order.
    std::sort(definitions.begin(), definitions.end(), [&](const Definition* a, const Definition* b) {
      return std::pair(names_.Text(a->file), a->line) < std::pair(names_.Text(b->file), b->line);
    });
    // At least one round, so that a function never defined still gets an entry; the uses of
    // definitions[i] below allow for the empty list.
    const std::size_t count = std::max<std::size_t>(definitions.size(), 1);
    for (std::size_t i = 0; i < count; ++i) {
      Function f;
      kept.push_back(definitions.empty() ? 0 : definitions[i]->kept);
      madeFrom.emplace_back(key, count == 1 ? nullptr : definitions[i]);
      f.name = Text(merged.name);
      f.key = count == 1 ? Text(merged.key)
                         : Text(merged.key) + "@" + Text(definitions[i]->file) + ":" + std::to_string(definitions[i]->line);
      f.kind = merged.kind;
      f.isStatic = merged.isStatic;
      if (!definitions.empty()) {
        f.definition = {fileId(definitions[i]->file), definitions[i]->line};
        f.endLine = definitions[i]->endLine;
        f.isStatic = definitions[i]->isStatic;
        f.details = std::move(definitions[i]->details);
      }
      f.declarations.reserve(merged.declarations.size());
      // Nothing ties a declaration to one definition, so each definition of the key receives them
      // all.
      for (const auto& d : merged.declarations) f.declarations.push_back({fileId(d.first), d.second});
      std::sort(f.declarations.begin(), f.declarations.end());
      program.functions.push_back(std::move(f));
    }
  }
  // order[i] is the position that function i had before the sort. It links the sorted functions
  // back to kept and madeFrom, which were filled in the old order.
  const std::vector<std::uint32_t> order = SortInPlace(program.functions, [](const Function& a, const Function& b) {
    const Place pa = a.Defined() ? a.definition : (a.declarations.empty() ? Place{} : a.declarations[0]);
    const Place pb = b.Defined() ? b.definition : (b.declarations.empty() ? Place{} : b.declarations[0]);
    return std::tie(a.name, pa, a.key) < std::tie(b.name, pb, b.key);
  });
  if (keeper_ != nullptr) {
    program.keptDetails.reserve(order.size());
    for (const std::uint32_t i : order) program.keptDetails.push_back(kept[i]);
  }
  // The function each key names (-1: none), or each definition of a key that has several.
  constexpr FunctionId kSeveral = -2;
  std::vector<FunctionId> idOfKey(names_.Size(), -1);
  // Keyed by the address of definitions inside functions_, so that table must not change until the
  // calls are resolved.
  std::unordered_map<const Definition*, FunctionId> idOfDefinition;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto& [key, definition] = madeFrom[order[i]];
    if (definition == nullptr) {
      idOfKey[key] = static_cast<FunctionId>(i);
    } else {
      idOfDefinition[definition] = static_cast<FunctionId>(i);
      idOfKey[key] = kSeveral;
    }
  }
  madeFrom = {};

  // The function a key names as seen from a unit.
  auto resolve = [&](Name key, Name unit) -> FunctionId {
    // A key with a single function, or none (-1), needs no look at the unit.
    if (idOfKey[key] != kSeveral) return idOfKey[key];
    const auto& definitions = functions_.at(key).definitions;
    // Its own unit's definition first, then the earliest by file and line.
    const Definition* chosen = nullptr;
    bool chosenOwn = false;
    for (const auto& [place, d] : definitions) {
      const bool own = std::binary_search(d.units.begin(), d.units.end(), unit);
      // An own definition beats any other, and file and line settle the rest. With f defined in
      // both a.c and b.c, a call from unit b.c reaches the one in b.c, while a call from c.c,
      // which has neither, reaches the one in a.c.
      if (chosen == nullptr || (own && !chosenOwn) ||
          (own == chosenOwn && std::pair(names_.Text(d.file), d.line) < std::pair(names_.Text(chosen->file), chosen->line))) {
        chosen = &d;
        chosenOwn = own;
      }
    }
    return idOfDefinition.at(chosen);
  };
  program.calls.reserve(calls_.size());
  for (const KeyedCall& c : calls_) {
    const FunctionId caller = resolve(c.caller, c.unit), callee = resolve(c.callee, c.unit);
    // A negative id means the key names no function in the program, for instance an external one
    // erased above.
    if (caller < 0 || callee < 0) continue;
    program.calls.push_back({caller, callee, {fileId(c.file), c.line}, c.kind});
  }
  // What is in the program now is not held twice while the rest is merged.
  functions_ = {};
  // Can go only now: resolve reads functions_, idOfKey and idOfDefinition for each call.
  calls_ = {};
  idOfKey = {};
  idOfDefinition = {};
  giveBack_();
  // Sorting brings equal calls together, which unique relies on. A call in a header reported by
  // two units is then left once.
  SortOnThreads(program.calls, threads);
  program.calls.erase(std::unique(program.calls.begin(), program.calls.end()), program.calls.end());
  program.calls.shrink_to_fit();
  ListCalls(program);
  // The structure builder goes on from the sorted identifiers, so their thread has to be done
  // first.
  if (identifiers.joinable()) identifiers.join();
  structure_.Finish(program, names_, threads, giveBack_);
  return program;
}

}  // namespace talvo
