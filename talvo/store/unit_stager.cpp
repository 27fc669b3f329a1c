/*
 * Takes the rows of parsed units into staging tables through a queue and one writer thread.
 * Prepare, callable from several threads at once, drops references that a better ranked unit
 * already covers. AddFunctions then numbers the unit, hands its big parts to the keeper and queues
 * the rest as a job. The writer runs Work, which turns each job into inserts through Write, with
 * FileNumber replacing paths by numbers. Open must succeed before units are added, and Finish
 * closes the queue, joins the writer and commits the one transaction that Open began.
 */
#include "talvo/store/unit_stager.h"

namespace talvo {
namespace {

// Each unit's rows as it gave them, texts as text but files by their number in s_files (in the
// order they were first staged); `unit` is the unit's number in the order the units were added,
// each table's rowid the order its rows came in.
constexpr const char* kStagingTablesSql = R"sql(
CREATE TABLE s_files(id INTEGER PRIMARY KEY, path TEXT NOT NULL);
CREATE TABLE s_units(seq INTEGER PRIMARY KEY, source INTEGER NOT NULL, lines INTEGER NOT NULL,
  code_lines INTEGER NOT NULL, comment_lines INTEGER NOT NULL, blank_lines INTEGER NOT NULL, kept INTEGER NOT NULL);
CREATE TABLE s_functions(id INTEGER PRIMARY KEY, unit INTEGER NOT NULL, key TEXT NOT NULL, name TEXT NOT NULL,
  kind INTEGER NOT NULL, is_static INTEGER NOT NULL, defined INTEGER NOT NULL, file INTEGER NOT NULL,
  line INTEGER NOT NULL, end_line INTEGER NOT NULL, first_line INTEGER NOT NULL, lines INTEGER NOT NULL,
  code_lines INTEGER NOT NULL, comment_lines INTEGER NOT NULL, blank_lines INTEGER NOT NULL,
  path_complexity INTEGER NOT NULL, logic_operators INTEGER NOT NULL, nesting INTEGER NOT NULL,
  parameters INTEGER NOT NULL, statements INTEGER NOT NULL, kept INTEGER NOT NULL);
CREATE TABLE s_declarations(key TEXT NOT NULL, file INTEGER NOT NULL, line INTEGER NOT NULL);
CREATE TABLE s_calls(unit INTEGER NOT NULL, caller TEXT NOT NULL, callee TEXT NOT NULL, file INTEGER NOT NULL,
  line INTEGER NOT NULL, kind INTEGER NOT NULL);
CREATE TABLE s_identifiers(id INTEGER PRIMARY KEY, unit INTEGER NOT NULL, key TEXT NOT NULL, name TEXT NOT NULL,
  kind INTEGER NOT NULL, type TEXT NOT NULL, owner TEXT NOT NULL, file INTEGER NOT NULL, line INTEGER NOT NULL,
  function TEXT NOT NULL);
CREATE TABLE s_references(unit INTEGER NOT NULL, file INTEGER NOT NULL, identifier TEXT NOT NULL,
  function TEXT NOT NULL, line INTEGER NOT NULL, access INTEGER NOT NULL);
CREATE TABLE s_classes(id INTEGER PRIMARY KEY, unit INTEGER NOT NULL, key TEXT NOT NULL, name TEXT NOT NULL,
  is_struct INTEGER NOT NULL, file INTEGER NOT NULL, line INTEGER NOT NULL);
CREATE TABLE s_bases(class INTEGER NOT NULL, seq INTEGER NOT NULL, key TEXT NOT NULL, name TEXT NOT NULL,
  is_virtual INTEGER NOT NULL, access TEXT NOT NULL);
)sql";

// Stands in `kept` for a function that is not defined, and for every part when no keeper is set.
constexpr std::int64_t kNoHandle = 0;

// Widening from unsigned keeps large values positive: 4294967295 is stored as itself, not as -1.
std::int64_t Number(std::uint32_t n) { return static_cast<std::int64_t>(n); }

}  // namespace

// Joins the writer if nobody has called Finish, since destroying a thread that is still joinable
// ends the process.
UnitStager::~UnitStager() { Finish(); }

bool UnitStager::Open() {
  // "": a private database in a temporary file, unlinked as soon as it is made. The page cache
  // is what the staging and the merge hold in memory; SQLite's sorter spills to temporary
  // files beyond it.
  if (!db_.Open("") ||
      !db_.Execute("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA temp_store=FILE; "
                   "PRAGMA cache_size=-16384") ||
      !db_.Execute(kStagingTablesSql) || !db_.Execute("BEGIN")) {
    error_ = db_.Error();
    return false;
  }
  // Started last, because Work prepares its inserts at once and needs the tables to exist. From
  // here until the join in Finish the connection is the writer's.
  thread_ = std::thread([this] { Work(); });
  return true;
}

