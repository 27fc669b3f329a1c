/*
 * Loads the files, functions, calls and classes of a model database into vectors and answers
 * look-ups by id from them, while identifiers and references are queried afresh on each call. Open
 * has to succeed before the look-ups are used: it borrows a connection and has ReadWhole fill the
 * vectors, where a row's position serves as its id. From then on the vectors are only read. The
 * querying methods take a Lease on an idle or newly opened connection, so what they change in the
 * reader is the idle list, under its mutex, and the atomic failed_.
 */
#include "talvo/store/table_reader.h"

#include <algorithm>

#include "talvo/store/sqlite.h"

namespace talvo {
namespace {

const Function kNoSuchFunction{};
const ClassInfo kNoSuchClass{};

std::uint32_t U(std::int64_t n) { return static_cast<std::uint32_t>(n); }
std::int32_t I(std::int64_t n) { return static_cast<std::int32_t>(n); }

// An identifier's name as shown, and the terms that pick the identifiers shown, of a query
// joining program_identifiers i with its name's text n and its owner's o.
constexpr const char* kShownName = "CASE WHEN ?2 AND i.kind = ?3 THEN o.text || '.' || n.text ELSE n.text END";
// The kind picks one bit of ?1: with kinds 5 (binary 101), kind 2 gives 5 >> 2 = 1 and is shown,
// kind 1 gives 2, whose low bit is 0, and is left out.
constexpr const char* kShownTerms = "n.id = i.name AND o.id = i.owner AND (?1 >> i.kind) & 1";

// The parameters of a query of the identifiers shown: ?1 the kinds (bit 1 << kind), ?2 whether
// members are named "tag.member", ?3 the kind of members.
void BindShown(SqlStatement& query, unsigned kinds, bool tagged) {
  query.Bind(1, static_cast<std::int64_t>(kinds))
      .Bind(2, static_cast<std::int64_t>(tagged))
      .Bind(3, static_cast<std::int64_t>(IdentifierKind::Member));
}

}  // namespace

struct TableReader::Connection {
  SqlDatabase db;
};

// Holds a connection for the length of a query and puts it back in the reader's idle list when
// destroyed, so the reader must outlive it. A lease that was moved from, or whose connection could
// not be opened, holds null and gives nothing back.
class TableReader::Lease {
 public:
  Lease(const TableReader& reader, std::unique_ptr<Connection> connection)
      : reader_(reader), connection_(std::move(connection)) {}
  Lease(Lease&&) = default;
  ~Lease() {
    if (connection_ == nullptr) return;
    const std::lock_guard<std::mutex> hold(reader_.idleLock_);
    reader_.idle_.push_back(std::move(connection_));
  }
  Connection* operator->() const { return connection_.get(); }
  Connection& operator*() const { return *connection_; }
  explicit operator bool() const { return connection_ != nullptr; }

 private:
  const TableReader& reader_;
  std::unique_ptr<Connection> connection_;
};

// The constructor and destructor are defined here because idle_ holds unique_ptrs to Connection,
// which the header only declares; destroying them needs the complete type.
TableReader::TableReader() = default;

TableReader::~TableReader() = default;

// Takes the connection put back last, or opens a new one when none is idle. The lock covers only
// the list, so a thread opening a database does not hold up the others.
TableReader::Lease TableReader::Borrow() const {
  {
    const std::lock_guard<std::mutex> hold(idleLock_);
    if (!idle_.empty()) {
      std::unique_ptr<Connection> c = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(c));
    }
  }
  auto c = std::make_unique<Connection>();
  // A small page cache each: the queries read each page of rows about once.
  if (!c->db.Open(path_) || !c->db.Execute("PRAGMA query_only=1; PRAGMA cache_size=-2048")) {
    // Besides the empty lease, the failure is noted for Failed(), since the querying methods
    // return nothing that could report it. The connection is dropped and does not join the idle
    // list.
    failed_ = true;
    return Lease(*this, nullptr);
  }
  return Lease(*this, std::move(c));
}

bool TableReader::Open(const std::string& path) {
  path_ = path;
  const Lease c = Borrow();
  if (!c || failed_ || !ReadWhole(c->db)) {
    // When the borrowing failed, the connection is gone and its message with it, and a call of an
    // unknown function fails without an SQLite error; both get the general text.
    error_ = c && !c->db.Error().empty() ? c->db.Error() : "the database cannot be read";
    return false;
  }
  return true;
}

