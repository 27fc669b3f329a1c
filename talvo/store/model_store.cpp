#include "talvo/store/model_store.h"

#include <clang-c/Index.h>

#include <cstdio>
#include <set>

#include "talvo/store/schema.h"
#include "talvo/store/unit_codec.h"

namespace talvo {
namespace {

// Transactions are committed after this many units or this much time, whichever comes first:
// few enough commits to be quick, often enough that an interrupted run keeps most of its work.
constexpr int kUnitsPerBatch = 64;
constexpr auto kBatchTime = std::chrono::seconds(2);

// A running checksum over the values of a unit's rows, in the order they are stored.
struct Checksum {
  std::uint64_t hash = kHashStart;
  void Add(const std::string& text) { hash = HashBytes(HashBytes(hash, text), "\x1f"); }
  void Add(std::int64_t number) { Add(std::to_string(number)); }
};

const char* AccessName(Access access) {
  switch (access) {
    case Access::Read: return "read";
    case Access::Write: return "write";
    case Access::ReadWrite: return "readwrite";
    case Access::Address: return "address";
  }
  return "";
}

// An identifier as the views name it: a member with its struct's tag, "tag.member".
std::string IdentifierName(const Identifier& i) {
  return i.kind == IdentifierKind::Member && !i.owner.empty() ? i.owner + "." + i.name : i.name;
}

const char* KindName(FunctionKind kind) {
  switch (kind) {
    case FunctionKind::Macro: return "macro";
    case FunctionKind::Null: return "null";
    case FunctionKind::Function: break;
  }
  return "function";
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (!text.empty() && start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string RulesText(const ParseRules& rules) {
  std::string text = "rules " + std::to_string(kSchemaVersion) + "\n";
  CXString version = clang_getClangVersion();
  text += clang_getCString(version);
  clang_disposeString(version);
  for (const bool b : {rules.trackMacros, rules.trackLibrary, rules.trackDeclarations, rules.trackIndirect,
                       rules.expandMacros, rules.expandConstants, rules.keepExpanded, rules.readStructure,
                       rules.readDetails, rules.readIdentifiers, rules.readClasses, rules.nullFunctions,
                       rules.nestedComments, rules.cppEverywhere}) {
    text += b ? " 1" : " 0";
  }
  for (const std::string& a : rules.arguments) text += "\n" + a;
  return text;
}

void RemoveDatabaseFiles(const std::string& path) {
  std::remove((path + "-wal").c_str());
  std::remove((path + "-shm").c_str());
}

}  // namespace

bool ModelStore::Open(const std::string& path, const ParseRules& rules, std::string& problem) {
  path_ = path;
  rulesText_ = RulesText(rules);
  for (const std::string& a : rules.arguments) {
    if (a.rfind("-I", 0) == 0 && a.size() > 2) includeDirs_.push_back(a.substr(2));
  }
  std::string why;
  if (!db_.Open(path)) {
    problem = path + ": the database cannot be opened (" + db_.Error() + ")";
    return false;
  }
  if (Usable(why)) return true;
  problem = path + ": " + why;
  return Rebuild(problem);
}

bool ModelStore::Usable(std::string& why) {
  const std::int64_t id = db_.Number("PRAGMA application_id");
  const std::int64_t tables = db_.Number("SELECT count(*) FROM sqlite_master");
  if (!db_.Error().empty()) {
    why = "not a database this analyser can read (" + db_.Error() + ")";
    return false;
  }
  if (id == 0 && tables == 0) {
    if (Create()) return true;
    why = "a new database cannot be made (" + db_.Error() + ")";
    return false;
  }
  if (id != kApplicationId) {
    why = "not a database of this analyser";
    return false;
  }
  const std::int64_t version = db_.Number("PRAGMA user_version");
  if (version != kSchemaVersion) {
    why = "a database of schema version " + std::to_string(version) + ", not " + std::to_string(kSchemaVersion);
    return false;
  }
  if (!db_.Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL")) {
    why = "the database cannot be read (" + db_.Error() + ")";
    return false;
  }
  std::string saved;
  {
    SqlStatement meta(db_, "SELECT value FROM meta WHERE key = 'rules'");
    if (meta.Step()) saved = meta.Text(0);
    meta.Step();
  }
  if (!db_.Error().empty()) {
    why = "the database cannot be read (" + db_.Error() + ")";
    return false;
  }
  if (saved == rulesText_) return true;
  // Other switches or another compiler: no unit parsed under them holds.
  SqlStatement set(db_, "INSERT OR REPLACE INTO meta(key, value) VALUES('rules', ?)");
  if (db_.Execute("BEGIN IMMEDIATE; DELETE FROM units; DELETE FROM unit_files") &&
      set.Bind(1, rulesText_).Run() && db_.Execute("COMMIT")) {
    return true;
  }
  why = "the database cannot be written (" + db_.Error() + ")";
  return false;
}

bool ModelStore::Create() {
  return db_.Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; BEGIN IMMEDIATE") &&
         db_.Execute(kSchemaSql) && db_.Execute("PRAGMA application_id=" + std::to_string(kApplicationId)) &&
         db_.Execute("PRAGMA user_version=" + std::to_string(kSchemaVersion)) &&
         SqlStatement(db_, "INSERT INTO meta(key, value) VALUES('rules', ?)").Bind(1, rulesText_).Run() &&
         db_.Execute("COMMIT");
}

bool ModelStore::Rebuild(std::string& problem) {
  db_.Close();
  inTransaction_ = false;
  damaged_ = false;
  pending_ = 0;
  const std::string aside = path_ + ".bad";
  std::remove(aside.c_str());
  const bool moved = std::rename(path_.c_str(), aside.c_str()) == 0;
  RemoveDatabaseFiles(path_);
  if (!moved) std::remove(path_.c_str());
  problem += moved ? "; it is moved to " + aside + " and a new database is made"
                   : "; a new database is made";
  if (db_.Open(path_) && Create()) return true;
  problem += ", but cannot be written (" + db_.Error() + ")";
  db_.Close();
  return false;
}

bool ModelStore::Load(const std::string& source, ParsedUnit& unit) {
  if (!db_.IsOpen() || damaged_) return false;
  SqlStatement head(db_, "SELECT id, lines, warnings, model, checksum FROM units WHERE source = ?");
  if (!head.Bind(1, source).Step()) {
    damaged_ = !db_.Error().empty();
    return false;
  }
  const std::int64_t id = head.Number(0);
  ParsedUnit loaded;
  loaded.parsed = true;
  loaded.lines = static_cast<std::uint32_t>(head.Number(1));
  const std::string warnings = head.Text(2), model = head.Blob(3), checksum = head.Text(4);
  head.Step();
  Checksum sum;
  sum.Add(loaded.lines);
  sum.Add(warnings);
  loaded.warnings = Split(warnings);

  std::vector<std::pair<std::string, std::string>> read;  // path, hash
  SqlStatement files(db_, "SELECT path, hash FROM unit_files WHERE unit = ? ORDER BY rowid");
  files.Bind(1, id);
  while (files.Step()) {
    read.emplace_back(files.Text(0), files.Text(1));
    sum.Add(read.back().first);
    sum.Add(read.back().second);
  }
  sum.Add(model);
  // Nothing of the unit is trusted before all of it reads back as it was written.
  if (!db_.Error().empty() || HexHash(sum.hash) != checksum || read.empty() || read[0].first != source) {
    damaged_ = true;
    return false;
  }
  for (const auto& [path, hash] : read) {
    const FileFacts& now = hashes_.Of(path);
    if (hash.empty() ? now.present : (!now.present || now.hash != hash)) return false;
    if (path != source && !hash.empty()) loaded.includes.push_back(path);
  }
  if (!DecodeUnit(model, loaded.model) || loaded.model.source != source) {
    damaged_ = true;
    return false;
  }
  unit = std::move(loaded);
  return true;
}

void ModelStore::AbsentCandidates(const ParsedUnit& unit, std::vector<std::string>& paths) const {
  std::set<std::string> seen;
  for (const auto& [includer, name] : unit.missing) {
    std::vector<std::string> candidates;
    if (!name.empty() && name[0] == '/') {
      candidates.push_back(name);
    } else {
      const std::size_t slash = includer.find_last_of('/');
      candidates.push_back(slash == std::string::npos ? name : includer.substr(0, slash + 1) + name);
      for (const std::string& dir : includeDirs_) candidates.push_back(dir + "/" + name);
    }
    for (const std::string& c : candidates) {
      const std::string clean = CleanPath(c);
      if (seen.insert(clean).second) paths.push_back(clean);
    }
  }
}

bool ModelStore::Begin() {
  if (inTransaction_) return true;
  if (!db_.Execute("BEGIN IMMEDIATE")) return false;
  inTransaction_ = true;
  pending_ = 0;
  batchStart_ = std::chrono::steady_clock::now();
  return true;
}

bool ModelStore::Commit() {
  if (!inTransaction_) return true;
  inTransaction_ = false;
  return db_.Execute("COMMIT");
}

std::string ModelStore::Encode(const ParsedUnit& unit) { return unit.parsed ? EncodeUnit(unit.model) : std::string(); }

bool ModelStore::Save(const ParsedUnit& unit, const std::string& encoded) {
  if (!db_.IsOpen()) return false;
  if (!unit.parsed) return true;  // tried again next time
  const std::string& source = unit.model.source;
  std::vector<std::pair<std::string, std::string>> files;  // path, hash
  files.emplace_back(source, hashes_.Of(source).hash);
  for (const std::string& path : unit.includes) {
    const FileFacts& facts = hashes_.Of(path);
    if (facts.present) files.emplace_back(path, facts.hash);
  }
  std::vector<std::string> absent;
  AbsentCandidates(unit, absent);
  for (const std::string& path : absent) {
    if (!hashes_.Of(path).present) files.emplace_back(path, "");
  }
  const std::string warnings = Joined(unit.warnings);
  Checksum sum;
  sum.Add(unit.lines);
  sum.Add(warnings);
  for (const auto& [path, hash] : files) {
    sum.Add(path);
    sum.Add(hash);
  }
  const std::string& model = encoded;
  sum.Add(model);

  if (!Begin()) return false;
  if (!SaveRows(unit, files, warnings, model, HexHash(sum.hash))) {
    Abandon();
    return false;
  }
  if (++pending_ >= kUnitsPerBatch || std::chrono::steady_clock::now() - batchStart_ >= kBatchTime) return Commit();
  return true;
}

void ModelStore::Abandon() {
  if (inTransaction_) db_.Execute("ROLLBACK");
  inTransaction_ = false;
}

bool ModelStore::SaveRows(const ParsedUnit& unit, const std::vector<std::pair<std::string, std::string>>& files,
                          const std::string& warnings, const std::string& model, const std::string& checksum) {
  const std::string& source = unit.model.source;
  SqlStatement old(db_, "SELECT id FROM units WHERE source = ?");
  if (old.Bind(1, source).Step()) {
    const std::int64_t id = old.Number(0);
    old.Step();
    SqlStatement files(db_, "DELETE FROM unit_files WHERE unit = ?");
    SqlStatement drop(db_, "DELETE FROM units WHERE id = ?");
    if (!files.Bind(1, id).Run() || !drop.Bind(1, id).Run()) return false;
  }
  SqlStatement head(db_, "INSERT INTO units(source, lines, warnings, model, checksum) VALUES(?, ?, ?, ?, ?)");
  if (!head.Bind(1, source).Bind(2, static_cast<std::int64_t>(unit.lines)).Bind(3, warnings).BindBlob(4, model)
           .Bind(5, checksum).Run()) {
    return false;
  }
  const std::int64_t id = sqlite3_last_insert_rowid(db_.Handle());
  SqlStatement file(db_, "INSERT INTO unit_files(unit, path, hash) VALUES(?, ?, ?)");
  for (const auto& [path, hash] : files) {
    if (!file.Bind(1, id).Bind(2, path).Bind(3, hash).Run()) return false;
  }
  return true;
}

bool ModelStore::Finish(const Program& program, const std::vector<std::string>& sources) {
  if (!db_.IsOpen() || !Begin()) return false;
  bool ok = db_.Execute("CREATE TEMP TABLE IF NOT EXISTS run_sources(source TEXT PRIMARY KEY); DELETE FROM run_sources");
  SqlStatement source(db_, "INSERT OR IGNORE INTO run_sources(source) VALUES(?)");
  for (const std::string& s : sources) ok = ok && source.Bind(1, s).Run();
  ok = ok && db_.Execute(
                 "DELETE FROM units WHERE source NOT IN (SELECT source FROM run_sources);"
                 "DELETE FROM unit_files WHERE unit NOT IN (SELECT id FROM units);"
                 "DELETE FROM file_facts; DELETE FROM model_functions; DELETE FROM model_declarations;"
                 "DELETE FROM model_calls; DELETE FROM model_identifiers; DELETE FROM model_refs");
  std::vector<std::string> paths;
  {
    SqlStatement read(db_, "SELECT DISTINCT path FROM unit_files WHERE hash <> '' ORDER BY path");
    while (ok && read.Step()) paths.push_back(read.Text(0));
  }
  SqlStatement fact(db_, "INSERT INTO file_facts(path, lines, hash) VALUES(?, ?, ?)");
  for (const std::string& p : paths) {
    const FileFacts& f = hashes_.Of(p);
    ok = ok && fact.Bind(1, p).Bind(2, static_cast<std::int64_t>(f.lines)).Bind(3, f.hash).Run();
  }
  SqlStatement function(db_, "INSERT INTO model_functions(id, name, key, kind, is_static, file, line, end_line, "
                             "is_defined, lines, code_lines, comment_lines, path_complexity, logic_complexity, "
                             "parameters) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  SqlStatement declaration(db_, "INSERT INTO model_declarations(function, file, line) VALUES(?, ?, ?)");
  for (std::size_t i = 0; ok && i < program.functions.size(); ++i) {
    const Function& f = program.functions[i];
    const Place where = f.Defined() ? f.definition : (f.declarations.empty() ? Place{} : f.declarations[0]);
    function.Bind(1, static_cast<std::int64_t>(i)).Bind(2, f.name).Bind(3, f.key).Bind(4, KindName(f.kind))
        .Bind(5, f.isStatic).Bind(6, program.FileName(where.file)).Bind(7, where.line)
        .Bind(8, f.Defined() ? f.endLine : 0).Bind(9, f.Defined());
    // Metrics are counted for the definitions of functions, not for macros or "(null)".
    const FunctionMetrics& m = f.details.metrics;
    if (f.Defined() && f.kind == FunctionKind::Function) {
      function.Bind(10, m.lines).Bind(11, m.codeLines).Bind(12, m.commentLines).Bind(13, m.pathComplexity)
          .Bind(14, m.LogicComplexity()).Bind(15, m.parameters);
    } else {
      for (int c = 10; c <= 15; ++c) function.BindNull(c);
    }
    ok = function.Run();
    for (const Place& d : f.declarations) {
      ok = ok && declaration.Bind(1, static_cast<std::int64_t>(i)).Bind(2, program.FileName(d.file)).Bind(3, d.line).Run();
    }
  }
  auto functionName = [&](FunctionId id) {
    return id == kNoFunction ? std::string() : program.functions[static_cast<std::size_t>(id)].name;
  };
  SqlStatement identifier(db_, "INSERT INTO model_identifiers(name, kind, type, file, line, function) VALUES(?, ?, ?, ?, ?, ?)");
  for (const Identifier& i : program.identifiers) {
    ok = ok && identifier.Bind(1, IdentifierName(i)).Bind(2, IdentifierKindName(i.kind)).Bind(3, i.type)
                   .Bind(4, program.FileName(i.definition.file)).Bind(5, i.definition.line)
                   .Bind(6, functionName(i.function)).Run();
  }
  SqlStatement ref(db_, "INSERT INTO model_refs(name, file, line, function, access) VALUES(?, ?, ?, ?, ?)");
  for (const Reference& r : program.references) {
    const Identifier& i = program.identifiers[static_cast<std::size_t>(r.identifier)];
    ok = ok && ref.Bind(1, IdentifierName(i)).Bind(2, program.FileName(r.place.file)).Bind(3, r.place.line)
                   .Bind(4, functionName(r.function)).Bind(5, AccessName(r.access)).Run();
  }
  SqlStatement call(db_, "INSERT INTO model_calls(caller, callee, file, line, kind) VALUES(?, ?, ?, ?, ?)");
  for (const Call& c : program.calls) {
    ok = ok && call.Bind(1, c.caller).Bind(2, c.callee).Bind(3, program.FileName(c.place.file)).Bind(4, c.place.line)
                   .Bind(5, c.kind == CallKind::Direct ? "call" : "address").Run();
  }
  if (!ok) {
    Abandon();
    return false;
  }
  return Commit();
}

}  // namespace talvo
