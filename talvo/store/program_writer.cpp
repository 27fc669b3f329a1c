/*
 * Copies a Program held in memory into the nine program_* tables, replacing the rows already
 * there. Each table has its own block, whose prepared statement is bound and run once per element;
 * for the main lists the position in the Program becomes the row's id, while declarations and
 * bases are numbered by SQLite. Success is carried along in one flag: the first failure stops the
 * later loops and keeps the indexes from being made. The transaction is the caller's, who has to
 * roll back to undo a half-written set.
 */
#include "talvo/store/program_writer.h"

#include <initializer_list>

#include "talvo/store/program_tables.h"

namespace talvo {
namespace {

// Widens a bool or a narrower integer to the 64-bit type the numeric Bind takes. Being a call, it
// also works inside a braced list, where a narrowing conversion would not compile.
std::int64_t N(std::int64_t n) { return n; }

// Inserts a row of numbers, in the order of the statement's parameters.
bool InsertNumbers(SqlStatement& row, std::initializer_list<std::int64_t> numbers) {
  int column = 0;
  // SQLite counts parameters from 1, hence the increment before use: {4, 2, 17} goes to the first,
  // second and third. Bindings outlive a run, so a list shorter than the statement's parameters
  // would write the previous row's values in the rest.
  for (const std::int64_t n : numbers) row.Bind(++column, n);
  return row.Run();
}

// The list of handles may be shorter than the list it goes with, or empty; an id beyond its end
// reads as 0, nothing kept.
std::int64_t HandleOf(const std::vector<std::int64_t>& handles, std::size_t id) {
  return id < handles.size() ? handles[id] : 0;
}

}  // namespace

// The old rows are deleted first because the ids start at 0 again and would collide with the
// primary keys already there.
bool WriteProgramTables(SqlDatabase& db, const Program& program) {
  // The indexes go while the rows are written, and are made again once they are in.
  bool ok = db.Execute(kProgramTablesSql) &&
            db.Execute("DROP INDEX IF EXISTS program_calls_out; DROP INDEX IF EXISTS program_calls_in;"
                       "DROP INDEX IF EXISTS program_declarations_of; DROP INDEX IF EXISTS program_references_of;"
                       "DROP INDEX IF EXISTS program_bases_of;"
                       "DELETE FROM program_files; DELETE FROM program_texts; DELETE FROM program_functions;"
                       "DELETE FROM program_declarations; DELETE FROM program_calls; DELETE FROM program_identifiers;"
                       "DELETE FROM program_references; DELETE FROM program_classes; DELETE FROM program_bases");
  {
    SqlStatement row(db, "INSERT INTO program_files VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
    for (std::size_t i = 0; ok && i < program.files.size(); ++i) {
      // Read at the same index without a check, so structure must be at least as long as files;
      // keptStructure may be shorter.
      const SourceStructure& s = program.structure[i];
      ok = row.Bind(1, N(static_cast<std::int64_t>(i)))
               .BindUnowned(2, program.files[i])
               .Bind(3, N(s.isSource))
               .Bind(4, N(s.lines.lines))
               .Bind(5, N(s.lines.codeLines))
               .Bind(6, N(s.lines.commentLines))
               .Bind(7, N(s.lines.blankLines))
               .Bind(8, HandleOf(program.keptStructure, i))
               .Run();
    }
  }
  {
    SqlStatement row(db, "INSERT INTO program_texts VALUES(?, ?)");
    // textStarts has one entry more than there are texts: 4 starts give the ids 0, 1 and 2.
    // Written with i + 1, the test also ends the loop at once for an empty vector, where size() -
    // 1 would wrap round.
    for (std::size_t i = 0; ok && i + 1 < program.textStarts.size(); ++i) {
      ok = row.Bind(1, N(static_cast<std::int64_t>(i))).BindUnowned(2, program.Text(static_cast<std::uint32_t>(i))).Run();
    }
  }
  {
    SqlStatement row(db, "INSERT INTO program_functions VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // No id is given, so SQLite takes the highest rowid plus one, which keeps each function's
    // declarations in the order they are inserted.
    SqlStatement declaration(db, "INSERT INTO program_declarations(function, file, line) VALUES(?, ?, ?)");
    for (std::size_t i = 0; ok && i < program.functions.size(); ++i) {
      const Function& f = program.functions[i];
      const FunctionMetrics& m = f.details.metrics;
      ok = row.Bind(1, N(static_cast<std::int64_t>(i)))
               .BindUnowned(2, f.name)
               .BindUnowned(3, f.key)
               .Bind(4, N(static_cast<std::int64_t>(f.kind)))
               .Bind(5, N(f.isStatic))
               .Bind(6, N(f.definition.file))
               .Bind(7, N(f.definition.line))
               .Bind(8, N(f.endLine))
               .Bind(9, N(f.details.firstLine))
               .Bind(10, N(m.lines))
               .Bind(11, N(m.codeLines))
               .Bind(12, N(m.commentLines))
               .Bind(13, N(m.blankLines))
               .Bind(14, N(m.pathComplexity))
               .Bind(15, N(m.logicOperators))
               .Bind(16, N(m.nesting))
               .Bind(17, N(m.parameters))
               .Bind(18, N(m.statements))
               .Bind(19, HandleOf(program.keptDetails, i))
               .Run();
      for (const Place& d : f.declarations) {
        ok = ok && InsertNumbers(declaration, {N(static_cast<std::int64_t>(i)), N(d.file), N(d.line)});
      }
    }
  }
  {
    SqlStatement row(db, "INSERT INTO program_calls VALUES(?, ?, ?, ?, ?, ?)");
    for (std::size_t i = 0; ok && i < program.calls.size(); ++i) {
      const Call& c = program.calls[i];
      ok = InsertNumbers(row, {N(static_cast<std::int64_t>(i)), N(c.caller), N(c.callee), N(c.place.file), N(c.place.line),
                               N(static_cast<std::int64_t>(c.kind))});
    }
  }
  {
    SqlStatement row(db, "INSERT INTO program_identifiers VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
    for (std::size_t i = 0; ok && i < program.identifiers.size(); ++i) {
      const Identifier& d = program.identifiers[i];
      ok = InsertNumbers(row, {N(static_cast<std::int64_t>(i)), N(d.name), N(d.type), N(d.owner), N(d.definition.file),
                               N(d.definition.line), N(d.function), N(static_cast<std::int64_t>(d.kind))});
    }
  }
  {
    SqlStatement row(db, "INSERT INTO program_references VALUES(?, ?, ?, ?, ?, ?)");
    for (std::size_t i = 0; ok && i < program.references.size(); ++i) {
      const Reference& r = program.references[i];
      ok = InsertNumbers(row, {N(static_cast<std::int64_t>(i)), N(r.identifier), N(r.function), N(r.place.file),
                               N(r.place.line), N(static_cast<std::int64_t>(r.access))});
    }
  }
  {
    SqlStatement row(db, "INSERT INTO program_classes VALUES(?, ?, ?, ?, ?, ?)");
    SqlStatement base(db, "INSERT INTO program_bases(class, name, base, is_virtual, access) VALUES(?, ?, ?, ?, ?)");
    for (std::size_t i = 0; ok && i < program.classes.size(); ++i) {
      const ClassInfo& c = program.classes[i];
      ok = row.Bind(1, N(static_cast<std::int64_t>(i)))
               .BindUnowned(2, c.name)
               .BindUnowned(3, c.key)
               .Bind(4, N(c.isStruct))
               .Bind(5, N(c.definition.file))
               .Bind(6, N(c.definition.line))
               .Run();
      for (const BaseClass& b : c.bases) {
        // A base outside the sources is written with its id of -1. The texts are bound without a
        // copy, which holds because the Program outlives each Run.
        ok = ok && base.Bind(1, N(static_cast<std::int64_t>(i)))
                       .BindUnowned(2, b.name)
                       .Bind(3, N(b.id))
                       .Bind(4, N(b.isVirtual))
                       .BindUnowned(5, b.access)
                       .Run();
      }
    }
  }
  return ok && db.Execute(kProgramIndexesSql);
}

}  // namespace talvo
