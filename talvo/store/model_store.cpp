#include "talvo/store/model_store.h"

#include <cstdlib>

#include <algorithm>
#include <cstdio>
#include <set>
#include <thread>

#include "talvo/parse/clang_libraries.h"
#include "talvo/store/model_from_tables.h"
#include "talvo/store/program_writer.h"
#include "talvo/store/schema.h"
#include "talvo/store/table_segments.h"
#include "talvo/store/unit_codec.h"
#include "talvo/store/view_names.h"

namespace talvo {
namespace {

// Transactions are committed after this many units or this much time, whichever comes first:
// few enough commits to be quick, often enough that an interrupted run keeps most of its work.
constexpr int kUnitsPerBatch = 64;
constexpr auto kBatchTime = std::chrono::seconds(2);
// The units are checked on at most this many connections at once, each taking a run of at
// least so many units: a connection and a thread cost about a millisecond to start, and more of
// them wait for each other in the file system (measured on the 978 kernel sources: 8 ms on one,
// 6 on two to four, 20 on eight).
constexpr std::size_t kCheckingConnections = 3;
constexpr std::size_t kUnitsPerCheckingThread = 32;
// The files are asked on at most this many threads (4.5 ms on one, 3 on four, for 3,700 files
// most of which are headers looked for in vain).
constexpr unsigned kAskingThreads = 4;

// A running checksum over the values of a unit's rows, in the order they are stored.
using Checksum = ValueDigest;

// An identifier as the views name it: a member with its struct's tag, "tag.member" (made in
// `buffer`).
std::string_view IdentifierName(const Program& program, const Identifier& i, std::string& buffer) {
  const std::string_view name = program.Text(i.name), owner = program.Text(i.owner);
  if (i.kind != IdentifierKind::Member || owner.empty()) return name;
  buffer.assign(owner).append(".").append(name);
  return buffer;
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
  text += LibclangIdentity();
  for (const bool b : {rules.trackMacros, rules.trackLibrary, rules.trackDeclarations, rules.trackIndirect,
                       rules.expandMacros, rules.expandConstants, rules.keepExpanded, rules.readStructure,
                       rules.readDetails, rules.readIdentifiers, rules.readClasses, rules.nullFunctions,
                       rules.nestedComments, rules.cppEverywhere}) {
    text += b ? " 1" : " 0";
  }
  for (const std::string& a : rules.arguments) text += "\n" + a;
  // The compiler adds the include paths of these to the switches' own.
  for (const char* name : {"CPATH", "C_INCLUDE_PATH", "CPLUS_INCLUDE_PATH", "OBJC_INCLUDE_PATH", "OBJCPLUS_INCLUDE_PATH"}) {
    if (const char* value = std::getenv(name)) text += std::string("\n") + name + "=" + value;
  }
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
  if (Usable(why)) {
    RememberStamps();
    return true;
  }
  problem = path + ": " + why;
  return Rebuild(problem);
}

namespace {

// A stamp's values in the order they are stored, for its checksum, marked "w" and taken a word at
// a step (every stamp is checked by every run). Stamps kept by earlier builds carry one taken a
// byte at a step, unmarked, and are checked by that.
std::string StampChecksum(const std::string& path, const FileFacts& f) {
  WordDigest sum;
  sum.Text(path);
  for (const std::int64_t n : {f.size, f.mtime, f.ctime, f.inode, f.hashedAt, std::int64_t{f.lines}}) sum.Number(n);
  sum.Text(f.hash);
  return "w" + HexHash(sum.Value());
}

bool StampIntact(const std::string& path, const FileFacts& f, std::string_view checksum) {
  if (!checksum.empty() && checksum[0] == 'w') return StampChecksum(path, f) == checksum;
  Checksum sum;
  sum.Add(path);
  for (const std::int64_t n : {f.size, f.mtime, f.ctime, f.inode, f.hashedAt, std::int64_t{f.lines}}) sum.Add(n);
  sum.Add(f.hash);
  return HexHash(sum.hash) == checksum;
}

// The checksum of a unit's rows: its line count, warnings, the files it read and its model,
// marked "w" and taken a word at a step. Units saved by earlier builds carry one taken a byte
// at a step, unmarked, and are checked by that.
std::string UnitChecksum(std::int64_t lines, std::string_view warnings,
                         const std::vector<std::pair<std::string, std::string>>& files, std::string_view model) {
  WordDigest sum;
  sum.Number(lines);
  sum.Text(warnings);
  sum.Number(static_cast<std::int64_t>(files.size()));
  for (const auto& [path, hash] : files) {
    sum.Text(path);
    sum.Text(hash);
  }
  sum.Text(model);
  return "w" + HexHash(sum.Value());
}

bool UnitRowsIntact(std::int64_t lines, std::string_view warnings,
                    const std::vector<std::pair<std::string, std::string>>& files, std::string_view model,
                    std::string_view checksum) {
  if (!checksum.empty() && checksum[0] == 'w') return UnitChecksum(lines, warnings, files, model) == checksum;
  Checksum sum;
  sum.Add(lines);
  sum.Add(warnings);
  for (const auto& [path, hash] : files) {
    sum.Add(path);
    sum.Add(hash);
  }
  sum.Add(model);
  return HexHash(sum.hash) == checksum;
}

}  // namespace

void ModelStore::RememberStamps() {
  SqlStatement read(db_, "SELECT path, size, mtime, ctime, inode, hashed_at, lines, hash, checksum FROM file_stamps");
  while (read.Step()) {
    FileFacts f;
    f.present = true;
    f.size = read.Number(1);
    f.mtime = read.Number(2);
    f.ctime = read.Number(3);
    f.inode = read.Number(4);
    f.hashedAt = read.Number(5);
    f.lines = static_cast<std::uint32_t>(read.Number(6));
    f.hash = read.Text(7);
    const std::string path = read.Text(0);
    // A stamp that does not read back as written is not taken: the file is hashed again.
    if (StampIntact(path, f, read.TextView(8))) hashes_.Remember(path, f);
  }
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
  if (!db_.Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL") || !db_.Execute(kAddedTablesSql)) {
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
  // Pages of 16 KB: a unit's model mostly fits one, and the model's rows fill fewer.
  return db_.Execute("PRAGMA page_size=16384; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; BEGIN IMMEDIATE") &&
         db_.Execute(kSchemaSql) && db_.Execute(kAddedTablesSql) && db_.Execute("PRAGMA application_id=" + std::to_string(kApplicationId)) &&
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

bool ModelStore::Read(const std::string& source, SavedRows& rows) {
  if (!db_.IsOpen() || damaged_) return false;
  SqlStatement head(db_, "SELECT id, lines, warnings, model, checksum FROM units WHERE source = ?");
  if (!head.Bind(1, source).Step()) {
    damaged_ = !db_.Error().empty();
    return false;
  }
  const std::int64_t id = head.Number(0);
  rows.source = source;
  rows.lines = static_cast<std::uint32_t>(head.Number(1));
  rows.warnings = head.Text(2);
  rows.model = head.Blob(3);
  rows.checksum = head.Text(4);
  head.Step();
  SqlStatement files(db_, "SELECT path, hash FROM unit_files WHERE unit = ? ORDER BY rowid");
  files.Bind(1, id);
  while (files.Step()) rows.files.emplace_back(files.Text(0), files.Text(1));
  damaged_ = !db_.Error().empty();
  return !damaged_;
}

ModelStore::Saved ModelStore::Unpack(SavedRows& rows, ParsedUnit& unit) {
  ParsedUnit loaded;
  loaded.parsed = true;
  loaded.lines = rows.lines;
  // Nothing of the unit is trusted before all of it reads back as it was written.
  if (!UnitRowsIntact(loaded.lines, rows.warnings, rows.files, rows.model, rows.checksum) || rows.files.empty() ||
      rows.files[0].first != rows.source) {
    return Saved::Damaged;
  }
  for (const auto& [path, hash] : rows.files) {
    if (!Unchanged(path, hash)) return Saved::Changed;
    if (path != rows.source && !hash.empty()) loaded.includes.push_back(path);
  }
  if (!DecodeUnit(rows.model, loaded.model) || loaded.model.source != rows.source) return Saved::Damaged;
  loaded.warnings = Split(rows.warnings);
  unit = std::move(loaded);
  return Saved::Used;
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
  if (!Begin()) return false;
  if (!SaveRows(unit, files, warnings, encoded, UnitChecksum(unit.lines, warnings, files, encoded))) {
    Abandon();
    return false;
  }
  if (++pending_ >= kUnitsPerBatch || std::chrono::steady_clock::now() - batchStart_ >= kBatchTime) return Commit();
  return true;
}

bool ModelStore::CommitUnits() {
  if (!Commit()) return false;
  db_.Execute("PRAGMA wal_checkpoint(PASSIVE)");  // what it leaves, the next commit copies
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

bool ModelStore::WriteStamps(const std::vector<std::pair<std::string, FileFacts>>& stamps) {
  SqlStatement stamp(db_, "INSERT OR REPLACE INTO file_stamps(path, size, mtime, ctime, inode, hashed_at, lines, hash, "
                          "checksum) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
  bool ok = true;
  for (const auto& [p, f] : stamps) {
    ok = ok && stamp.Bind(1, p).Bind(2, f.size).Bind(3, f.mtime).Bind(4, f.ctime).Bind(5, f.inode).Bind(6, f.hashedAt)
                   .Bind(7, static_cast<std::int64_t>(f.lines)).Bind(8, f.hash).Bind(9, StampChecksum(p, f)).Run();
  }
  return ok;
}

bool ModelStore::BeginFinish(const std::vector<std::string>& sources) {
  // The model's rows are written in one transaction: a cache that holds most of what it
  // changes keeps SQLite from writing pages out and reading them back meanwhile.
  if (!db_.IsOpen() || !db_.Execute("PRAGMA cache_size=-16384") || !Begin()) return false;
  bool ok = db_.Execute("CREATE TEMP TABLE IF NOT EXISTS run_sources(source TEXT PRIMARY KEY); DELETE FROM run_sources");
  SqlStatement source(db_, "INSERT OR IGNORE INTO run_sources(source) VALUES(?)");
  for (const std::string& s : sources) ok = ok && source.Bind(1, s).Run();
  ok = ok && db_.Execute(
                 "DELETE FROM units WHERE source NOT IN (SELECT source FROM run_sources);"
                 "DELETE FROM unit_files WHERE unit NOT IN (SELECT id FROM units);"
                 "DELETE FROM file_facts");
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
  ok = ok && db_.Execute("DELETE FROM file_stamps") && WriteStamps(hashes_.Present());
  if (!ok) Abandon();
  return ok;
}

bool ModelStore::FinishFromTables(const std::vector<std::string>& sources) {
  if (!BeginFinish(sources)) return false;
  if (!WriteModelFromProgramTables(db_)) {
    Abandon();
    return false;
  }
  return CommitFinish(sources);
}

bool ModelStore::CommitFinish(const std::vector<std::string>& sources) {
  if (!Commit()) return false;
  // The units are as the record will find them: what it needs of them is read now, while the
  // reports are still being written, rather than after them.
  UnitsSaved saved;
  saved.everyUnit = EveryUnitSaved(sources);
  if (saved.everyUnit) FilesRead(saved.files);
  if (db_.Error().empty()) saved_ = std::move(saved);
  return true;
}

bool ModelStore::Finish(const Program& program, const std::vector<std::string>& sources) {
  if (!BeginFinish(sources)) return false;
  bool ok = true;
  // Rows of files that did not change are left as they are; the tables numbering functions are
  // written again whole when anything in them changed.
  static const std::string whole;
  auto wholeTable = [](std::size_t) -> const std::string& { return whole; };
  static const std::string none;
  auto functionName = [&](FunctionId id) -> const std::string& {
    return id == kNoFunction ? none : program.functions[static_cast<std::size_t>(id)].name;
  };
  std::string memberName;
  const TableRows functions{
      "model_functions",
      "INSERT INTO model_functions(id, name, key, kind, is_static, file, line, end_line, is_defined, lines, "
      "code_lines, comment_lines, path_complexity, logic_complexity, parameters) "
      "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      program.functions.size(), wholeTable, [&](std::size_t i, RowValues& v) {
        const Function& f = program.functions[i];
        const Place where = f.Defined() ? f.definition : (f.declarations.empty() ? Place{} : f.declarations[0]);
        v.Number(static_cast<std::int64_t>(i));
        v.Text(f.name);
        v.Text(f.key);
        v.Text(FunctionKindName(f.kind));
        v.Number(f.isStatic);
        v.Text(program.FileName(where.file));
        v.Number(where.line);
        v.Number(f.Defined() ? f.endLine : 0);
        v.Number(f.Defined());
        // Metrics are counted for the definitions of functions, not for macros or "(null)".
        const FunctionMetrics& m = f.details.metrics;
        if (f.Defined() && f.kind == FunctionKind::Function) {
          for (const std::int64_t n : {std::int64_t{m.lines}, std::int64_t{m.codeLines}, std::int64_t{m.commentLines},
                                       std::int64_t{m.pathComplexity}, std::int64_t{m.LogicComplexity()},
                                       std::int64_t{m.parameters}}) {
            v.Number(n);
          }
        } else {
          for (int c = 0; c < 6; ++c) v.Null();
        }
      }};
  std::vector<std::pair<std::size_t, std::size_t>> declared;  // function, declaration
  for (std::size_t i = 0; i < program.functions.size(); ++i) {
    for (std::size_t d = 0; d < program.functions[i].declarations.size(); ++d) declared.emplace_back(i, d);
  }
  const TableRows declarations{"model_declarations", "INSERT INTO model_declarations(function, file, line) VALUES(?, ?, ?)",
                               declared.size(), wholeTable, [&](std::size_t i, RowValues& v) {
                                 const Place& d = program.functions[declared[i].first].declarations[declared[i].second];
                                 v.Number(static_cast<std::int64_t>(declared[i].first));
                                 v.Text(program.FileName(d.file));
                                 v.Number(d.line);
                               }};
  const TableRows identifiers{
      "model_identifiers", "INSERT INTO model_identifiers(name, kind, type, file, line, function) VALUES(?, ?, ?, ?, ?, ?)",
      program.identifiers.size(),
      [&](std::size_t i) -> const std::string& { return program.FileName(program.identifiers[i].definition.file); },
      [&](std::size_t n, RowValues& v) {
        const Identifier& i = program.identifiers[n];
        v.Text(IdentifierName(program, i, memberName));
        v.Text(IdentifierKindName(i.kind));
        v.Text(program.Text(i.type));
        v.Text(program.FileName(i.definition.file));
        v.Number(i.definition.line);
        v.Text(functionName(i.function));
      }};
  const TableRows refs{
      "model_refs", "INSERT INTO model_refs(name, file, line, function, access) VALUES(?, ?, ?, ?, ?)",
      program.references.size(),
      [&](std::size_t i) -> const std::string& { return program.FileName(program.references[i].place.file); },
      [&](std::size_t n, RowValues& v) {
        const Reference& r = program.references[n];
        v.Text(IdentifierName(program, program.identifiers[static_cast<std::size_t>(r.identifier)], memberName));
        v.Text(program.FileName(r.place.file));
        v.Number(r.place.line);
        v.Text(functionName(r.function));
        v.Text(AccessName(r.access));
      }};
  const TableRows calls{"model_calls", "INSERT INTO model_calls(caller, callee, file, line, kind) VALUES(?, ?, ?, ?, ?)",
                        program.calls.size(), wholeTable, [&](std::size_t i, RowValues& v) {
                          const Call& c = program.calls[i];
                          v.Number(c.caller);
                          v.Number(c.callee);
                          v.Text(program.FileName(c.place.file));
                          v.Number(c.place.line);
                          v.Text(CallKindName(c.kind));
                        }};
  for (const TableRows* table : {&functions, &declarations, &identifiers, &refs, &calls}) {
    ok = ok && WriteSegments(db_, *table);
  }
  if (!ok) {
    Abandon();
    return false;
  }
  return CommitFinish(sources);
}

bool ModelStore::WriteProgram(const Program& program) {
  if (!db_.IsOpen() || !Begin()) return false;
  if (!WriteProgramTables(db_, program)) {
    Abandon();
    return false;
  }
  return Commit();
}

std::string ModelStore::FullKey(const std::string& key) const {
  return key + " " + HexHash(HashBytes(kHashStart, rulesText_));
}

bool ModelStore::Unchanged(const std::string& path, const std::string& hash) {
  const FileFacts& now = hashes_.Of(path);
  return hash.empty() ? !now.present : now.present && now.hash == hash;
}

bool ModelStore::EveryUnitSaved(const std::vector<std::string>& sources, std::vector<std::int64_t>* ids) {
  std::set<std::string> saved;
  {
    SqlStatement units(db_, "SELECT id, source FROM units ORDER BY id");
    while (units.Step()) {
      if (ids != nullptr) ids->push_back(units.Number(0));
      saved.insert(units.Text(1));
    }
  }
  std::set<std::string> wanted;
  for (const std::string& s : sources) wanted.insert(CleanPath(s));
  return db_.Error().empty() && saved == wanted;
}

void ModelStore::FilesRead(std::vector<std::pair<std::string, std::string>>& files) {
  SqlStatement read(db_, "SELECT DISTINCT path, hash FROM unit_files ORDER BY path, hash");
  while (read.Step()) files.emplace_back(read.Text(0), read.Text(1));
}

bool ModelStore::RecallLastRun(const std::string& key, const std::vector<std::string>& sources, unsigned threads,
                               LastRun& recalled) {
  LastRun last;
  if (!db_.IsOpen() || key.empty() || !ReadLastRun(db_, last) || last.key != FullKey(key) ||
      last.sources.size() != sources.size()) {
    return false;
  }
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (last.sources[i].name != sources[i]) return false;
  }
  for (const auto& [path, stamp] : last.outputs) {
    FileStamp now;
    if (!StampOf(path, now) || !(now == stamp)) return false;
  }
  // Every file is asked at once on the threads, most of them only for their stamps (what a run
  // that goes on to read the units would ask of them anyway). A file changed is the usual way
  // out, and taken before anything else is read: a record that does not read back as written
  // only ever makes a run keep nothing.
  std::vector<std::string> paths;
  paths.reserve(last.files.size());
  for (const auto& file : last.files) paths.push_back(file.first);
  hashes_.Prefetch(paths, std::min(threads, kAskingThreads));
  for (const auto& [path, hash] : last.files) {
    if (!Unchanged(path, hash)) return false;
  }
  std::vector<std::int64_t> ids;
  if (LastRunChecksum(last) != last.checksum || !EveryUnitSaved(sources, &ids) || !UnitsIntact(ids, threads)) {
    return false;
  }
  std::vector<std::pair<std::string, FileFacts>> again;
  for (const std::string& path : hashes_.Hashed()) {
    const FileFacts& f = hashes_.Of(path);
    if (f.present) again.emplace_back(path, f);
  }
  if (!again.empty() && Begin()) {
    if (WriteStamps(again)) Commit();
    else Abandon();
  }
  // A run that keeps the reports writes at most those stamps: it ends without waiting for them
  // to be copied into the database file.
  db_.KeepJournalOnClose();
  recalled = std::move(last);
  return true;
}

namespace {

// Whether the units with ids from `first` to `last` read back as they were written: the units
// and the files they read side by side in the order of the units, each unit checked where
// SQLite holds it as it is read.
bool UnitRangeIntact(SqlDatabase& db, std::int64_t first, std::int64_t last) {
  SqlStatement units(db, "SELECT id, source, lines, warnings, model, checksum FROM units WHERE id BETWEEN ? AND ? "
                         "ORDER BY id");
  SqlStatement files(db, "SELECT unit, path, hash FROM unit_files WHERE unit BETWEEN ? AND ? ORDER BY unit, rowid");
  units.Bind(1, first).Bind(2, last);
  files.Bind(1, first).Bind(2, last);
  bool more = files.Step();
  bool intact = true;
  std::vector<std::pair<std::string, std::string>> paths;
  while (intact && units.Step()) {
    const std::int64_t id = units.Number(0);
    while (more && files.Number(0) < id) more = files.Step();
    paths.clear();
    for (; more && files.Number(0) == id; more = files.Step()) paths.emplace_back(files.Text(1), files.Text(2));
    intact = !paths.empty() && paths[0].first == units.TextView(1) &&
             UnitRowsIntact(units.Number(2), units.TextView(3), paths, units.BlobView(4), units.TextView(5));
  }
  // A statement left before its last row would keep the connection's read open.
  while (units.Step()) {
  }
  while (more) more = files.Step();
  return intact && db.Error().empty();
}

}  // namespace

bool ModelStore::UnitsIntact(const std::vector<std::int64_t>& ids, unsigned threads) {
  if (ids.empty()) return db_.Error().empty();
  // The units are split into runs of ids, each read on a connection of its own: the reading,
  // not the checksums, is most of the time, and one connection reads on one thread.
  const std::size_t most = std::clamp<std::size_t>(threads, 1, kCheckingConnections);
  const std::size_t parts = std::clamp<std::size_t>(ids.size() / kUnitsPerCheckingThread, 1, most);
  std::vector<char> intact(parts, 0);
  auto check = [&](std::size_t part, SqlDatabase& db) {
    const std::size_t from = ids.size() * part / parts, to = ids.size() * (part + 1) / parts;
    intact[part] = UnitRangeIntact(db, ids[from], ids[to - 1]);
  };
  std::vector<std::thread> helpers;
  for (std::size_t part = 1; part < parts; ++part) {
    helpers.emplace_back([&, part] {
      SqlDatabase db;
      if (db.Open(path_)) check(part, db);
    });
  }
  check(0, db_);
  for (std::thread& helper : helpers) helper.join();
  return std::all_of(intact.begin(), intact.end(), [](char ok) { return ok != 0; });
}

bool ModelStore::ForgetLastRun() {
  if (!db_.IsOpen() || !Begin()) return false;
  if (talvo::ForgetLastRun(db_)) return Commit();
  Abandon();
  return false;
}

bool ModelStore::RecordLastRun(LastRun& last, const std::vector<std::string>& sources) {
  if (!db_.IsOpen() || last.key.empty()) return false;
  last.key = FullKey(last.key);
  last.files.clear();
  if (saved_) {
    if (!saved_->everyUnit) return true;
    last.files = std::move(saved_->files);
    saved_.reset();
  } else {
    if (!EveryUnitSaved(sources)) return true;  // a source without its unit is parsed again next time
    FilesRead(last.files);
  }
  if (!db_.Error().empty() || !Begin()) return false;
  if (WriteLastRun(db_, last)) return Commit();
  Abandon();
  return false;
}

}  // namespace talvo
