/*
 * Merges the units staged in one database into the program_* tables of another, leaving the
 * sorting and joining to SQLite so that memory use stays bounded. MergeStagedUnits first runs
 * kMergeSql, which reads the s_ tables and builds m_ tables beside them: one chosen reading of
 * each thing, then the final numbers. It then attaches the target as out, makes the tables there
 * through InSchema and fills them with kProgramRowsSql, which turns keys and texts into those
 * numbers. The order is fixed, as later steps read the tables of earlier ones. Merge and writing
 * are separate transactions, and only the second touches the target.
 */
#include "talvo/store/staged_merge.h"

#include <string_view>

#include "talvo/store/program_tables.h"

namespace talvo {
namespace {

// The page cache of each database while the units are merged, also what SQLite's sorter holds
// before it spills to temporary files: what the merge holds in memory whatever the size (a
// larger cache gained nothing measurable on the benchmark's sources or ten times as many).
constexpr long kMergeCacheKilobytes = 16 * 1024;

// The statements of `sql` made for the tables of the attached database `schema`.
std::string InSchema(std::string sql, const std::string& schema) {
  // The schema goes on the name being created: "CREATE TABLE IF NOT EXISTS program_calls" becomes
  // "CREATE TABLE IF NOT EXISTS out.program_calls". Without it the tables would be made in the
  // staging database, the connection's main one. An index takes the schema on its own name only;
  // SQLite then looks for the table after ON in the same database.
  for (const std::string_view head : {"CREATE TABLE IF NOT EXISTS ", "CREATE INDEX IF NOT EXISTS "}) {
    // The head is matched as exact text, so a statement spaced otherwise or without IF NOT EXISTS
    // would be passed over. The search goes on behind the head just handled, so no statement gets
    // the prefix twice.
    for (std::size_t at = sql.find(head); at != std::string::npos; at = sql.find(head, at + head.size())) {
      sql.insert(at + head.size(), schema + ".");
    }
  }
  return sql;
}

// base_key(KEY): a function key made for one of several definitions, "KEY@FILE:LINE", also
// names the function by KEY alone (NULL for any other key), as the structure builder reads it.
void BaseKey(sqlite3_context* context, int, sqlite3_value** values) {
  const unsigned char* text = sqlite3_value_text(values[0]);
  if (text == nullptr) return sqlite3_result_null(context);
  const std::string_view key(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_value_bytes(values[0])));
  const std::size_t at = key.rfind('@');
  if (at == std::string_view::npos || key.find(':', at) == std::string_view::npos || key.starts_with("(null)@")) {
    return sqlite3_result_null(context);
  }
  // The position of the @ is also the length of what stands before it. SQLite is told to copy the
  // text, because the key's bytes belong to the argument and need not outlast the call.
  sqlite3_result_text(context, key.data(), static_cast<int>(at), SQLITE_TRANSIENT);
}

// The steps of the merge, in order; `m_` tables are the staging database's own. A reading
// that several units give of one thing is chosen as ModelBuilder chooses it: a function's name,
// kind and linkage from the first unit that named it; a definition's end and linkage from the
// first unit that gave it, its details from the unit that ranks first (its own source, then
// the first unit by name); an identifier or class from the unit whose reading comes first by
// file, line, own source, unit name; a file's references from the one unit that ranks first
// among those with references in it. Ties go to the row staged first.
//
// Two forms do most of it, both cheaper in SQLite than window functions: rows numbered from 0
// in an order are inserted in that order into a table whose rowid is their number (a row -1
// put in first and taken out after makes the first number 0); and the reading that ranks first
// of each thing is the first row of its run in a table of the readings in rank order.
constexpr const char* kMergeSql = R"sql(
-- Files are staged by number; their paths' order ranks them, the units by their sources.
CREATE TABLE m_paths(staged INTEGER PRIMARY KEY, rank INTEGER NOT NULL);
INSERT INTO m_paths SELECT id, ROW_NUMBER() OVER (ORDER BY path) FROM s_files;
CREATE TABLE m_units(seq INTEGER PRIMARY KEY, source INTEGER NOT NULL, source_rank INTEGER NOT NULL);
INSERT INTO m_units SELECT u.seq, u.source, p.rank FROM s_units u JOIN m_paths p ON p.staged = u.source;

CREATE INDEX s_functions_key ON s_functions(key, file, line);
CREATE TABLE m_keys AS SELECT key, name, kind, is_static, MIN(id) AS earliest, 0 AS definitions
  FROM s_functions GROUP BY key;
CREATE UNIQUE INDEX m_keys_key ON m_keys(key);

CREATE TABLE m_definition_ranks(seq INTEGER PRIMARY KEY, key, file, line, id);
INSERT INTO m_definition_ranks(key, file, line, id) SELECT f.key, f.file, f.line, f.id
  FROM s_functions f JOIN m_units u ON u.seq = f.unit WHERE f.defined
  ORDER BY f.key, f.file, f.line, f.file <> u.source, u.source_rank, f.id;
CREATE TABLE m_definitions AS SELECT b.key, b.file, b.line, e.end_line, e.is_static, b.first_line, b.lines, b.code_lines,
    b.comment_lines, b.blank_lines, b.path_complexity, b.logic_operators, b.nesting, b.parameters, b.statements, b.kept
  FROM m_definition_ranks r JOIN s_functions b ON b.id = r.id
    JOIN s_functions e ON e.id = (SELECT MIN(x.id) FROM s_functions x
                                  WHERE x.key = r.key AND x.file = r.file AND x.line = r.line AND x.defined)
  WHERE NOT EXISTS (SELECT 1 FROM m_definition_ranks p
                    WHERE p.seq = r.seq - 1 AND p.key = r.key AND p.file = r.file AND p.line = r.line);
CREATE INDEX m_definitions_key ON m_definitions(key);
CREATE TABLE m_definition_units AS SELECT DISTINCT key, file, line, unit FROM s_functions WHERE defined;
CREATE INDEX m_definition_units_of ON m_definition_units(key, file, line, unit);
UPDATE m_keys SET definitions = (SELECT COUNT(*) FROM m_definitions d WHERE d.key = m_keys.key);
DELETE FROM m_keys WHERE definitions = 0 AND NOT ?keep_external;

CREATE TABLE m_identifier_ranks(seq INTEGER PRIMARY KEY, key, id);
INSERT INTO m_identifier_ranks(key, id) SELECT i.key, i.id FROM s_identifiers i JOIN m_units u ON u.seq = i.unit
    JOIN m_paths p ON p.staged = i.file
  ORDER BY i.key, p.rank, i.line, i.file <> u.source, u.source_rank, i.id;
CREATE TABLE m_identifier_choice AS SELECT i.* FROM m_identifier_ranks r JOIN s_identifiers i ON i.id = r.id
  WHERE NOT EXISTS (SELECT 1 FROM m_identifier_ranks p WHERE p.seq = r.seq - 1 AND p.key = r.key);
CREATE TABLE m_class_ranks(seq INTEGER PRIMARY KEY, key, id);
INSERT INTO m_class_ranks(key, id) SELECT c.key, c.id FROM s_classes c JOIN m_units u ON u.seq = c.unit
    JOIN m_paths p ON p.staged = c.file
  ORDER BY c.key, p.rank, c.line, c.file <> u.source, u.source_rank, c.id;
CREATE TABLE m_class_choice AS SELECT c.* FROM m_class_ranks r JOIN s_classes c ON c.id = r.id
  WHERE NOT EXISTS (SELECT 1 FROM m_class_ranks p WHERE p.seq = r.seq - 1 AND p.key = r.key);

-- Each file's references from the unit that ranks first among those with references in it.
CREATE TABLE m_reference_ranks(seq INTEGER PRIMARY KEY, file, unit);
INSERT INTO m_reference_ranks(file, unit) SELECT r.file, r.unit FROM (SELECT DISTINCT file, unit FROM s_references) r
    JOIN m_units u ON u.seq = r.unit
  ORDER BY r.file, r.file <> u.source, u.source_rank;
CREATE TABLE m_reference_units AS SELECT file, unit FROM m_reference_ranks r
  WHERE NOT EXISTS (SELECT 1 FROM m_reference_ranks p WHERE p.seq = r.seq - 1 AND p.file = r.file);

CREATE TABLE m_files(id INTEGER PRIMARY KEY, staged INTEGER NOT NULL UNIQUE, path TEXT NOT NULL);
INSERT INTO m_files VALUES(-1, -1, '');
INSERT INTO m_files(staged, path) SELECT p.staged, s.path FROM m_paths p JOIN s_files s ON s.id = p.staged
  WHERE p.staged IN (
    SELECT file FROM m_definitions
    UNION ALL SELECT d.file FROM s_declarations d JOIN m_keys k ON k.key = d.key
    UNION ALL SELECT file FROM s_calls
    UNION ALL SELECT source FROM s_units
    UNION ALL SELECT file FROM m_identifier_choice
    UNION ALL SELECT file FROM m_reference_units
    UNION ALL SELECT file FROM m_class_choice)
  ORDER BY p.rank;
DELETE FROM m_files WHERE id = -1;

-- One function per definition, or one for a function never defined; a key with several
-- definitions names each "KEY@FILE:LINE".
CREATE TABLE m_declarations AS SELECT DISTINCT d.key, f.id AS file, d.line FROM s_declarations d
  JOIN m_keys k ON k.key = d.key JOIN m_files f ON f.staged = d.file;
CREATE INDEX m_declarations_of ON m_declarations(key, file, line);
CREATE TABLE m_functions(id INTEGER PRIMARY KEY, key, own_key, name, kind, is_static, staged_file, file, line, end_line,
  first_line, lines, code_lines, comment_lines, blank_lines, path_complexity, logic_operators, nesting, parameters,
  statements, kept, several);
INSERT INTO m_functions(id) VALUES(-1);
INSERT INTO m_functions(key, own_key, name, kind, is_static, staged_file, file, line, end_line, first_line, lines, code_lines,
    comment_lines, blank_lines, path_complexity, logic_operators, nesting, parameters, statements, kept, several)
  SELECT key, own_key, name, kind, is_static, staged_file, file, line, end_line, first_line, lines, code_lines, comment_lines,
      blank_lines, path_complexity, logic_operators, nesting, parameters, statements, kept, several
  FROM (SELECT k.key, CASE WHEN k.definitions > 1 THEN k.key || '@' || f.path || ':' || d.line ELSE k.key END AS own_key,
          k.name, k.kind, COALESCE(d.is_static, k.is_static) AS is_static, d.file AS staged_file,
          COALESCE(f.id, -1) AS file, COALESCE(d.line, 0) AS line, COALESCE(d.end_line, 0) AS end_line,
          COALESCE(d.first_line, 0) AS first_line, COALESCE(d.lines, 0) AS lines, COALESCE(d.code_lines, 0) AS code_lines,
          COALESCE(d.comment_lines, 0) AS comment_lines, COALESCE(d.blank_lines, 0) AS blank_lines,
          COALESCE(d.path_complexity, 1) AS path_complexity, COALESCE(d.logic_operators, 0) AS logic_operators,
          COALESCE(d.nesting, 0) AS nesting, COALESCE(d.parameters, 0) AS parameters,
          COALESCE(d.statements, 0) AS statements, COALESCE(d.kept, 0) AS kept, k.definitions > 1 AS several,
          CASE WHEN d.key IS NULL
            THEN COALESCE((SELECT file FROM m_declarations x WHERE x.key = k.key ORDER BY file, line LIMIT 1), -1)
            ELSE f.id END AS place_file,
          CASE WHEN d.key IS NULL
            THEN COALESCE((SELECT line FROM m_declarations x WHERE x.key = k.key ORDER BY file, line LIMIT 1), 0)
            ELSE d.line END AS place_line
        FROM m_keys k LEFT JOIN m_definitions d ON d.key = k.key LEFT JOIN m_files f ON f.staged = d.file)
  ORDER BY name, place_file, place_line, own_key;
DELETE FROM m_functions WHERE id = -1;
CREATE INDEX m_functions_key ON m_functions(key, several);

-- The function a call's key names as seen from its unit: the only one, else the definition
-- its own unit has, else the first by file and line. Only the keys of several functions
-- depend on the unit; they are few, and so are the units' calls with them.
CREATE TABLE m_single(key TEXT PRIMARY KEY, id INTEGER NOT NULL);
INSERT INTO m_single SELECT key, id FROM m_functions WHERE NOT several;
CREATE TABLE m_call_ends AS SELECT DISTINCT unit, key FROM (
    SELECT unit, caller AS key FROM s_calls UNION ALL SELECT unit, callee FROM s_calls)
  WHERE key IN (SELECT key FROM m_functions WHERE several);
CREATE TABLE m_resolution_ranks(seq INTEGER PRIMARY KEY, unit, key, id);
INSERT INTO m_resolution_ranks(unit, key, id) SELECT e.unit, e.key, g.id
  FROM m_call_ends e JOIN m_functions g ON g.key = e.key AND g.several
    LEFT JOIN m_definition_units u ON u.key = g.key AND u.file = g.staged_file AND u.line = g.line AND u.unit = e.unit
  ORDER BY e.unit, e.key, u.unit IS NULL, g.file, g.line;
CREATE TABLE m_resolved(unit INTEGER NOT NULL, key TEXT NOT NULL, id INTEGER NOT NULL, PRIMARY KEY(unit, key));
INSERT INTO m_resolved SELECT r.unit, r.key, r.id FROM m_resolution_ranks r
  WHERE NOT EXISTS (SELECT 1 FROM m_resolution_ranks p WHERE p.seq = r.seq - 1 AND p.unit = r.unit AND p.key = r.key);
CREATE TABLE m_calls(id INTEGER PRIMARY KEY, caller, callee, file, line, kind);
INSERT INTO m_calls(id) VALUES(-1);
INSERT INTO m_calls(caller, callee, file, line, kind) SELECT DISTINCT caller, callee, file, line, kind FROM (
    SELECT COALESCE(a.id, (SELECT id FROM m_resolved WHERE unit = c.unit AND key = c.caller)) AS caller,
        COALESCE(b.id, (SELECT id FROM m_resolved WHERE unit = c.unit AND key = c.callee)) AS callee,
        f.id AS file, c.line, c.kind
      FROM s_calls c LEFT JOIN m_single a ON a.key = c.caller LEFT JOIN m_single b ON b.key = c.callee
        JOIN m_files f ON f.staged = c.file)
  WHERE caller IS NOT NULL AND callee IS NOT NULL
  ORDER BY 1, 2, 3, 4, 5;
DELETE FROM m_calls WHERE id = -1;

-- The function a key names at a place (an identifier's definition, a reference): of the
-- functions of that key, the first whose definition holds the place, else the first.
CREATE TABLE m_function_keys(key TEXT NOT NULL, id INTEGER NOT NULL);
INSERT INTO m_function_keys SELECT own_key, id FROM m_functions
  UNION ALL SELECT base_key(own_key), id FROM m_functions WHERE several AND base_key(own_key) IS NOT NULL;
CREATE INDEX m_function_keys_of ON m_function_keys(key, id);
CREATE TABLE m_key_functions(key TEXT PRIMARY KEY, id INTEGER NOT NULL, alone INTEGER NOT NULL);
INSERT INTO m_key_functions SELECT key, MIN(id), COUNT(*) = 1 FROM m_function_keys GROUP BY key;

CREATE TABLE m_identifiers(id INTEGER PRIMARY KEY, key, name, type, owner, file, line, function, kind);
INSERT INTO m_identifiers(id) VALUES(-1);
INSERT INTO m_identifiers(key, name, type, owner, file, line, function, kind)
  SELECT i.key, i.name, i.type, i.owner, f.id, i.line, i.function, i.kind
  FROM m_identifier_choice i JOIN m_files f ON f.staged = i.file ORDER BY i.name, i.owner, f.id, i.line, i.key;
DELETE FROM m_identifiers WHERE id = -1;
CREATE UNIQUE INDEX m_identifiers_key ON m_identifiers(key);
-- The identifiers' texts numbered in the order they first come: name, type, owner of each.
CREATE TABLE m_texts(id INTEGER PRIMARY KEY, text TEXT UNIQUE);
INSERT INTO m_texts VALUES(-1, NULL);
INSERT INTO m_texts(text) SELECT text FROM (
    SELECT name AS text, id * 3 AS at FROM m_identifiers UNION ALL SELECT type, id * 3 + 1 FROM m_identifiers
    UNION ALL SELECT owner, id * 3 + 2 FROM m_identifiers)
  GROUP BY text ORDER BY MIN(at);
DELETE FROM m_texts WHERE id = -1;

CREATE TABLE m_classes(id INTEGER PRIMARY KEY, staged, key TEXT UNIQUE, name, is_struct, file, line);
INSERT INTO m_classes(id) VALUES(-1);
INSERT INTO m_classes(staged, key, name, is_struct, file, line) SELECT c.id, c.key, c.name, c.is_struct, f.id, c.line
  FROM m_class_choice c JOIN m_files f ON f.staged = c.file ORDER BY c.name, f.id, c.line, c.key;
DELETE FROM m_classes WHERE id = -1;
)sql";

// What m_function_keys gives for key K at file F, line L.
#define TALVO_FUNCTION_AT(K, F, L)                                                                              \
  "COALESCE((SELECT CASE WHEN alone THEN id ELSE COALESCE((SELECT MIN(k.id) FROM m_function_keys k"            \
  " JOIN m_functions g ON g.id = k.id WHERE k.key = " K " AND g.file = " F " AND g.line <= " L " AND " L         \
  " <= g.end_line), id) END FROM m_key_functions WHERE key = " K "), -1)"

// Empties the target tables, whose old ids would collide with the new ones, and fills them from
// the m_ tables. Files join s_units on the left, so a file that is no unit's source gets is_source
// 0 and zero counts. Identifiers swap their three texts for m_texts ids. Declarations, references
// and bases have no number yet: with the temporary row -1 in place SQLite numbers them 0, 1, 2 in
// the sorted order. TALVO_FUNCTION_AT turns a function key and a place into an id, or -1 if no
// function has that key.
constexpr const char* kProgramRowsSql =
    "DELETE FROM out.program_files; DELETE FROM out.program_texts; DELETE FROM out.program_functions;"
    "DELETE FROM out.program_declarations; DELETE FROM out.program_calls; DELETE FROM out.program_identifiers;"
    "DELETE FROM out.program_references; DELETE FROM out.program_classes; DELETE FROM out.program_bases;"
    "INSERT INTO out.program_files SELECT f.id, f.path, u.seq IS NOT NULL, COALESCE(u.lines, 0),"
    "  COALESCE(u.code_lines, 0), COALESCE(u.comment_lines, 0), COALESCE(u.blank_lines, 0), COALESCE(u.kept, 0)"
    "  FROM m_files f LEFT JOIN s_units u ON u.source = f.staged ORDER BY f.id;"
    "INSERT INTO out.program_texts SELECT id, text FROM m_texts ORDER BY id;"
    "INSERT INTO out.program_functions SELECT id, name, own_key, kind, is_static, file, line, end_line, first_line,"
    "  lines, code_lines, comment_lines, blank_lines, path_complexity, logic_operators, nesting, parameters,"
    "  statements, kept FROM m_functions ORDER BY id;"
    "INSERT INTO out.program_declarations VALUES(-1, 0, 0, 0);"
    "INSERT INTO out.program_declarations(function, file, line) SELECT g.id, d.file, d.line"
    "  FROM m_functions g JOIN m_declarations d ON d.key = g.key ORDER BY g.id, d.file, d.line;"
    "DELETE FROM out.program_declarations WHERE id = -1;"
    "INSERT INTO out.program_calls SELECT id, caller, callee, file, line, kind FROM m_calls ORDER BY id;"
    "INSERT INTO out.program_identifiers SELECT i.id, n.id, t.id, o.id, i.file, i.line, "
    TALVO_FUNCTION_AT("i.function", "i.file", "i.line") ", i.kind"
    "  FROM m_identifiers i JOIN m_texts n ON n.text = i.name JOIN m_texts t ON t.text = i.type"
    "  JOIN m_texts o ON o.text = i.owner ORDER BY i.id;"
    "INSERT INTO out.program_references VALUES(-1, 0, 0, 0, 0, 0);"
    "INSERT INTO out.program_references(identifier, function, file, line, access) SELECT DISTINCT i.id, "
    TALVO_FUNCTION_AT("r.function", "f.id", "r.line") ", f.id, r.line, r.access"
    "  FROM m_reference_units w JOIN s_references r ON r.file = w.file AND r.unit = w.unit"
    "  JOIN m_identifiers i ON i.key = r.identifier JOIN m_files f ON f.staged = r.file ORDER BY 1, 2, 3, 4, 5;"
    "DELETE FROM out.program_references WHERE id = -1;"
    "INSERT INTO out.program_classes SELECT id, name, key, is_struct, file, line FROM m_classes ORDER BY id;"
    "INSERT INTO out.program_bases VALUES(-1, 0, '', 0, 0, '');"
    "INSERT INTO out.program_bases(class, name, base, is_virtual, access) SELECT c.id, b.name,"
    "  COALESCE((SELECT x.id FROM m_classes x WHERE x.key = b.key), -1), b.is_virtual, b.access"
    "  FROM m_classes c JOIN s_bases b ON b.class = c.staged ORDER BY c.id, b.seq;"
    "DELETE FROM out.program_bases WHERE id = -1;";
#undef TALVO_FUNCTION_AT

}  // namespace

