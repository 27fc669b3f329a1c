// The model tables under the database's views (model_functions, model_declarations,
// model_calls, model_identifiers, model_refs of schema.cpp) made by SQL from the program_*
// tables (program_tables.h), with the rows and values ModelStore::Finish writes from a Program
// in memory, so that a run that merged its units in SQL needs no Program for them.
#pragma once

#include "talvo/store/sqlite.h"

namespace talvo {

// Writes the tables anew, whole, within the open transaction, and forgets their segments
// (table_segments.h), so that a later run writing them from a Program rewrites them whole
// rather than trust a segment's digest over rows that are no longer those it was taken of.
// False on an error.
bool WriteModelFromProgramTables(SqlDatabase& db);

}  // namespace talvo
