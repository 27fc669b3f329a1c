// The program model read from the program_* tables of "<output>.db" (program_tables.h), for
// the reports to be written without the Program in memory. The files, the functions (without
// their keys, which no report reads) with their declarations, the calls and the classes are read
// whole when it is opened, the functions in rows of their own (a Function is made for each
// look-up): the reports look them up in every order (the call trees follow the
// calls from function to function). The identifiers with their texts and references, the bulk
// of the model, are read by ordered queries in the orders the reports write them, a row at a
// time: SQLite sorts in bounded memory, spilling to its temporary files. Safe on several
// threads at once: each query runs on a read connection of its own (one per thread that reads
// at the same time; WAL lets them read beside each other).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "talvo/model/model_view.h"
#include "talvo/store/sqlite.h"

namespace talvo {

class TableReader : public ModelView {
 public:
  TableReader();
  ~TableReader() override;
  TableReader(const TableReader&) = delete;
  TableReader& operator=(const TableReader&) = delete;

  // Opens the database at `path` for reading. False (Error() says why) when it cannot be read.
  bool Open(const std::string& path);
  const std::string& Error() const { return error_; }
  // True when a read failed since it was opened: the reports written meanwhile are incomplete.
  bool Failed() const { return failed_; }

  std::size_t FileCount() const override { return files_.size(); }
  const std::string& FileName(FileId file) const override;
  const SourceStructure& FileFacts(FileId file) const override;
  std::size_t FunctionCount() const override { return functions_.size(); }
  Held<Function> FunctionAt(FunctionId id) const override;
  HeldSpan<Call> CallsOut(FunctionId id) const override;
  HeldSpan<Call> CallsIn(FunctionId id) const override;
  std::size_t CallCount() const override { return calls_.size(); }
  void EachByShownName(unsigned kinds, bool tagged, bool withReferences, const ShownVisit& visit) const override;
  void EachFunctionsReferences(unsigned kinds, bool tagged, const FunctionVisit& visit) const override;
  std::size_t ClassCount() const override { return classes_.size(); }
  Held<ClassInfo> ClassAt(std::int32_t id) const override;
  std::int64_t KeptDetails(FunctionId id) const override;
  std::int64_t KeptStructure(FileId file) const override;

  struct Connection;

 private:
  // A read connection for this thread's query, back to the others when it goes.
  class Lease;
  Lease Borrow() const;
  bool ReadWhole(SqlDatabase& db);

  std::string path_;
  std::string error_;
  mutable std::atomic<bool> failed_{false};
  mutable std::mutex idleLock_;
  mutable std::vector<std::unique_ptr<Connection>> idle_;
  std::vector<std::string> files_;
  std::vector<SourceStructure> facts_;
  std::vector<std::int64_t> keptStructure_;
  // A function as the reports read it, its name and declarations in blocks of all functions'.
  struct FunctionRow {
    std::uint32_t nameEnd = 0, declarationsEnd = 0;  // where its name and declarations end
    Place definition;
    std::uint32_t endLine = 0, firstLine = 0;
    FunctionMetrics metrics;
    FunctionKind kind = FunctionKind::Function;
    bool isStatic = false;
  };
  std::vector<FunctionRow> functions_;
  std::string functionNames_;
  std::vector<Place> declarations_;
  std::vector<std::int64_t> keptDetails_;
  std::vector<Call> calls_;  // by caller, so that a function's calls out are a run of them
  CallLists callsOut_, callsIn_;
  std::vector<ClassInfo> classes_;
};

}  // namespace talvo
