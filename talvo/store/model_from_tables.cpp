/*
 * Builds one SQL script that empties the five model tables and fills them again from the program_*
 * tables, turning numbers into the paths, names and words the views show. The helpers return
 * pieces of SQL text, not values, and the pieces rely on the table aliases of the statement they
 * are put into. Nothing reaches the database until the script is executed at the end, and the
 * caller holds the transaction and rolls it back on failure.
 */
#include "talvo/store/model_from_tables.h"

#include <initializer_list>
#include <string>

#include "talvo/store/view_names.h"

namespace talvo {
namespace {

// "CASE column WHEN 0 THEN 'name of 0' ... END" over the values of an enum, named by `name`.
template <class Enum, class Name>
std::string Words(const std::string& column, std::initializer_list<Enum> values, Name name) {
  // There is no ELSE, so a value missing from the list comes out as NULL: a new enumerator has to
  // be added to the lists below. Names are quoted as they are and must not contain a single quote.
  std::string sql = "CASE " + column;
  for (const Enum v : values) sql += " WHEN " + std::to_string(static_cast<int>(v)) + " THEN '" + name(v) + "'";
  return sql + " END";
}

// A file's path by its number ('' for none, as Program::FileName gives it).
std::string PathOf(const std::string& file) {
  // `file` is an SQL expression such as "f.file", which ties the lookup to the outer row. Without
  // a matching row the subquery is NULL, which coalesce turns into ''.
  return "coalesce((SELECT path FROM program_files WHERE id = " + file + "), '')";
}

// An identifier's name as the views show it: a member with its struct's tag, "tag.member"
// (n: its name's text, o: its owner's).
std::string ShownName(const std::string& kind) {
  // A member "x" whose owner's text is "point" becomes "point.x", while one with an empty owner
  // stays "x". IdentifierName in model_store.cpp follows the same rule, and the two must agree.
  return "CASE WHEN " + kind + " = " + std::to_string(static_cast<int>(IdentifierKind::Member)) +
         " AND o.text <> '' THEN o.text || '.' || n.text ELSE n.text END";
}

// Each table filled below must be listed, or its new rows would be added to the old ones.
constexpr const char* kTables[] = {"model_functions", "model_declarations", "model_calls", "model_identifiers",
                                   "model_refs"};

}  // namespace

bool WriteModelFromProgramTables(SqlDatabase& db) {
  std::string sql;
  for (const char* table : kTables) {
    sql += std::string("DELETE FROM ") + table + "; DELETE FROM model_segments WHERE tbl = '" + table + "';";
  }
  // A function not defined is placed at its first declaration, if any; its metrics are NULL,
  // as are those of macros and "(null)".
  const std::string defined = "f.file <> " + std::to_string(kNoFile);
  // Left open on purpose: each use adds a column and " END". With no ELSE, the metric is NULL
  // where the condition fails.
  const std::string measured = "CASE WHEN " + defined + " AND f.kind = " +
                               std::to_string(static_cast<int>(FunctionKind::Function)) + " THEN ";
  // The lowest id is the declaration Finish takes as declarations[0].
  const std::string firstDeclaration = "(SELECT %s FROM program_declarations d WHERE d.function = f.id ORDER BY d.id LIMIT 1)";
  auto declared = [&](const std::string& column) {
    // Works on a copy, as the template is used for both the path and the line.
    std::string s = firstDeclaration;
    return s.replace(s.find("%s"), 2, column);
  };
  // The ids are carried over because model_declarations and model_calls refer to functions by
  // them. Logic complexity is the sum of two columns: 5 paths and 2 operators give 7.
  sql += "INSERT INTO model_functions(id, name, key, kind, is_static, file, line, end_line, is_defined, lines, "
         "code_lines, comment_lines, path_complexity, logic_complexity, parameters) "
         "SELECT f.id, f.name, f.key, " +
         Words("f.kind", {FunctionKind::Function, FunctionKind::Macro, FunctionKind::Null}, FunctionKindName) +
         ", f.is_static, CASE WHEN " + defined + " THEN " + PathOf("f.file") + " ELSE coalesce(" +
         declared(PathOf("d.file")) + ", '') END, CASE WHEN " + defined + " THEN f.line ELSE coalesce(" +
         declared("d.line") + ", 0) END, CASE WHEN " + defined + " THEN f.end_line ELSE 0 END, " + defined + ", " +
         measured + "f.lines END, " + measured + "f.code_lines END, " + measured + "f.comment_lines END, " + measured +
         "f.path_complexity END, " + measured + "f.path_complexity + f.logic_operators END, " + measured +
         "f.parameters END FROM program_functions f ORDER BY f.id;";
  sql += "INSERT INTO model_declarations(function, file, line) SELECT d.function, " + PathOf("d.file") +
         ", d.line FROM program_declarations d ORDER BY d.id;";
  sql += "INSERT INTO model_calls(caller, callee, file, line, kind) SELECT c.caller, c.callee, " + PathOf("c.file") +
         ", c.line, " + Words("c.kind", {CallKind::Direct, CallKind::Indirect}, CallKindName) +
         " FROM program_calls c ORDER BY c.id;";
  const std::string kinds =
      Words("i.kind",
            {IdentifierKind::Global, IdentifierKind::Static, IdentifierKind::Local, IdentifierKind::Parameter,
             IdentifierKind::Member, IdentifierKind::Typedef, IdentifierKind::Constant, IdentifierKind::Enumerator},
            IdentifierKindName);
  // SQLite does not reorder the tables of a CROSS JOIN, so the identifiers stay the outer loop and
  // their texts are looked up by id. The joins still drop an identifier whose text is missing,
  // whereas a missing function only gives ''.
  sql += "INSERT INTO model_identifiers(name, kind, type, file, line, function) SELECT " + ShownName("i.kind") + ", " +
         kinds + ", t.text, " + PathOf("i.file") +
         ", i.line, coalesce((SELECT name FROM program_functions WHERE id = i.function), '') "
         "FROM program_identifiers i CROSS JOIN program_texts n ON n.id = i.name CROSS JOIN program_texts t ON t.id = i.type "
         "CROSS JOIN program_texts o ON o.id = i.owner ORDER BY i.id;";
  // A reference stores only its identifier's number, so name, kind and owner come through that
  // row; the references stay the outer loop here too.
  sql += "INSERT INTO model_refs(name, file, line, function, access) SELECT " + ShownName("i.kind") + ", " +
         PathOf("r.file") + ", r.line, coalesce((SELECT name FROM program_functions WHERE id = r.function), ''), " +
         Words("r.access", {Access::Read, Access::Write, Access::ReadWrite, Access::Address}, AccessName) +
         " FROM program_references r CROSS JOIN program_identifiers i ON i.id = r.identifier "
         "CROSS JOIN program_texts n ON n.id = i.name CROSS JOIN program_texts o ON o.id = i.owner ORDER BY r.id;";
  return db.Execute(sql);
}

}  // namespace talvo
