// What the last run that finished wrote and what it was made of, kept in the database, so that
// a run that would write every output the same again can leave them all as they are: the same
// switches, program and date (the run's key), the same sources, every file their units read
// unchanged, and every output still as that run left it. What the run told its user is kept
// too, so that such a run tells the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "talvo/cli/run_settings.h"
#include "talvo/store/file_hashes.h"
#include "talvo/store/sqlite.h"

namespace talvo {

struct LastRun {
  struct Source {
    std::string name;    // as found
    std::string source;  // as the units name it (CleanPath)
    std::string notice;  // its notice, without "(unchanged)"
    std::vector<std::string> warnings;
  };
  std::string key;
  std::vector<Source> sources;            // in the order of the run's sources
  std::vector<std::string> lateWarnings;  // told after the sources, in the order told
  std::int64_t defined = 0, calls = 0;    // for the summary
  std::string written, reformatted;       // the summary's lists of what was written
  std::vector<std::pair<std::string, FileStamp>> outputs;
  // Every file the units read, with its hash ('' for a header looked for in vain), by path.
  std::vector<std::pair<std::string, std::string>> files;
  std::string checksum;  // as read back
};

// The key of a run: everything besides the sources and the parse rules (which the store adds)
// that can change what it writes: the arguments, the response files' texts, the folder it
// runs in, the program itself (its file's stamp) and the date of the reports. Empty when the
// program's file cannot be asked.
std::string RunKey(int argc, const char* const* argv, const RunSettings& settings, const std::string& date);

// The record is kept in the database's table last_run (schema.cpp). Read is false when there is no
// complete record; Write keeps LastRunChecksum(last) with it, which covers every part.
bool ReadLastRun(SqlDatabase& db, LastRun& last);
bool WriteLastRun(SqlDatabase& db, const LastRun& last);
bool ForgetLastRun(SqlDatabase& db);
std::string LastRunChecksum(const LastRun& last);

}  // namespace talvo
