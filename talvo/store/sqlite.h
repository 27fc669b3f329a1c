// A thin hold on SQLite's C API: one connection and its prepared statements, closed when they
// go. Errors are kept as text on the connection; nothing throws. A connection takes no lock of
// its own: it is used by one thread at a time (another may take it over after that one).
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace talvo {

class SqlStatement;

class SqlDatabase {
 public:
  SqlDatabase() = default;
  ~SqlDatabase();
  SqlDatabase(const SqlDatabase&) = delete;
  SqlDatabase& operator=(const SqlDatabase&) = delete;

  // Opens (creating) the database file; false with Error() set when it cannot be opened.
  bool Open(const std::string& path);
  void Close();
  // Leaves what the journal holds in it when the connection closes, rather than copying it
  // into the database file (and waiting for the disk twice) on the way out: the next
  // connection reads it from there, and a later checkpoint copies it.
  void KeepJournalOnClose();
  bool IsOpen() const { return db_ != nullptr; }
  // Runs statements that return no rows; false (Error() set) at the first that fails.
  bool Execute(const std::string& sql);
  // The first column of the first row of a query, as a number (0 when there is none).
  std::int64_t Number(const std::string& sql);
  const std::string& Error() const { return error_; }
  sqlite3* Handle() const { return db_; }
  void Fail(const std::string& what);

 private:
  sqlite3* db_ = nullptr;
  std::string error_;
};

class SqlStatement {
 public:
  SqlStatement(SqlDatabase& db, const char* sql);
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  bool Ok() const { return statement_ != nullptr; }
  SqlStatement& Bind(int index, const std::string& text);
  // Binds a text without copying it: it must stay as it is until the statement has run.
  SqlStatement& BindUnowned(int index, std::string_view text);
  SqlStatement& Bind(int index, std::int64_t number);
  SqlStatement& BindNull(int index);
  SqlStatement& BindBlob(int index, const std::string& bytes);
  // Steps once: true while a row is there. After the last row (or an error) the statement is
  // reset and its bindings stay, ready for the next use.
  bool Step();
  // Runs a statement that returns no rows and resets it; false on an error.
  bool Run();
  std::int64_t Number(int column) const;
  std::string Text(int column) const;
  // A text where SQLite holds it, until the next step.
  std::string_view TextView(int column) const;
  std::string Blob(int column) const;
  // The bytes of a blob where SQLite holds them, until the next step.
  std::string_view BlobView(int column) const;

 private:
  SqlDatabase& db_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace talvo
