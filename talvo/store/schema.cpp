/*
 * Holds the SQL that lays out the analyser's database, as two scripts for different moments. The
 * first builds an empty database: what each unit gave, the files of the last run, the merged model
 * in the model_* tables, and the views that users query over the model and the files. The second
 * adds tables the analyser keeps for itself between runs, and can be run again where they exist.
 * Neither script opens a transaction, so that is left to whoever runs it.
 */
#include "talvo/store/schema.h"

namespace talvo {

// These CREATE statements have no IF NOT EXISTS, so on a database that has the tables the script
// fails at the first one. The views name their columns one by one, so a column added to a table
// beneath stays hidden until a view names it. The calls view joins model_functions twice, so a
// call shows only if both its caller and its callee have a row there; a callee with is_defined 0
// gets an empty callee_file, whatever its file column holds.
const char* const kSchemaSql = R"sql(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);

-- What each translation unit gave, as the parse gave it (`model`, encoded), to be used again
-- while its source and headers are unchanged. `checksum` covers the unit's rows and model.
CREATE TABLE units(id INTEGER PRIMARY KEY, source TEXT NOT NULL UNIQUE, lines INTEGER NOT NULL,
  warnings TEXT NOT NULL, model BLOB NOT NULL, checksum TEXT NOT NULL);
-- Every file the unit read (its source first) with the hash it had; hash '' for a header the
-- unit looked for where it is now absent.
CREATE TABLE unit_files(unit INTEGER NOT NULL, path TEXT NOT NULL, hash TEXT NOT NULL);
CREATE INDEX unit_files_unit ON unit_files(unit);

-- Every file of the last run: the sources and the headers they read.
CREATE TABLE file_facts(path TEXT PRIMARY KEY, lines INTEGER NOT NULL, hash TEXT NOT NULL);

-- The merged program model of the last complete run, as the reports show it.
CREATE TABLE model_functions(id INTEGER PRIMARY KEY, name TEXT NOT NULL, key TEXT NOT NULL,
  kind TEXT NOT NULL, is_static INTEGER NOT NULL, file TEXT NOT NULL, line INTEGER NOT NULL,
  end_line INTEGER NOT NULL, is_defined INTEGER NOT NULL, lines INTEGER, code_lines INTEGER,
  comment_lines INTEGER, path_complexity INTEGER, logic_complexity INTEGER, parameters INTEGER);
CREATE INDEX model_functions_name ON model_functions(name);
CREATE TABLE model_declarations(function INTEGER NOT NULL, file TEXT NOT NULL, line INTEGER NOT NULL);
CREATE TABLE model_calls(caller INTEGER NOT NULL, callee INTEGER NOT NULL, file TEXT NOT NULL,
  line INTEGER NOT NULL, kind TEXT NOT NULL);
CREATE INDEX model_calls_caller ON model_calls(caller);
CREATE INDEX model_calls_callee ON model_calls(callee);
CREATE TABLE model_identifiers(name TEXT NOT NULL, kind TEXT NOT NULL, type TEXT NOT NULL,
  file TEXT NOT NULL, line INTEGER NOT NULL, function TEXT NOT NULL);
CREATE TABLE model_refs(name TEXT NOT NULL, file TEXT NOT NULL, line INTEGER NOT NULL,
  function TEXT NOT NULL, access TEXT NOT NULL);

CREATE VIEW functions AS
  SELECT name, file, line, end_line, is_defined, is_static,
         lines, code_lines, comment_lines,
         path_complexity, logic_complexity, parameters
  FROM model_functions;
CREATE VIEW calls AS
  SELECT r.name AS caller, r.file AS caller_file, e.name AS callee,
         CASE WHEN e.is_defined THEN e.file ELSE '' END AS callee_file, c.file, c.line, c.kind
  FROM model_calls c JOIN model_functions r ON r.id = c.caller JOIN model_functions e ON e.id = c.callee;
CREATE VIEW identifiers AS SELECT name, kind, type, file, line, function FROM model_identifiers;
CREATE VIEW refs AS SELECT name, file, line, function, access FROM model_refs;
CREATE VIEW files AS SELECT path, lines, hash FROM file_facts;
)sql";

// Each statement is conditional, so a second run changes nothing. It also means that a table
// already there keeps its columns: editing a definition here has no effect on a database that has
// the table. The four names dropped at the end go at every run, so they cannot be used again for
// new tables.
const char* const kAddedTablesSql = R"sql(
-- The rows of each model table in segments (a file's rows, or '' for the whole table): the
-- digest of their values and the range of row ids they hold (table_segments.h).
CREATE TABLE IF NOT EXISTS model_segments(tbl TEXT NOT NULL, segment TEXT NOT NULL, digest TEXT NOT NULL,
  first INTEGER NOT NULL, last INTEGER NOT NULL, PRIMARY KEY(tbl, segment));
-- What the file system said of each file of the last run when it was hashed (times in ns
-- since 1970), so that the next run takes the hash without reading a file that looks the same.
CREATE TABLE IF NOT EXISTS file_stamps(path TEXT PRIMARY KEY, size INTEGER NOT NULL, mtime INTEGER NOT NULL,
  ctime INTEGER NOT NULL, inode INTEGER NOT NULL, hashed_at INTEGER NOT NULL, lines INTEGER NOT NULL,
  hash TEXT NOT NULL, checksum TEXT NOT NULL);
-- The last run that finished (last_run.h): its key, summary and checksum by name, and as
-- "record" the rest in one value (unit_codec.h): its sources with their notices and the
-- warnings it told, every file its units read with its hash (as in unit_files), and each file
-- it wrote with the stamp it had once written. A run that does not keep it clears it first.
-- Earlier builds kept the rest in tables of its own, gone now.
CREATE TABLE IF NOT EXISTS last_run(name TEXT PRIMARY KEY, value TEXT NOT NULL);
DROP TABLE IF EXISTS last_run_sources;
DROP TABLE IF EXISTS last_run_warnings;
DROP TABLE IF EXISTS last_run_files;
DROP TABLE IF EXISTS last_run_outputs;
)sql";
}  // namespace talvo
