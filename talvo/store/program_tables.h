// The merged program model as tables of "<output>.db": everything a Program (program.h) holds,
// in the Program's own order and numbering, so that the reports can be written from the
// database a row at a time instead of from a Program in memory. Every id is the index the
// Program gives the same thing (FileId, FunctionId, IdentifierId, the index of a call, of a
// class, of a text); rows are written in id order and an id is the table's rowid. Each source's
// structure and each definition's details beyond what the columns hold are the parts of
// model_parts.h, read through the handles in the `kept` columns (0: none kept).
//
// These tables are the analyser's own: users query the views of schema.cpp, which stay stable.
#pragma once

namespace talvo {

inline constexpr const char* kProgramTablesSql = R"sql(
-- Program::files with Program::structure's counts (the parts in memory of a SourceStructure).
CREATE TABLE IF NOT EXISTS program_files(id INTEGER PRIMARY KEY, path TEXT NOT NULL, is_source INTEGER NOT NULL,
  lines INTEGER NOT NULL, code_lines INTEGER NOT NULL, comment_lines INTEGER NOT NULL,
  blank_lines INTEGER NOT NULL, kept INTEGER NOT NULL);
-- Program::Text: the identifiers' texts.
CREATE TABLE IF NOT EXISTS program_texts(id INTEGER PRIMARY KEY, text TEXT NOT NULL);
-- Program::functions: kind and access as the enums' numbers; file -1 and line 0: not defined.
-- The metrics and first_line are those of FunctionDetails; the rest of the details is kept.
CREATE TABLE IF NOT EXISTS program_functions(id INTEGER PRIMARY KEY, name TEXT NOT NULL, key TEXT NOT NULL,
  kind INTEGER NOT NULL, is_static INTEGER NOT NULL, file INTEGER NOT NULL, line INTEGER NOT NULL,
  end_line INTEGER NOT NULL, first_line INTEGER NOT NULL, lines INTEGER NOT NULL, code_lines INTEGER NOT NULL,
  comment_lines INTEGER NOT NULL, blank_lines INTEGER NOT NULL, path_complexity INTEGER NOT NULL,
  logic_operators INTEGER NOT NULL, nesting INTEGER NOT NULL, parameters INTEGER NOT NULL,
  statements INTEGER NOT NULL, kept INTEGER NOT NULL);
-- Function::declarations, each function's in their order (rowid order).
CREATE TABLE IF NOT EXISTS program_declarations(id INTEGER PRIMARY KEY, function INTEGER NOT NULL,
  file INTEGER NOT NULL, line INTEGER NOT NULL);
-- Program::calls. A function's calls out are the rows of its caller number in id order; its
-- calls in are the rows of its callee number in id order (program_calls_in).
CREATE TABLE IF NOT EXISTS program_calls(id INTEGER PRIMARY KEY, caller INTEGER NOT NULL, callee INTEGER NOT NULL,
  file INTEGER NOT NULL, line INTEGER NOT NULL, kind INTEGER NOT NULL);
-- Program::identifiers; name, type and owner are program_texts ids; function -1: none.
CREATE TABLE IF NOT EXISTS program_identifiers(id INTEGER PRIMARY KEY, name INTEGER NOT NULL, type INTEGER NOT NULL,
  owner INTEGER NOT NULL, file INTEGER NOT NULL, line INTEGER NOT NULL, function INTEGER NOT NULL,
  kind INTEGER NOT NULL);
-- Program::references, in their order (by identifier, so an identifier's are a run of ids).
CREATE TABLE IF NOT EXISTS program_references(id INTEGER PRIMARY KEY, identifier INTEGER NOT NULL,
  function INTEGER NOT NULL, file INTEGER NOT NULL, line INTEGER NOT NULL, access INTEGER NOT NULL);
-- Program::classes and their bases (base -1: not in the sources), each class's in their order.
CREATE TABLE IF NOT EXISTS program_classes(id INTEGER PRIMARY KEY, name TEXT NOT NULL, key TEXT NOT NULL,
  is_struct INTEGER NOT NULL, file INTEGER NOT NULL, line INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS program_bases(id INTEGER PRIMARY KEY, class INTEGER NOT NULL, name TEXT NOT NULL,
  base INTEGER NOT NULL, is_virtual INTEGER NOT NULL, access TEXT NOT NULL);
)sql";

// Made once the rows are in: the orders the reports read beyond the rowids.
inline constexpr const char* kProgramIndexesSql = R"sql(
CREATE INDEX IF NOT EXISTS program_calls_out ON program_calls(caller);
CREATE INDEX IF NOT EXISTS program_calls_in ON program_calls(callee);
CREATE INDEX IF NOT EXISTS program_declarations_of ON program_declarations(function);
CREATE INDEX IF NOT EXISTS program_references_of ON program_references(identifier);
CREATE INDEX IF NOT EXISTS program_bases_of ON program_bases(class);
)sql";

}  // namespace talvo