bool TableReader::ReadWhole(SqlDatabase& db) {
  {
    // Rows are appended in id order and later looked up by position, so the ids must run 0, 1, 2
    // and on without gaps. The same holds for functions and classes.
    SqlStatement files(db, "SELECT path, is_source, lines, code_lines, comment_lines, blank_lines, kept "
                           "FROM program_files ORDER BY id");
    while (files.Step()) {
      files_.push_back(files.Text(0));
      SourceStructure& s = facts_.emplace_back();
      s.isSource = files.Number(1) != 0;
      s.lines = {U(files.Number(2)), U(files.Number(3)), U(files.Number(4)), U(files.Number(5))};
      keptStructure_.push_back(files.Number(6));
    }
  }
  {
    SqlStatement functions(db,
                           "SELECT name, kind, is_static, file, line, end_line, first_line, lines, code_lines, "
                           "comment_lines, blank_lines, path_complexity, logic_operators, nesting, parameters, "
                           "statements, kept FROM program_functions ORDER BY id");
    // Sized at once: grown row by row, a table would hold up to twice its rows.
    const std::size_t count = static_cast<std::size_t>(std::max<std::int64_t>(0, db.Number("SELECT count(*) FROM program_functions")));
    functions_.reserve(count);
    keptDetails_.reserve(count);
    while (functions.Step()) {
      const SqlStatement& s = functions;
      FunctionRow& f = functions_.emplace_back();
      functionNames_ += s.Text(0);
      // Only the end is kept, as a name starts where the one before it ends. With "main" and "run"
      // the block is "mainrun" and the ends are 4 and 7, so FunctionAt(1) takes the characters
      // from 4 up to 7, "run".
      f.nameEnd = U(functionNames_.size());
      f.kind = static_cast<FunctionKind>(s.Number(1));
      f.isStatic = s.Number(2) != 0;
      f.definition = {I(s.Number(3)), U(s.Number(4))};
      f.endLine = U(s.Number(5));
      f.firstLine = U(s.Number(6));
      FunctionMetrics& m = f.metrics;
      m.lines = U(s.Number(7));
      m.codeLines = U(s.Number(8));
      m.commentLines = U(s.Number(9));
      m.blankLines = U(s.Number(10));
      m.pathComplexity = U(s.Number(11));
      m.logicOperators = U(s.Number(12));
      m.nesting = U(s.Number(13));
      m.parameters = U(s.Number(14));
      m.statements = U(s.Number(15));
      keptDetails_.push_back(s.Number(16));
    }
    // The declarations come in the order of their functions, each function's in its order.
    SqlStatement declarations(db, "SELECT function, file, line FROM program_declarations ORDER BY function, id");
    std::size_t next = 0;
    while (declarations.Step()) {
      const std::size_t f = static_cast<std::size_t>(declarations.Number(0));
      // Declarations of a function that is not there are skipped; a negative id becomes a huge
      // size_t and is skipped too.
      if (f >= functions_.size()) continue;
      // Closes the functions before f, including those without declarations. With two declarations
      // of function 0 and one of function 2, reaching the latter sets the ends of functions 0 and
      // 1 to 2, leaving function 1 an empty range; the loop after the last row sets the end of
      // function 2 to 3.
      for (; next < f; ++next) functions_[next].declarationsEnd = U(declarations_.size());
      declarations_.push_back({I(declarations.Number(1)), U(declarations.Number(2))});
    }
    for (; next < functions_.size(); ++next) functions_[next].declarationsEnd = U(declarations_.size());
    functionNames_.shrink_to_fit();
    declarations_.shrink_to_fit();
  }
  {
    SqlStatement calls(db, "SELECT caller, callee, file, line, kind FROM program_calls ORDER BY id");
    // The count is kept from going below 0, because a negative number cast to size_t would ask for
    // an enormous reservation.
    calls_.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, db.Number("SELECT count(*) FROM program_calls"))));
    while (calls.Step()) {
      calls_.push_back({I(calls.Number(0)), I(calls.Number(1)), {I(calls.Number(2)), U(calls.Number(3))},
                        static_cast<CallKind>(calls.Number(4))});
    }
    // A call of a function that is not there would be a damaged table.
    for (const Call& c : calls_) {
      if (std::max(c.caller, c.callee) >= static_cast<FunctionId>(functions_.size()) || std::min(c.caller, c.callee) < 0) {
        return false;
      }
    }
    // The calls come by caller: a function's calls out are the run its start tells.
    callsOut_ = ListCalls(calls_, functions_.size(), &Call::caller);
    // Swapping with an empty vector gives the memory back, which clear() would not. CallsOut needs
    // only the starts, since calls_ is itself in caller order.
    std::vector<std::uint32_t>().swap(callsOut_.calls);
    callsIn_ = ListCalls(calls_, functions_.size(), &Call::callee);
  }
  {
    SqlStatement classes(db, "SELECT name, key, is_struct, file, line FROM program_classes ORDER BY id");
    while (classes.Step()) {
      ClassInfo& k = classes_.emplace_back();
      k.name = classes.Text(0);
      k.key = classes.Text(1);
      k.isStruct = classes.Number(2) != 0;
      k.definition = {I(classes.Number(3)), U(classes.Number(4))};
    }
    SqlStatement bases(db, "SELECT class, name, base, is_virtual, access FROM program_bases ORDER BY id");
    while (bases.Step()) {
      const std::size_t k = static_cast<std::size_t>(bases.Number(0));
      if (k >= classes_.size()) continue;
      BaseClass& b = classes_[k].bases.emplace_back();
      b.name = bases.Text(1);
      b.id = I(bases.Number(2));
      b.isVirtual = bases.Number(3) != 0;
      b.access = bases.Text(4);
    }
  }
  // A loop over rows that stops early looks like one that reached the last row, so the
  // connection's error is checked before the tables count as read.
  return db.Error().empty();
}