// What is dropped depends on the order of the calls. If x.cpp, b.cpp and c.cpp all refer to names
// in util.h and are prepared in that order, x.cpp keeps its references there, b.cpp keeps its own
// too as it ranks lower, and c.cpp loses them. So a file's staged references can come from more
// than one unit.
StagedUnit UnitStager::Prepare(UnitModel&& unit) {
  StagedUnit staged;
  staged.source = unit.source;
  for (const UnitFunction& f : unit.functions) {
    staged.defined += f.defined && f.kind == FunctionKind::Function && f.place.file == unit.source;
  }
  std::unordered_map<std::string_view, bool> kept;  // by file
  {
    // Held over the whole loop, so that comparing a rank with the best so far and replacing it are
    // one step for all threads.
    std::lock_guard<std::mutex> held(firstLock_);
    for (const UnitReference& r : unit.references) {
      const auto [at, added] = kept.try_emplace(r.place.file, false);
      if (!added) continue;
      // False sorts before true, so the unit whose own source is the file ranks first; the others
      // rank by source name.
      std::pair<bool, std::string> rank(r.place.file != unit.source, unit.source);
      const auto [first, fresh] = firstReferences_.try_emplace(r.place.file, rank);
      // Strictly less: a second unit with the same source has an equal rank and keeps nothing in
      // that file.
      if (fresh || rank < first->second) {
        first->second = std::move(rank);
        at->second = true;
      }
    }
  }
  // Decided before any is moved: the keys are the references' own texts.
  std::vector<bool> keep(unit.references.size());
  for (std::size_t i = 0; i < keep.size(); ++i) keep[i] = kept.at(unit.references[i].place.file);
  std::size_t to = 0;
  for (std::size_t i = 0; i < keep.size(); ++i) {
    // Closes the gaps in place and keeps the order: with keep = 1,0,1,1, item 2 moves to 1, item 3
    // to 2, and the resize leaves 3. The test on `to` avoids moving an item onto itself.
    if (keep[i] && to != i) unit.references[to] = std::move(unit.references[i]);
    to += keep[i];
  }
  unit.references.resize(to);
  staged.model = std::move(unit);
  return staged;
}

void UnitStager::AddFunctions(StagedUnit& unit) {
  Job job;
  // A plain counter without a lock, which is why units must be added one at a time. The first unit
  // is 0.
  job.unit = units_++;
  // One entry per function, defined or not, because Write looks handles up by the function's
  // index.
  job.keptDetails.assign(unit.model.functions.size(), kNoHandle);
  if (keeper_ != nullptr) {
    for (std::size_t i = 0; i < unit.model.functions.size(); ++i) {
      const UnitFunction& f = unit.model.functions[i];
      if (f.defined) job.keptDetails[i] = keeper_->Keep(kNoHandle, f.details);
    }
    job.keptStructure = keeper_->Keep(unit.model.structure);
  }
  job.model = std::move(unit.model);
  // Leaves the caller an empty model in a known state; `source` and `defined` are untouched.
  unit.model = UnitModel{};
  if (!failed_.load(std::memory_order_acquire)) jobs_.Push(std::move(job));
}

