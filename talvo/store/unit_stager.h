// The units' rows put down in staging tables as the units finish, instead of merged in memory:
// a database of the run's own (a private temporary file of SQLite's, in TMPDIR or /tmp, gone
// when the run ends however it ends), written on a thread of its own in one transaction, so
// that what is held in memory is a few units and SQLite's page cache whatever the number of
// units. The big parts (each source's structure, each definition's details) go to the keeper
// as units are added, their handles into the rows. MergeStagedUnits (staged_merge.h) makes the
// program's tables from them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "talvo/model/model_parts.h"
#include "talvo/model/unit_model.h"
#include "talvo/store/sqlite.h"
#include "talvo/work/work_queue.h"

namespace talvo {

// A unit on its way into the staging tables.
struct StagedUnit {
  std::string source;
  std::size_t defined = 0;  // functions (not macros) the source itself defines
  UnitModel model;
};

class UnitStager {
 public:
  using Prepared = StagedUnit;
  UnitStager() = default;
  ~UnitStager();
  UnitStager(const UnitStager&) = delete;
  UnitStager& operator=(const UnitStager&) = delete;

  // Makes the staging database and starts its writer; false (Error() set) when it cannot.
  bool Open();
  // The parts of model_parts.h go to `keeper` as units are added.
  void KeepPartsIn(PartsKeeper& keeper) { keeper_ = &keeper; }
  // From any thread. The unit's references in a file where a unit that ranks before it has
  // been prepared are left out: only the first unit's are kept (as ModelBuilder::Prepare).
  StagedUnit Prepare(UnitModel&& unit);
  // One unit at a time, in the order that ranks units merged alike (as ModelBuilder takes
  // them): the parts kept, the rows handed to the writer. The unit keeps its source and count.
  void AddFunctions(StagedUnit& unit);
  void AddStructure(StagedUnit&) {}
  void Add(StagedUnit&& unit) { AddFunctions(unit); }
  void Add(UnitModel&& unit) { Add(Prepare(std::move(unit))); }
  // Every row handed over is written and committed; false when one could not be. The
  // connection is then free for the merge.
  bool Finish();
  SqlDatabase& Database() { return db_; }
  const std::string& Error() const { return error_; }

 private:
  struct Job {
    std::int64_t unit = 0;
    std::int64_t keptStructure = 0;
    std::vector<std::int64_t> keptDetails;  // per function of the model
    UnitModel model;
  };
  struct Statements;
  // Paths by number on the writer's thread: one entry per file, whatever the number of units.
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>()(path); }
  };
  void Work();
  bool Write(Statements& statements, const Job& job);
  // The number of the file `path` in s_files, staged with the first row that names it.
  std::int64_t FileNumber(Statements& statements, std::string_view path);

  SqlDatabase db_;
  PartsKeeper* keeper_ = nullptr;
  // Per file, the best unit prepared so far with references in it: whether the file is not
  // its source, and its name. One entry per file, whatever the number of units.
  std::mutex firstLock_;
  std::unordered_map<std::string, std::pair<bool, std::string>> firstReferences_;
  std::int64_t units_ = 0;
  std::unordered_map<std::string, std::int64_t, PathHash, std::equal_to<>> files_;
  std::string_view lastFile_;  // a key of files_, and its number
  std::int64_t lastNumber_ = -1;
  bool fileFailed_ = false;
  WorkQueue<Job> jobs_{16};
  std::atomic<bool> failed_{false};
  std::string error_;
  std::thread thread_;
};

}  // namespace talvo
