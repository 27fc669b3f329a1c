// The merge of the staged units (unit_stager.h) in SQL into the program's tables of
// "<output>.db" (program_tables.h): the same ids, order and choices as ModelBuilder::Finish
// makes in memory, whatever order the units came in. The work is done by SQLite's grouping,
// window functions and sorter, in the bounds of its page cache, spilling to temporary files.
#pragma once

#include <string>

#include "talvo/store/sqlite.h"

namespace talvo {

// `staging` is the stager's connection, once it has finished. Without `keepExternal` the
// functions no source defines are left out, and so are the calls of them. False (the
// connection's Error() set) when the tables could not be written.
bool MergeStagedUnits(SqlDatabase& staging, const std::string& database, bool keepExternal);

}  // namespace talvo