const std::string& TableReader::FileName(FileId file) const {
  static const std::string none;
  return file >= 0 && static_cast<std::size_t>(file) < files_.size() ? files_[static_cast<std::size_t>(file)] : none;
}

const SourceStructure& TableReader::FileFacts(FileId file) const {
  static const SourceStructure none;
  return file >= 0 && static_cast<std::size_t>(file) < facts_.size() ? facts_[static_cast<std::size_t>(file)] : none;
}

std::int64_t TableReader::KeptStructure(FileId file) const {
  return file >= 0 && static_cast<std::size_t>(file) < keptStructure_.size() ? keptStructure_[static_cast<std::size_t>(file)] : 0;
}

// Builds a new Function from the row and the shared blocks on each call, and the result owns it.
// For an unknown id the holder is null and the item is the static empty function.
Held<Function> TableReader::FunctionAt(FunctionId id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= functions_.size()) return {nullptr, &kNoSuchFunction};
  const std::size_t i = static_cast<std::size_t>(id);
  const FunctionRow& row = functions_[i];
  const std::uint32_t nameStart = i > 0 ? functions_[i - 1].nameEnd : 0;
  const std::uint32_t declarationsStart = i > 0 ? functions_[i - 1].declarationsEnd : 0;
  auto f = std::make_shared<Function>();
  f->name.assign(functionNames_, nameStart, row.nameEnd - nameStart);
  f->kind = row.kind;
  f->isStatic = row.isStatic;
  f->definition = row.definition;
  f->endLine = row.endLine;
  f->declarations.assign(declarations_.begin() + declarationsStart, declarations_.begin() + row.declarationsEnd);
  f->details.firstLine = row.firstLine;
  f->details.metrics = row.metrics;
  // Taken before the return, where f is moved from first and f.get() would then give null.
  const Function* item = f.get();
  return {std::move(f), item};
}

std::int64_t TableReader::KeptDetails(FunctionId id) const {
  return id >= 0 && static_cast<std::size_t>(id) < keptDetails_.size() ? keptDetails_[static_cast<std::size_t>(id)] : 0;
}

// The id is not checked and must be from 0 to FunctionCount() - 1. With starts 0, 2, 2, 5,
// function 0 has calls 0 and 1, function 1 none and function 2 calls 2 to 4. The holder is null
// because the span points into calls_, which the reader owns.
HeldSpan<Call> TableReader::CallsOut(FunctionId id) const {
  const std::vector<std::uint32_t>& starts = callsOut_.starts;
  const std::size_t f = static_cast<std::size_t>(id);
  return {nullptr, std::span<const Call>(calls_).subspan(starts[f], starts[f + 1] - starts[f])};
}

// The calls of one callee lie scattered through calls_, so unlike CallsOut this needs the index
// list kept in callsIn_.
HeldSpan<Call> TableReader::CallsIn(FunctionId id) const { return GatheredCalls(calls_, callsIn_, id); }

