#include "talvo/store/kept_parts.h"

#include "talvo/store/unit_codec.h"

namespace talvo {
namespace {

// Writes are committed in batches: few commits, and the cache never holds much unwritten.
constexpr int kWritesPerCommit = 512;

std::int64_t HandleOf(const std::vector<std::int64_t>& handles, std::int32_t id) {
  return id >= 0 && static_cast<std::size_t>(id) < handles.size() ? handles[static_cast<std::size_t>(id)] : 0;
}

}  // namespace

bool KeptParts::Open() {
  // An empty name: SQLite's private temporary database, removed when it is closed.
  if (!db_.Open("") ||
      !db_.Execute("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-4096;"
                   "CREATE TABLE parts(id INTEGER PRIMARY KEY, part BLOB NOT NULL)")) {
    db_.Close();
    return false;
  }
  insert_ = std::make_unique<SqlStatement>(db_, "INSERT INTO parts(part) VALUES(?)");
  update_ = std::make_unique<SqlStatement>(db_, "UPDATE parts SET part = ? WHERE id = ?");
  select_ = std::make_unique<SqlStatement>(db_, "SELECT part FROM parts WHERE id = ?");
  if (!insert_->Ok() || !update_->Ok() || !select_->Ok()) {
    insert_.reset();
    update_.reset();
    select_.reset();
    db_.Close();
    return false;
  }
  return true;
}

std::int64_t KeptParts::Write(std::int64_t handle, const std::string& bytes) {
  if (!db_.IsOpen() || program_ != nullptr) return 0;
  if (pending_ == 0 && !db_.Execute("BEGIN")) return 0;
  ++pending_;
  bool ok = false;
  if (handle > 0) {
    ok = update_->BindBlob(1, bytes).Bind(2, handle).Run() && sqlite3_changes(db_.Handle()) == 1;
  } else {
    ok = insert_->BindBlob(1, bytes).Run();
    handle = sqlite3_last_insert_rowid(db_.Handle());
  }
  if (pending_ >= kWritesPerCommit) {
    // Parts handed out before are in this batch: losing it leaves the reports short.
    if (!db_.Execute("COMMIT")) failed_ = true;
    pending_ = 0;
  }
  return ok ? handle : 0;
}

std::int64_t KeptParts::Keep(std::int64_t handle, const FunctionDetails& details) {
  return Write(handle, EncodePart(details));
}

std::int64_t KeptParts::Keep(const SourceStructure& structure) { return Write(0, EncodePart(structure)); }

void KeptParts::Serve(const Program& program) {
  if (pending_ > 0 && !db_.Execute("COMMIT")) failed_ = true;
  pending_ = 0;
  program_ = &program;
  own_ = std::make_unique<ProgramParts>(program);
}

bool KeptParts::Read(std::int64_t handle, std::string& bytes) const {
  std::lock_guard<std::mutex> lock(reading_);
  if (select_ == nullptr || !select_->Bind(1, handle).Step()) return false;
  bytes = select_->Blob(0);
  select_->Step();
  return true;
}

std::shared_ptr<const SourceStructure> KeptParts::Structure(FileId file) const {
  const std::int64_t handle = HandleOf(program_->keptStructure, file);
  std::string bytes;
  if (handle > 0 && Read(handle, bytes)) {
    auto structure = std::make_shared<SourceStructure>(program_->structure[static_cast<std::size_t>(file)]);
    if (DecodePart(bytes, *structure)) return structure;
  }
  if (handle > 0) failed_ = true;
  return own_->Structure(file);
}

std::shared_ptr<const FunctionDetails> KeptParts::Details(FunctionId id) const {
  const std::int64_t handle = HandleOf(program_->keptDetails, id);
  std::string bytes;
  if (handle > 0 && Read(handle, bytes)) {
    auto details = std::make_shared<FunctionDetails>(program_->functions[static_cast<std::size_t>(id)].details);
    if (DecodePart(bytes, *details)) return details;
  }
  if (handle > 0) failed_ = true;
  return own_->Details(id);
}

}  // namespace talvo
