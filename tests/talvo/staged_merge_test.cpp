// The units staged and merged in SQL give the program the merge in memory gives, whatever
// order the units come in, and REDEDavu on that path writes the reports TALVO writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "talvo/cli/run_settings.h"
#include "talvo/parse/parse_all.h"
#include "talvo/sources/find_sources.h"
#include "talvo/store/kept_parts.h"
#include "talvo/store/load_program.h"
#include "talvo/store/staged_merge.h"
#include "talvo/store/unit_stager.h"
#include "tests/talvo/talvo_run.h"

using namespace talvo;

namespace fs = std::filesystem;

namespace {

// One run to compare: `name` ends up in the test's name, so it must be unique and hold only
// letters, digits and underscores. `arguments` is split at white space, and its paths are relative
// to the scratch folder.
struct MergeCase {
  const char* name;
  const char* arguments;
};

// The sources and switches of the reports' and the store's fixtures, and three folders written
// here: a header two units read two ways (its references come from the unit that ranks
// first), a header's definition both units read beside a name both define, and a global and a
// struct that two sources each define (each source's own reading is the one at its own
// file, and the file first by name wins, whichever unit comes first).
constexpr MergeCase kCases[] = {
    {"defaults", "calls/*.c calls/io.cpp"},
    {"everything", "-C15 -F3 -T7 -V15 -L2 -A2 -X5 -Q6 -R15 -~t1 -H3 -~a7 calls/*.c calls/io.cpp dialect/*.c"},
    {"no_library", "-C9 -V1 calls/*.c"},
    {"declarations", "-C1 -V7 calls/*.c"},
    {"no_macros", "-C2 -V2 calls/main.c calls/shapes.c"},
    {"macros_kept", "-C2 -X0 calls/main.c calls/shapes.c"},
    {"macro_expansion", "-C2 -X1 macros/macros.c"},
    {"macro_bodies", "-C2 -X0 macros/macros.c"},
    {"macro_constants", "-C2 -X2 -~dLEVEL=2 macros/macros.c"},
    {"two_programs", "-C5 -F2 -T1 programs/*.c"},
    {"no_null", "-C2 -V11 -~n0 calls/main.c calls/shapes.c"},
    {"dialect_strict", "-C1 -~a0 dialect/*.c"},
    {"dialect_cpp", "-C1 -~a7 -~r1 dialect/words.c"},
    {"defines", "-C2 -~a7 -~dUSE_EXTRA -Idialect/inc dialect/old.c"},
    {"response_files", "@calls.rsp"},
    {"structure", "-C15 -F3 -T7 -V15 -L2 -A2 -X5 -Q6 -R15 -~t1 -H3 twins/*.c structure/* layout/*"},
    {"headers", "-C15 -V15 -L2 -Q6 -R15 -~t1 -H3 modes/*.c shared/*.c"},
    {"globals", "-C15 -R15 -~t1 globals/*.c"},
};

// Every report, as the fixtures' runs ask for them.
constexpr const char* kReports = " -C15 -F3 -T7 -L2 -A2 -Q6 -R15 -~t1 -H3 -D1 -N0 -~b0";

void WriteFolders(const fs::path& at) {
  const std::pair<const char*, const char*> files[] = {
      {"modes/mode.h", "static int level;\nstatic inline int pick(int v)\n{\n#ifdef WIDE\n  level = v;\n"
                       "  return level * 2;\n#else\n  return v;\n#endif\n}\n"},
      {"modes/a.c", "#define WIDE\n#include \"mode.h\"\nint a(int x)\n{\n  return pick(x);\n}\n"},
      {"modes/b.c", "#include \"mode.h\"\nint b(int y)\n{\n  return pick(y) + level;\n}\n"},
      {"shared/step.h", "/* Adds the step. */\nstatic inline int step(int base, int by)\n{\n  return base + by;\n}\n"},
      {"shared/a.c", "#include \"step.h\"\n/* a's. */\nint twin(int a)\n{\n#if 0\n  never();\n#endif\n"
                     "  return step(a, 1);\n}\nint main(void) { return twin(2); }\n"},
      {"shared/b.c", "#include \"step.h\"\n#define TWICE(x) ((x) * 2)\n/* b's,\n   longer. */\n"
                     "long twin(long b, long c)\n{\n  if (b)\n    return TWICE(step(b, c));\n  return 0;\n}\n"
                     "int main(void) { return (int)twin(2, 3); }\n"},
      {"globals/a.c", "struct point { int x; };\nint shared;\nint fa(struct point p) { return shared + p.x; }\n"},
      {"globals/b.c", "\nstruct point { long x; };\nlong shared = 1;\nlong fb(struct point p) { return shared * p.x; }\n"},
  };
  for (const auto& [name, text] : files) {
    fs::create_directories((at / name).parent_path());
    std::ofstream(at / name, std::ios::binary) << text;
  }
}

// The units of the run the arguments make, parsed as REDEDavu parses them, in source order.
std::vector<UnitModel> ParseUnits(const fs::path& folder, const std::string& arguments, ParseRules& rules) {
  // The arguments name files relative to the folder, so the whole process moves there for the
  // parse and must move back before returning.
  const fs::path back = fs::current_path();
  fs::current_path(folder);
  std::vector<std::string> words{"REDEDavu"};
  std::istringstream split(arguments);
  for (std::string w; split >> w;) words.push_back(w);
  // The pointers lead into the strings of `words`, so they are taken only once that list is
  // complete; adding to it later could move the strings.
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  const RunSettings settings = ReadCommandLine("REDEDavu", static_cast<int>(argv.size()), argv.data());
  // The rules also go back to the caller, which passes the same trackLibrary to both merges.
  rules = MakeParseRules(settings);
  // All four kinds of reading are switched on whatever the case asks for, so that the comparison
  // of programs has every part to compare.
  rules.readStructure = rules.readDetails = rules.readIdentifiers = rules.readClasses = true;
  const std::vector<std::string> sources = FindSources(settings.sources).files;
  std::vector<UnitModel> units(sources.size());
  // The list is sized beforehand and each unit goes to the slot of its source, so the result is in
  // source order whatever order the units are delivered in.
  ParseAll(sources, rules, 1, [&](std::size_t i, ParsedUnit& unit) { units[i] = std::move(unit.model); });
  fs::current_path(back);
  return units;
}

// Writes a place as file:line, for example "shared/a.c:3", with "-" for the file when there is
// none. A file number outside the table throws instead of reading past its end.
std::string PlaceText(const Program& p, const Place& place) {
  return (place.file == kNoFile ? std::string("-") : p.files.at(static_cast<std::size_t>(place.file))) + ":" +
         std::to_string(place.line);
}

// The program as lines of text, every field of every part, with the parts the keeper holds
// read back through it: two programs are the same when these are.
std::vector<std::string> Described(const Program& p, const ModelParts& parts) {
  std::vector<std::string> lines;
  auto add = [&](std::ostringstream& line) { lines.push_back(line.str()); };
  for (std::size_t i = 0; i < p.files.size(); ++i) {
    // Structure and details are asked of the keeper, not of p, because the program itself may hold
    // only what stripping left of them.
    const auto s = parts.Structure(static_cast<FileId>(i));
    std::ostringstream line;
    line << "file " << i << " " << p.files[i] << " source " << s->isSource << " lines " << s->lines.lines << "/"
         << s->lines.codeLines << "/" << s->lines.commentLines << "/" << s->lines.blankLines;
    for (const Construct& c : s->constructs) {
      line << " c" << c.line << "-" << c.endLine << ":" << int(c.kind) << ":" << c.depth << ":" << c.targetDepth;
    }
    for (const LineRange& r : s->skipped) line << " skip" << r.first << "-" << r.last;
    for (const MacroUse& m : s->expansions) line << " macro" << m.line << "=" << m.text;
    add(line);
  }
  for (std::size_t i = 0; i < p.functions.size(); ++i) {
    const Function& f = p.functions[i];
    const auto d = parts.Details(static_cast<FunctionId>(i));
    const FunctionMetrics& m = d->metrics;
    std::ostringstream line;
    line << "function " << i << " " << f.name << " key " << f.key << " kind " << int(f.kind) << " static " << f.isStatic
         << " at " << PlaceText(p, f.definition) << "-" << f.endLine << " first " << d->firstLine << " metrics "
         << m.lines << "/" << m.codeLines << "/" << m.commentLines << "/" << m.blankLines << "/" << m.pathComplexity << "/"
         << m.logicOperators << "/" << m.nesting << "/" << m.parameters << "/" << m.statements << " signature "
         << d->signature << " comment " << d->comment << " declared";
    for (const Place& decl : f.declarations) line << " " << PlaceText(p, decl);
    for (const std::string& parameter : d->parameters) line << " parameter " << parameter;
    line << " out";
    // The numbers are written in the order they are held, so two lists with the same members in a
    // different order count as a difference.
    for (const std::uint32_t c : p.callsOut[i]) line << " " << c;
    line << " in";
    for (const std::uint32_t c : p.callsIn[i]) line << " " << c;
    add(line);
  }
  for (const Call& c : p.calls) {
    std::ostringstream line;
    line << "call " << c.caller << " " << c.callee << " " << PlaceText(p, c.place) << " " << int(c.kind);
    add(line);
  }
  // The last start closes the text before it and has no text of its own. Adding 1 to i, not taking
  // 1 from the size, keeps an empty table from wrapping round to a huge bound.
  for (std::size_t i = 0; i + 1 < p.textStarts.size(); ++i) {
    std::ostringstream line;
    line << "text " << i << " " << p.Text(static_cast<std::uint32_t>(i));
    add(line);
  }
  for (const Identifier& i : p.identifiers) {
    std::ostringstream line;
    line << "identifier " << i.name << " " << i.type << " " << i.owner << " " << PlaceText(p, i.definition) << " in "
         << i.function << " kind " << int(i.kind);
    add(line);
  }
  for (const Reference& r : p.references) {
    std::ostringstream line;
    line << "reference " << r.identifier << " in " << r.function << " " << PlaceText(p, r.place) << " " << int(r.access);
    add(line);
  }
  for (const ClassInfo& c : p.classes) {
    std::ostringstream line;
    line << "class " << c.name << " key " << c.key << " struct " << c.isStruct << " " << PlaceText(p, c.definition);
    for (const BaseClass& b : c.bases) line << " base " << b.name << " " << b.id << " " << b.isVirtual << " " << b.access;
    add(line);
  }
  return lines;
}

// What the summary counts: "5 source files, 27 functions defined, 22 calls; 2 warnings."
std::string Counts(const std::string& out) {
  // Drops what stands before the first ": " and what follows the first line, so runs under
  // different program names can be compared. Output without ": " comes back whole, which makes a
  // failed comparison show it.
  const std::size_t from = out.find(": ");
  return from == std::string::npos ? out : out.substr(from, out.find('\n') - from);
}

// Each test below runs once for every entry of kCases.
class MergedInSql : public ::testing::TestWithParam<MergeCase> {};

// The merge in memory, fed in source order, sets the expected text; the same units are then staged
// in two other orders, merged in SQL, loaded back from the file and described the same way.
TEST_P(MergedInSql, GivesTheProgramOfTheMergeInMemoryInAnyOrder) {
  TalvoScratch scratch;
  WriteFolders(scratch.Path());
  ParseRules rules;
  const std::vector<UnitModel> units = ParseUnits(scratch.Path(), GetParam().arguments, rules);
  ASSERT_FALSE(units.empty());

  KeptParts builderParts;
  ASSERT_TRUE(builderParts.Open());
  ModelBuilder builder;
  // The keeper is named before the first unit is added, so that the parts of every unit can go to
  // it.
  builder.KeepPartsIn(builderParts);
  // Each unit is copied, since the same units are staged again in both rounds below.
  for (UnitModel unit : units) builder.Add(std::move(unit));
  const Program expected = builder.Finish(rules.trackLibrary, 2);
  const ProgramView expectedView(expected);
  // The keeper answers through the view of the finished program, so it is told of the view before
  // Described reads any part.
  builderParts.Serve(expectedView);
  const std::vector<std::string> described = Described(expected, builderParts);

  // With three units the orders are 2, 1, 0 and 1, 2, 0, so neither starts with the unit that came
  // first above. With a single unit both are just 0.
  std::vector<std::size_t> reversed(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) reversed[i] = units.size() - 1 - i;
  std::vector<std::size_t> rotated(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) rotated[i] = (i + 1) % units.size();
  for (const auto& order : {reversed, rotated}) {
    // Each round has its own keeper and stager, so nothing staged in one order can help the other.
    KeptParts parts;
    ASSERT_TRUE(parts.Open());
    UnitStager stager;
    ASSERT_TRUE(stager.Open()) << stager.Error();
    stager.KeepPartsIn(parts);
    for (const std::size_t i : order) stager.Add(UnitModel(units[i]));
    ASSERT_TRUE(stager.Finish()) << stager.Error();
    // Both rounds merge to the same path, so the second one meets the file the first one left.
    const std::string path = (scratch.Path() / "merged.db").string();
    ASSERT_TRUE(MergeStagedUnits(stager.Database(), path, rules.trackLibrary)) << stager.Database().Error();
    SqlDatabase db;
    ASSERT_TRUE(db.Open(path));
    Program merged;
    ASSERT_TRUE(LoadProgram(db, merged)) << db.Error();
    const ProgramView mergedView(merged);
    parts.Serve(mergedView);
    // The small parts come from the database and the big ones from this round's keeper, so the
    // text matches only if the two still belong together after the merge.
    EXPECT_EQ(Described(merged, parts), described) << "order starting at unit " << order[0];
  }
}

// Compares whole runs of the programs: one run with a single job gives the expected reports, then
// the SQL merge with three jobs has to give the same ones twice.
TEST_P(MergedInSql, GivesTheReportsOfTheMergeInMemoryFreshAndFromTheDatabase) {
  TalvoScratch scratch;
  WriteFolders(scratch.Path());
  const std::string arguments = std::string(GetParam().arguments) + kReports;
  const TalvoRun fresh = scratch.Run(arguments + " -Ofresh", "TALVO_JOBS=1");
  ASSERT_EQ(fresh.status, 0) << fresh.err;
  const auto expected = Reports(scratch, "fresh");
  ASSERT_FALSE(expected.empty());
  // Both passes run the same command. The first finds no database and parses; the second finds
  // disk.db as the first left it, apart from the rows deleted below.
  for (const char* run : {"parsed", "taken from the database"}) {
    const TalvoRun disk = scratch.Run(arguments + " -Odisk", "TALVO_SQL_MERGE=1 TALVO_JOBS=3", "REDEDavu");
    ASSERT_EQ(disk.status, 0) << disk.err;
    EXPECT_EQ(Counts(disk.out), Counts(fresh.out)) << run;
    EXPECT_EQ(Reports(scratch, "disk"), expected) << run;
    // The next run takes every unit from the database instead of keeping the reports.
    SqlDatabase db;
    // The database takes its name from the -O switch, as the reports do.
    ASSERT_TRUE(db.Open((scratch.Path() / "disk.db").string()));
    ASSERT_TRUE(db.Execute("DELETE FROM last_run")) << db.Error();
  }
}

// The generator puts the case's name in place of a bare index, so a failure reads as, say,
// "defaults" or "headers".
INSTANTIATE_TEST_SUITE_P(Cases, MergedInSql, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