// Visits the identifiers of the wanted kinds by shown name, equal names by id. The identifier and
// the reference list are reused from row to row, so a visitor must copy what it wants to keep.
void TableReader::EachByShownName(unsigned kinds, bool tagged, bool withReferences, const ShownVisit& visit) const {
  // SQLite compares texts byte for byte (memcmp, then the shorter first), as std::string does,
  // and sorts in bounded memory, spilling to its temporary files; each identifier's references
  // are then looked up by the index, in their order.
  const Lease c = Borrow();
  if (!c) return;
  // CROSS JOIN makes SQLite keep the tables in the order written, so the identifiers are the outer
  // loop and the texts are looked up for each.
  const std::string sql = std::string(
                              "SELECT i.id, i.file, i.line, i.function, i.kind, i.name, i.type, i.owner, n.text, "
                              "t.text, o.text FROM program_identifiers i CROSS JOIN program_texts n "
                              "CROSS JOIN program_texts t CROSS JOIN program_texts o WHERE t.id = i.type AND ") +
                          kShownTerms + " ORDER BY " + kShownName + ", i.id";
  SqlStatement order(c->db, sql.c_str());
  SqlStatement references(c->db,
                          "SELECT identifier, function, file, line, access FROM program_references "
                          "WHERE identifier = ?1 ORDER BY id");
  BindShown(order, kinds, tagged);
  Identifier identifier;
  std::vector<Reference> refs;
  while (order.Step()) {
    identifier.definition = {I(order.Number(1)), U(order.Number(2))};
    identifier.function = I(order.Number(3));
    identifier.kind = static_cast<IdentifierKind>(order.Number(4));
    identifier.name = U(order.Number(5));
    identifier.type = U(order.Number(6));
    identifier.owner = U(order.Number(7));
    refs.clear();
    if (withReferences) {
      references.Bind(1, order.Number(0));
      while (references.Step()) {
        refs.push_back({I(references.Number(0)), I(references.Number(1)), {I(references.Number(2)), U(references.Number(3))},
                        static_cast<Access>(references.Number(4))});
      }
    }
    visit({nullptr, &identifier, order.TextView(8), order.TextView(9), order.TextView(10)}, refs);
  }
  // What was visited before the error stays visited; the flag is what tells the caller that the
  // output is incomplete.
  if (!c->db.Error().empty()) failed_ = true;
}

void TableReader::EachFunctionsReferences(unsigned kinds, bool tagged, const FunctionVisit& visit) const {
  // One ordered query: SQLite sorts the references in bounded memory (its temporary files),
  // and they are handed on a function at a time.
  const Lease c = Borrow();
  if (!c) return;
  // The first sort term is 0 for a real function and 1 for -1, so references outside functions
  // come last: functions -1, 0 and 3 are handed on as 0, 3, -1.
  const std::string sql = std::string("SELECT r.function, r.identifier, ") + kShownName +
                          " AS shown, i.kind, r.file, r.line, r.access FROM program_references r "
                          "CROSS JOIN program_identifiers i CROSS JOIN program_texts n CROSS JOIN program_texts o "
                          "WHERE i.id = r.identifier AND " + kShownTerms +
                          " ORDER BY r.function = -1, r.function, shown, r.identifier, r.id";
  SqlStatement order(c->db, sql.c_str());
  BindShown(order, kinds, tagged);
  std::string names;
  std::vector<std::size_t> ends;
  std::vector<ShownReference> refs;
  FunctionId function = kNoFunction;
  // Points the references at their names and hands on the group. This waits until the group is
  // complete because names may move in memory while it grows. For "ab" and "c" the text is "abc"
  // and the ends 2 and 3. The views hold only during the visit, as the text is cleared after it.
  auto hand = [&] {
    std::size_t start = 0;
    for (std::size_t k = 0; k < refs.size(); ++k) {
      refs[k].name = std::string_view(names).substr(start, ends[k] - start);
      start = ends[k];
    }
    if (!refs.empty()) visit(function, refs);
    names.clear();
    ends.clear();
    refs.clear();
  };
  while (order.Step()) {
    const FunctionId f = I(order.Number(0));
    // The finished group is handed on while function still names its owner. On the first row the
    // group is empty, and hand visits nothing.
    if (f != function) hand();
    function = f;
    names += order.TextView(2);
    ends.push_back(names.size());
    refs.push_back({{}, I(order.Number(1)), static_cast<IdentifierKind>(order.Number(3)),
                    {I(order.Number(4)), U(order.Number(5))}, static_cast<Access>(order.Number(6))});
  }
  // No later row follows the last function to trigger its visit, so it is handed on here.
  hand();
  if (!c->db.Error().empty()) failed_ = true;
}

// The pointer leads into classes_, which does not change after Open, so no holder is needed.
Held<ClassInfo> TableReader::ClassAt(std::int32_t id) const {
  return {nullptr, id >= 0 && static_cast<std::size_t>(id) < classes_.size() ? &classes_[static_cast<std::size_t>(id)]
                                                                             : &kNoSuchClass};
}

}  // namespace talvo
