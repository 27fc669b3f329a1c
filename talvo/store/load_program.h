// The program's tables of "<output>.db" (program_tables.h) read into a Program, as the
// merge in memory makes it; the `kept` handles go to keptDetails and keptStructure, for the
// keeper that holds the parts of this run.
#pragma once

#include "talvo/model/program.h"
#include "talvo/store/sqlite.h"

namespace talvo {

// False (the connection's Error() set) when the tables cannot be read whole.
bool LoadProgram(SqlDatabase& db, Program& program);

}  // namespace talvo
