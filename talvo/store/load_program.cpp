/*
 * Rebuilds a Program from the program_* tables, where a row's id is its index in the matching
 * vector and other tables refer to it by that number. The tables are read in order of dependence:
 * files first, then texts, functions, declarations, calls, identifiers, references, classes and
 * bases, so that a number can be checked against the count of what it points to. One `ok` runs
 * through the steps, and after a failure no later table is read. A Program from a failed load is
 * left partly filled and may hold the row that failed, so it must not be used.
 */
#include "talvo/store/load_program.h"

#include <algorithm>

namespace talvo {
namespace {

std::uint32_t Unsigned(const SqlStatement& row, int column) { return static_cast<std::uint32_t>(row.Number(column)); }
std::int32_t Signed(const SqlStatement& row, int column) { return static_cast<std::int32_t>(row.Number(column)); }

// Reads the rows of `sql` in id order (column 0), each with `take`; false when an id is not
// the next index or `take` finds a row that does not fit.
template <class Take>
bool ReadRows(SqlDatabase& db, const char* sql, Take take) {
  // Ids must run 0, 1, 2 and so on, since `take` appends and the position becomes the index. With
  // ids 0, 1, 3 the third row is compared with 2 and fails. After a failure `ok` stops `take` from
  // being called again, while the loop still steps through the remaining rows.
  SqlStatement rows(db, sql);
  std::int64_t next = 0;
  bool ok = rows.Ok();
  while (rows.Step()) {
    ok = ok && rows.Number(0) == next++ && take(rows);
  }
  // Step gives false at the end of the rows and on an error alike; the error text tells a whole
  // table from one cut short.
  return ok && db.Error().empty();
}

// kNoFile passes, as a place may have no file; other numbers must index program.files, which
// therefore has to be filled first.
bool IsFile(const Program& program, std::int64_t file) {
  return file == kNoFile || (file >= 0 && static_cast<std::size_t>(file) < program.files.size());
}

}  // namespace

bool LoadProgram(SqlDatabase& db, Program& program) {
  // Rows are appended, so anything left from before would shift the indexes away from the ids.
  program = Program{};
  bool kept = false;
  bool ok = ReadRows(db, "SELECT id, path, is_source, lines, code_lines, comment_lines, blank_lines, kept "
                         "FROM program_files ORDER BY id",
                     [&](const SqlStatement& row) {
                       program.files.push_back(row.Text(1));
                       SourceStructure& s = program.structure.emplace_back();
                       s.isSource = row.Number(2) != 0;
                       s.lines = {Unsigned(row, 3), Unsigned(row, 4), Unsigned(row, 5), Unsigned(row, 6)};
                       program.keptStructure.push_back(row.Number(7));
                       // One handle above zero in any row is enough to keep the whole vector,
                       // which then stays parallel to program.files.
                       kept = kept || row.Number(7) > 0;
                       return true;
                     });
  // Without parts kept, the program holds none of their handles (as the merge in memory).
  if (!kept) program.keptStructure.clear();
  // The texts are laid end to end, and after each one the new total length is pushed, which is
  // where the next begins. "ab" and "c" give the bytes "abc" and push 2, then 3, so the second
  // text lies from 2 to 3.
  ok = ok && ReadRows(db, "SELECT id, text FROM program_texts ORDER BY id", [&](const SqlStatement& row) {
         program.textBytes += row.TextView(1);
         program.textStarts.push_back(program.textBytes.size());
         return true;
       });
  // textStarts has one entry more than there are texts, the end of the last.
  const std::size_t texts = program.textStarts.size() - 1;
  ok = ok && ReadRows(db,
                      "SELECT id, name, key, kind, is_static, file, line, end_line, first_line, lines, code_lines, "
                      "comment_lines, blank_lines, path_complexity, logic_operators, nesting, parameters, statements, "
                      "kept FROM program_functions ORDER BY id",
                      [&](const SqlStatement& row) {
                        Function& f = program.functions.emplace_back();
                        f.name = row.Text(1);
                        f.key = row.Text(2);
                        f.kind = static_cast<FunctionKind>(row.Number(3));
                        f.isStatic = row.Number(4) != 0;
                        f.definition = {Signed(row, 5), Unsigned(row, 6)};
                        f.endLine = Unsigned(row, 7);
                        f.details.firstLine = Unsigned(row, 8);
                        FunctionMetrics& m = f.details.metrics;
                        m.lines = Unsigned(row, 9);
                        m.codeLines = Unsigned(row, 10);
                        m.commentLines = Unsigned(row, 11);
                        m.blankLines = Unsigned(row, 12);
                        m.pathComplexity = Unsigned(row, 13);
                        m.logicOperators = Unsigned(row, 14);
                        m.nesting = Unsigned(row, 15);
                        m.parameters = Unsigned(row, 16);
                        m.statements = Unsigned(row, 17);
                        program.keptDetails.push_back(row.Number(18));
                        // The row is already appended when its file is checked; false fails the
                        // load and does not take the function out again.
                        return IsFile(program, row.Number(5));
                      });
  // The functions are complete from here on, so this count bounds the function numbers in the
  // tables below.
  const std::size_t functions = program.functions.size();
  auto isFunction = [&](std::int64_t id) { return id >= 0 && static_cast<std::size_t>(id) < functions; };
  ok = ok && ReadRows(db, "SELECT id, function, file, line FROM program_declarations ORDER BY id", [&](const SqlStatement& row) {
         // Checked before use, because the function number indexes the vector on the next line.
         // Reading in id order keeps a function's declarations in their stored order, and the
         // first of them serves as the place of a function that is not defined.
         if (!isFunction(row.Number(1)) || !IsFile(program, row.Number(2))) return false;
         program.functions[static_cast<std::size_t>(row.Number(1))].declarations.push_back({Signed(row, 2), Unsigned(row, 3)});
         return true;
       });
  ok = ok && ReadRows(db, "SELECT id, caller, callee, file, line, kind FROM program_calls ORDER BY id",
                      [&](const SqlStatement& row) {
                        program.calls.push_back({Signed(row, 1), Signed(row, 2), {Signed(row, 3), Unsigned(row, 4)},
                                                 static_cast<CallKind>(row.Number(5))});
                        return isFunction(row.Number(1)) && isFunction(row.Number(2)) && IsFile(program, row.Number(3));
                      });
  // Runs only once both ends of every call are known to be functions.
  if (ok) ListCalls(program);
  auto isText = [&](std::int64_t id) { return id >= 0 && static_cast<std::size_t>(id) < texts; };
  // Name, type and owner are numbers of texts, so an identifier without an owner still needs a
  // text to point to, an empty one.
  ok = ok && ReadRows(db, "SELECT id, name, type, owner, file, line, function, kind FROM program_identifiers ORDER BY id",
                      [&](const SqlStatement& row) {
                        program.identifiers.push_back({Unsigned(row, 1), Unsigned(row, 2), Unsigned(row, 3),
                                                       {Signed(row, 4), Unsigned(row, 5)}, Signed(row, 6),
                                                       static_cast<IdentifierKind>(row.Number(7))});
                        // kNoFunction is allowed for an identifier outside any function, whereas a
                        // call must have a real function at both ends.
                        return isText(row.Number(1)) && isText(row.Number(2)) && isText(row.Number(3)) &&
                               IsFile(program, row.Number(4)) && (row.Number(6) == kNoFunction || isFunction(row.Number(6)));
                      });
  const std::size_t identifiers = program.identifiers.size();
  ok = ok && ReadRows(db, "SELECT id, identifier, function, file, line, access FROM program_references ORDER BY id",
                      [&](const SqlStatement& row) {
                        program.references.push_back({Signed(row, 1), Signed(row, 2), {Signed(row, 3), Unsigned(row, 4)},
                                                      static_cast<Access>(row.Number(5))});
                        // The identifier has no "none" value, unlike the function: a reference
                        // must name a row read above.
                        return row.Number(1) >= 0 && static_cast<std::size_t>(row.Number(1)) < identifiers &&
                               (row.Number(2) == kNoFunction || isFunction(row.Number(2))) && IsFile(program, row.Number(3));
                      });
  ok = ok && ReadRows(db, "SELECT id, name, key, is_struct, file, line FROM program_classes ORDER BY id",
                      [&](const SqlStatement& row) {
                        // The list of bases starts empty and is filled from program_bases below.
                        program.classes.push_back({row.Text(1), row.Text(2), row.Number(3) != 0,
                                                   {Signed(row, 4), Unsigned(row, 5)}, {}});
                        return IsFile(program, row.Number(4));
                      });
  const std::int64_t classes = static_cast<std::int64_t>(program.classes.size());
  // Bases are read after all the classes, so a base may have a higher number than the class
  // derived from it.
  ok = ok && ReadRows(db, "SELECT id, class, name, base, is_virtual, access FROM program_bases ORDER BY id",
                      [&](const SqlStatement& row) {
                        const std::int64_t of = row.Number(1), base = row.Number(3);
                        // -1 is let through as a base that is no class of the table, known only by
                        // its name. `of` has no such exception, as it indexes the vector next.
                        if (of < 0 || of >= classes || base < -1 || base >= classes) return false;
                        program.classes[static_cast<std::size_t>(of)].bases.push_back(
                            {row.Text(2), static_cast<std::int32_t>(base), row.Number(4) != 0, row.Text(5)});
                        return true;
                      });
  return ok;
}

}  // namespace talvo
