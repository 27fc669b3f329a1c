// The disk-based variant's store: the program model in an SQLite database "<output>.db".
// Each translation unit is saved as it finishes (WAL, one writer, batched transactions) with
// the hashes of the files it read, so that a later run uses it again while they are unchanged;
// at the end the merged model is written for users' own queries (the views of schema.cpp).
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "talvo/model/program.h"
#include "talvo/parse/parse_rules.h"
#include "talvo/parse/parse_unit.h"
#include "talvo/store/file_hashes.h"
#include "talvo/store/last_run.h"
#include "talvo/store/sqlite.h"

namespace talvo {

class ModelStore {
 public:
  // Opens the database. A file that is not this analyser's database, one of another schema
  // version, or one found damaged is moved aside to "<path>.bad" and a new one is made; then
  // `problem` says why. A database written under other parse rules keeps none of its units.
  // False (with `problem`) when no database can be written at all.
  bool Open(const std::string& path, const ParseRules& rules, std::string& problem);

  // The unit of `source` saved by an earlier run is used when the source and every header it
  // read are unchanged and no header it missed has appeared; it is taken in two steps, so that
  // the second may run on other threads. Read takes the rows of the unit off the connection
  // (false when there is none, or when Damaged(): a database that could not be read). Unpack
  // checks them against their checksum (Damaged when they do not match), compares the files
  // the unit read with the files now, and decodes the model; it may run on several threads at
  // once, beside Read.
  struct SavedRows {
    std::string source, warnings, model, checksum;
    std::uint32_t lines = 0;
    std::vector<std::pair<std::string, std::string>> files;  // path, hash
  };
  enum class Saved { Used, Changed, Damaged };
  bool Read(const std::string& source, SavedRows& rows);
  Saved Unpack(SavedRows& rows, ParsedUnit& unit);
  bool Damaged() const { return damaged_; }
  void SetDamaged() { damaged_ = true; }
  // Moves the damaged database aside and starts a new one (false when that fails).
  bool Rebuild(std::string& problem);

  // Saves a unit just parsed (replacing the one saved before); written in batches. `encoded`
  // is Encode(unit), which may be made on another thread beforehand.
  static std::string Encode(const ParsedUnit& unit);
  bool Save(const ParsedUnit& unit, const std::string& encoded);
  // Commits the units saved so far and copies what the journal holds into the database file,
  // so that the commit of the model (Finish) has less to copy. False when the commit fails.
  bool CommitUnits();
  // Writes the merged model and the files of the run, forgets units of sources no longer
  // analysed, and commits.
  bool Finish(const Program& program, const std::vector<std::string>& sources);
  // The same, with the model tables made from the program_* tables (model_from_tables.h)
  // instead of from a Program.
  bool FinishFromTables(const std::vector<std::string>& sources);
  // Writes the merged model into the program_* tables (program_writer.h) and commits, for the
  // reports to be read from them (table_reader.h). False when it cannot be written.
  bool WriteProgram(const Program& program);
  const std::string& Error() const { return db_.Error(); }
  // The connection, for what reads the database's tables beside the store (load_program.h)
  // while nothing else uses it.
  SqlDatabase& Database() { return db_; }

  // The record of the last run that finished, into `recalled`, when this run would write every
  // output the same again (last_run.h): the record reads back as written, its key is `key`
  // (with this store's parse rules), its sources are `sources` in that order, each with its
  // unit saved, every file those units read has the hash it had, every unit's rows match
  // their checksum (none is decoded), and every output has the stamp it had once written.
  // A file that had to be hashed again (touched, not changed) has its new stamp kept.
  // The files and the units are checked on up to `threads` threads.
  bool RecallLastRun(const std::string& key, const std::vector<std::string>& sources, unsigned threads,
                     LastRun& recalled);
  // Clears the record of the last run: done before anything else this run writes, so that
  // a run that does not finish leaves none.
  bool ForgetLastRun();
  // Keeps the record of this run once its tables are written (Finish); it is kept only when
  // every source of the run has its unit saved.
  bool RecordLastRun(LastRun& last, const std::vector<std::string>& sources);

 private:
  bool Create();
  // Opens the transaction of Finish and writes in it what the run read: forgets the units of
  // sources no longer analysed, and writes the files' facts and stamps. False (rolled back)
  // on an error.
  bool BeginFinish(const std::vector<std::string>& sources);
  // Commits the transaction of Finish and notes what RecordLastRun needs of the units saved.
  bool CommitFinish(const std::vector<std::string>& sources);
  bool Usable(std::string& why);
  void RememberStamps();
  bool Begin();
  bool Commit();
  void Abandon();  // rolls the open batch back
  bool SaveRows(const ParsedUnit& unit, const std::vector<std::pair<std::string, std::string>>& files,
                const std::string& warnings, const std::string& model, const std::string& checksum);
  void AbsentCandidates(const ParsedUnit& unit, std::vector<std::string>& paths) const;
  // Whether the units saved are those of `sources`; with `ids`, the ids of the units saved in order.
  bool EveryUnitSaved(const std::vector<std::string>& sources, std::vector<std::int64_t>* ids = nullptr);
  // Every file the saved units read, once each with its hash, by path.
  void FilesRead(std::vector<std::pair<std::string, std::string>>& files);
  // Whether every saved unit (`ids`, in order) reads back as it was written (its checksum),
  // without decoding it; read on up to `threads` connections at once.
  bool UnitsIntact(const std::vector<std::int64_t>& ids, unsigned threads);
  // The key of the record: the run's, and the parse rules with the compiler's version.
  std::string FullKey(const std::string& key) const;
  // Whether the file at `path` has `hash` now ('' : there is no such file).
  bool Unchanged(const std::string& path, const std::string& hash);
  bool WriteStamps(const std::vector<std::pair<std::string, FileFacts>>& stamps);

  SqlDatabase db_;
  std::string path_;
  std::string rulesText_;
  std::vector<std::string> includeDirs_;
  FileHashes hashes_;
  // What the units saved were once Finish committed: whether every source has its unit, and
  // the files they read (FilesRead).
  struct UnitsSaved {
    bool everyUnit = false;
    std::vector<std::pair<std::string, std::string>> files;
  };
  std::optional<UnitsSaved> saved_;
  bool inTransaction_ = false;
  bool damaged_ = false;
  int pending_ = 0;
  std::chrono::steady_clock::time_point batchStart_;
};

}  // namespace talvo