// The writer's statements, prepared once.
struct UnitStager::Statements {
  // NULL for an id lets SQLite number the rows as they arrive; s_units and s_files get their
  // numbers from the code instead.
  explicit Statements(SqlDatabase& db)
      : unit(db, "INSERT INTO s_units VALUES(?, ?, ?, ?, ?, ?, ?)"),
        function(db, "INSERT INTO s_functions VALUES(NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        declaration(db, "INSERT INTO s_declarations VALUES(?, ?, ?)"),
        call(db, "INSERT INTO s_calls VALUES(?, ?, ?, ?, ?, ?)"),
        identifier(db, "INSERT INTO s_identifiers VALUES(NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        reference(db, "INSERT INTO s_references VALUES(?, ?, ?, ?, ?, ?)"),
        klass(db, "INSERT INTO s_classes VALUES(NULL, ?, ?, ?, ?, ?, ?)"),
        base(db, "INSERT INTO s_bases VALUES(?, ?, ?, ?, ?, ?)"),
        file(db, "INSERT INTO s_files VALUES(?, ?)") {}
  SqlStatement unit, function, declaration, call, identifier, reference, klass, base, file;
};

void UnitStager::Work() {
  Statements statements(db_);
  while (std::optional<Job> job = jobs_.Pop()) {
    // After a failure the rest are taken and dropped, so that no one waits to hand one over.
    if (!failed_.load(std::memory_order_acquire) && !Write(statements, *job)) {
      // Set before the release store, so that a thread that sees `failed_` through an acquire load
      // also sees the message.
      error_ = db_.Error();
      failed_.store(true, std::memory_order_release);
    }
  }
}

// Called while another statement is being bound, so it uses a statement of its own and reports a
// failed insert through `fileFailed_`, which Write checks at its end.
std::int64_t UnitStager::FileNumber(Statements& s, std::string_view path) {
  // Without the check on the number, an empty path would match the initial empty `lastFile_` and
  // return -1.
  if (path == lastFile_ && lastNumber_ >= 0) return lastNumber_;
  auto at = files_.find(path);
  if (at == files_.end()) {
    // Numbers run 0, 1, 2 as new paths appear.
    const auto number = static_cast<std::int64_t>(files_.size());
    if (!s.file.Bind(1, number).BindUnowned(2, path).Run()) fileFailed_ = true;
    at = files_.emplace(std::string(path), number).first;
  }
  // A view of the map's own key, not of `path`, whose text goes away with the job; keys stay in
  // place when the map grows.
  lastFile_ = at->first;
  lastNumber_ = at->second;
  return lastNumber_;
}

// Once an insert fails, `ok` stops all later ones, and rows already written for the unit stay in
// the open transaction.
bool UnitStager::Write(Statements& s, const Job& job) {
  const UnitModel& m = job.model;
  const FileLines& lines = m.structure.lines;
  bool ok = s.unit.Bind(1, job.unit).Bind(2, FileNumber(s, m.source)).Bind(3, Number(lines.lines)).Bind(4, Number(lines.codeLines))
                .Bind(5, Number(lines.commentLines)).Bind(6, Number(lines.blankLines)).Bind(7, job.keptStructure).Run();
  for (std::size_t i = 0; ok && i < m.functions.size(); ++i) {
    const UnitFunction& f = m.functions[i];
    const FunctionMetrics& x = f.details.metrics;
    ok = s.function.Bind(1, job.unit).BindUnowned(2, f.key).BindUnowned(3, f.name)
             .Bind(4, static_cast<std::int64_t>(f.kind)).Bind(5, std::int64_t{f.isStatic}).Bind(6, std::int64_t{f.defined})
             .Bind(7, FileNumber(s, f.place.file)).Bind(8, Number(f.place.line)).Bind(9, Number(f.endLine))
             .Bind(10, Number(f.details.firstLine)).Bind(11, Number(x.lines)).Bind(12, Number(x.codeLines))
             .Bind(13, Number(x.commentLines)).Bind(14, Number(x.blankLines)).Bind(15, Number(x.pathComplexity))
             .Bind(16, Number(x.logicOperators)).Bind(17, Number(x.nesting)).Bind(18, Number(x.parameters))
             .Bind(19, Number(x.statements)).Bind(20, job.keptDetails[i]).Run();
    for (const UnitPlace& d : f.declarations) {
      ok = ok && s.declaration.BindUnowned(1, f.key).Bind(2, FileNumber(s, d.file)).Bind(3, Number(d.line)).Run();
    }
  }
  for (const UnitCall& c : m.calls) {
    ok = ok && s.call.Bind(1, job.unit).BindUnowned(2, c.callerKey).BindUnowned(3, c.calleeKey).Bind(4, FileNumber(s, c.place.file))
                   .Bind(5, Number(c.place.line)).Bind(6, static_cast<std::int64_t>(c.kind)).Run();
  }
  for (const UnitIdentifier& i : m.identifiers) {
    ok = ok && s.identifier.Bind(1, job.unit).BindUnowned(2, i.key).BindUnowned(3, i.name)
                   .Bind(4, static_cast<std::int64_t>(i.kind)).BindUnowned(5, i.type).BindUnowned(6, i.owner)
                   .Bind(7, FileNumber(s, i.place.file)).Bind(8, Number(i.place.line)).BindUnowned(9, i.functionKey).Run();
  }
  for (const UnitReference& r : m.references) {
    ok = ok && s.reference.Bind(1, job.unit).Bind(2, FileNumber(s, r.place.file)).BindUnowned(3, r.identifierKey)
                   .BindUnowned(4, r.functionKey).Bind(5, Number(r.place.line)).Bind(6, static_cast<std::int64_t>(r.access))
                   .Run();
  }
  for (const UnitClass& c : m.classes) {
    ok = ok && s.klass.Bind(1, job.unit).BindUnowned(2, c.key).BindUnowned(3, c.name).Bind(4, std::int64_t{c.isStruct})
                   .Bind(5, FileNumber(s, c.place.file)).Bind(6, Number(c.place.line)).Run();
    // Still the class's row: FileNumber may insert into s_files, but only during binding, before
    // the class's own insert runs. If that insert failed, `ok` keeps the id from being used.
    const std::int64_t id = sqlite3_last_insert_rowid(db_.Handle());
    for (std::size_t b = 0; ok && b < c.bases.size(); ++b) {
      const UnitBase& base = c.bases[b];
      ok = s.base.Bind(1, id).Bind(2, static_cast<std::int64_t>(b)).BindUnowned(3, base.key).BindUnowned(4, base.name)
               .Bind(5, std::int64_t{base.isVirtual}).BindUnowned(6, base.access).Run();
    }
  }
  return ok && !fileFailed_;
}

// Can be called again: with the writer already joined it only reports the result. The join must
// come before the COMMIT, so that every queued job is written and the connection has one user.
// After a failure nothing is committed.
bool UnitStager::Finish() {
  if (!thread_.joinable()) return db_.IsOpen() && !failed_;
  jobs_.Close();
  thread_.join();
  if (!failed_ && !db_.Execute("COMMIT")) {
    error_ = db_.Error();
    failed_ = true;
  }
  return !failed_;
}

}  // namespace talvo
