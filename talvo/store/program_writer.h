// The merged program model written into the program_* tables (program_tables.h), a row per
// element in the Program's own order and numbering, for the reports to be written from them.
#pragma once

#include "talvo/model/program.h"
#include "talvo/store/sqlite.h"

namespace talvo {

// Replaces the rows of the program_* tables with those of `program`, within the transaction
// open on `db`; their indexes are made after the rows. False (the error on `db`) on a failure.
bool WriteProgramTables(SqlDatabase& db, const Program& program);

}  // namespace talvo
