/*
 * Wraps a SQLite connection and its prepared statements, keeping SQLite's failures as text on the
 * connection. A statement is prepared on an open connection, bound by chained calls, then driven
 * by Run, or by Step and the column readers. One that could not be prepared stays empty: binding
 * does nothing and Step and Run give false, so a chain needs a single check at its end. A
 * statement refers to its SqlDatabase, which must outlive it.
 */
#include "talvo/store/sqlite.h"

#include <mutex>

namespace talvo {

SqlDatabase::~SqlDatabase() { Close(); }

bool SqlDatabase::Open(const std::string& path) {
  // Before the first connection: SQLite keeps no count of the memory it takes, which would cost
  // a process-wide lock at every allocation.
  static std::once_flag configured;
  // sqlite3_config is refused once the library is initialised and is not itself thread-safe, so it
  // runs once however many threads open databases.
  std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
  Close();
  error_.clear();
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails; the message is read from it
    // before Close releases it.
    Fail("open");
    Close();
    return false;
  }
  sqlite3_busy_timeout(db_, 5000);
  return true;
}

void SqlDatabase::KeepJournalOnClose() {
  if (db_ != nullptr) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void SqlDatabase::Close() {
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqlDatabase::Fail(const std::string& what) {
  // The first error is kept until the next Open, so that failures which follow from it do not hide
  // the cause.
  if (error_.empty()) error_ = what + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory");
}

bool SqlDatabase::Execute(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
  if (error_.empty()) error_ = message != nullptr ? message : sqlite3_errmsg(db_);
  sqlite3_free(message);
  return false;
}

std::int64_t SqlDatabase::Number(const std::string& sql) {
  SqlStatement query(*this, sql.c_str());
  return query.Step() ? query.Number(0) : 0;
}

SqlStatement::SqlStatement(SqlDatabase& db, const char* sql) : db_(db) {
  if (db.Handle() == nullptr || sqlite3_prepare_v2(db.Handle(), sql, -1, &statement_, nullptr) != SQLITE_OK) {
    db.Fail("prepare");
    statement_ = nullptr;
  }
}

SqlStatement::~SqlStatement() { sqlite3_finalize(statement_); }

SqlStatement& SqlStatement::Bind(int index, const std::string& text) {
  if (statement_ != nullptr) sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

SqlStatement& SqlStatement::BindUnowned(int index, std::string_view text) {
  // SQLITE_STATIC keeps only the pointer. A view whose data() is null binds NULL, not an empty
  // text, and a NOT NULL column refuses that.
  if (statement_ != nullptr) sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::int64_t number) {
  if (statement_ != nullptr) sqlite3_bind_int64(statement_, index, number);
  return *this;
}

SqlStatement& SqlStatement::BindNull(int index) {
  if (statement_ != nullptr) sqlite3_bind_null(statement_, index);
  return *this;
}

SqlStatement& SqlStatement::BindBlob(int index, const std::string& bytes) {
  if (statement_ != nullptr) sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  return *this;
}

bool SqlStatement::Step() {
  if (statement_ == nullptr) return false;
  const int status = sqlite3_step(statement_);
  // No reset here, so that the column readers still find the row.
  if (status == SQLITE_ROW) return true;
  if (status != SQLITE_DONE) db_.Fail("step");
  sqlite3_reset(statement_);
  return false;
}

bool SqlStatement::Run() {
  if (statement_ == nullptr) return false;
  const int status = sqlite3_step(statement_);
  // The status is taken before the reset, which readies the statement for its next use on failure
  // as well. A row counts as success.
  sqlite3_reset(statement_);
  if (status == SQLITE_DONE || status == SQLITE_ROW) return true;
  db_.Fail("step");
  return false;
}

std::int64_t SqlStatement::Number(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqlStatement::Text(int column) const { return std::string(TextView(column)); }

std::string_view SqlStatement::TextView(int column) const {
  // Asked for before the byte count, since a conversion to UTF-8 can change the length. NULL reads
  // as an empty view.
  const unsigned char* text = sqlite3_column_text(statement_, column);
  return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text),
                                            static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                         : std::string_view();
}

std::string SqlStatement::Blob(int column) const { return std::string(BlobView(column)); }

std::string_view SqlStatement::BlobView(int column) const {
  const void* bytes = sqlite3_column_blob(statement_, column);
  return bytes != nullptr ? std::string_view(static_cast<const char*>(bytes),
                                             static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                          : std::string_view();
}

}  // namespace talvo