// Expects the s_ tables of staging to be filled; database is the path of the target. It works once
// per staging database, since the m_ tables are created without IF NOT EXISTS and a second call
// fails at the first of them. It stops at the first step that fails, with the error kept on
// staging.
bool MergeStagedUnits(SqlDatabase& staging, const std::string& database, bool keepExternal) {
  // kMergeSql calls base_key when it fills m_function_keys, so the function must be known to this
  // connection before the script runs. It may be declared deterministic because BaseKey looks at
  // nothing but its argument.
  if (sqlite3_create_function_v2(staging.Handle(), "base_key", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &BaseKey,
                                 nullptr, nullptr, nullptr) != SQLITE_OK) {
    staging.Fail("base_key");
    return false;
  }
  std::string merge = kMergeSql;
  const std::string flag = "?keep_external";
  // Execute binds no parameters, so the flag goes into the text as 1 or 0. The marker must stay in
  // kMergeSql exactly once: only the first is replaced, and replace throws when find gives npos.
  // With 1 no key is deleted. With 0 the keys without a definition leave m_keys; their
  // declarations then drop out of the joins, and calls to or from them resolve to NULL and are
  // filtered out.
  merge.replace(merge.find(flag), flag.size(), keepExternal ? "1" : "0");
  // A negative cache_size counts KiB instead of pages, so this reads cache_size=-16384, or 16 MiB.
  // The setting belongs to a single database of the connection, which is why it is given again for
  // out.
  const std::string cache = "cache_size=-" + std::to_string(kMergeCacheKilobytes);
  // The script relies on consecutive numbers. Readings enter a ranks table in order, and a row is
  // the first of its key when the row numbered one lower has another key: keys f, f, g at 1, 2, 3
  // leave rows 1 and 3. m_texts ranks by position: identifier 0 has its name, type and owner at 0,
  // 1 and 2, identifier 1 at 3, 4 and 5, so a type that both share takes its place from position
  // 1.
  if (!staging.Execute("PRAGMA " + cache + "; BEGIN") ||
      !staging.Execute(merge) || !staging.Execute("COMMIT")) {
    return false;
  }
  // The merge is committed by now: SQLite does not nest transactions, so the BEGIN below would
  // fail inside an open one. The path is bound as a parameter, so quotes in it need no escaping.
  SqlStatement attach(staging, "ATTACH DATABASE ? AS out");
  if (!attach.Bind(1, database).Run()) return false;
  // BEGIN IMMEDIATE takes the write lock before any row is deleted, so a competing writer is met
  // here and not half-way through. Within the one transaction other connections see either the old
  // rows or the new. Most inserts go by position, so the SELECT lists of kProgramRowsSql must
  // follow the column order of kProgramTablesSql. A source may belong to one staged unit only, as
  // two would give its file two rows with the same id.
  const bool written = staging.Execute("PRAGMA out." + cache + "; BEGIN IMMEDIATE") &&
                       staging.Execute(InSchema(kProgramTablesSql, "out")) && staging.Execute(kProgramRowsSql) &&
                       staging.Execute(InSchema(kProgramIndexesSql, "out")) && staging.Execute("COMMIT");
  // Puts the target's old rows back. If BEGIN itself failed there is no transaction and this fails
  // too, without effect: Execute keeps the first error and the result is not looked at.
  if (!written) staging.Execute("ROLLBACK");
  // Comes after COMMIT or ROLLBACK, because SQLite will not detach a database that is still in a
  // transaction. Its result is left out of the return value, as the rows are already committed or
  // undone.
  staging.Execute("DETACH DATABASE out");
  return written;
}

}  // namespace talvo
