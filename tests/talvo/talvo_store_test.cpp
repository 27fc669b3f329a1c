// The disk-based variant's database: the same reports as the memory-based variant, the
// public views, runs that parse only what changed, and databases that are damaged, foreign
// or left behind by an interrupted run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "talvo/store/model_store.h"
#include "talvo/store/sqlite.h"
#include "talvo/store/unit_saver.h"
#include "tests/talvo/talvo_run.h"

using namespace talvo;

namespace fs = std::filesystem;

namespace {

// Every report, the function reports with every tracking bit.
constexpr const char* kSwitches = "-C15 -F3 -T7 -V15 -L2 -A2 -X5 -Q6 -R15 -~t1 -H3 -D1 -N0 -~b0 -~a7";
constexpr const char* kSources = "calls/*.c calls/io.cpp dialect/*.c";

// What a fresh run of the memory-based variant writes for the sources as they are now.
std::map<std::string, std::string> FreshReports(TalvoScratch& scratch, const std::string& switches = kSwitches,
                                                const std::string& sources = kSources,
                                                const std::string& environment = "TALVO_JOBS=1") {
  const TalvoRun run = scratch.Run(switches + std::string(" -Ofresh ") + sources, environment);
  EXPECT_EQ(run.status, 0) << run.err;
  return Reports(scratch, "fresh");
}

TalvoRun Disk(TalvoScratch& scratch, const std::string& switches = kSwitches, const std::string& sources = kSources,
              const std::string& environment = "TALVO_JOBS=3") {
  return scratch.Run(switches + std::string(" -Odisk ") + sources, environment, "REDEDavu");
}

// The sources parsed again in a run (not "(unchanged)"), as its notices name them.
std::set<std::string> Parsed(const TalvoRun& run) {
  std::set<std::string> parsed;
  static const std::regex notice("REDEDavu: (.+?)( \\(unchanged\\))? \\([0-9]+ of [0-9]+\\)");
  std::istringstream lines(run.err);
  std::smatch m;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, m, notice) && !m[2].matched) parsed.insert(m[1]);
  }
  return parsed;
}

void Write(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<std::string> Rows(SqlDatabase& db, const char* sql, int columns) {
  std::vector<std::string> rows;
  SqlStatement query(db, sql);
  while (query.Step()) {
    std::string row;
    for (int c = 0; c < columns; ++c) row += (c > 0 ? "|" : "") + query.Text(c);
    rows.push_back(row);
  }
  EXPECT_EQ(db.Error(), "") << sql;
  return rows;
}

// Every row of every view, each view's rows sorted: what users' queries see, whatever order
// the rows were written in.
std::map<std::string, std::vector<std::string>> ViewRows(const fs::path& path) {
  SqlDatabase db;
  EXPECT_TRUE(db.Open(path.string()));
  const std::pair<const char*, int> views[] = {{"functions", 12}, {"calls", 7}, {"identifiers", 6}, {"refs", 5},
                                               {"files", 3}};
  std::map<std::string, std::vector<std::string>> rows;
  for (const auto& [view, columns] : views) {
    std::vector<std::string>& r = rows[view] = Rows(db, (std::string("SELECT * FROM ") + view).c_str(), columns);
    std::sort(r.begin(), r.end());
  }
  return rows;
}

// Every row of the tables under the views, each table's sorted.
std::map<std::string, std::vector<std::string>> ModelRows(const fs::path& path) {
  SqlDatabase db;
  EXPECT_TRUE(db.Open(path.string()));
  const std::pair<const char*, int> tables[] = {{"model_functions", 15}, {"model_declarations", 3}, {"model_calls", 5},
                                                {"model_identifiers", 6}, {"model_refs", 5}};
  std::map<std::string, std::vector<std::string>> rows;
  for (const auto& [table, columns] : tables) {
    std::vector<std::string>& r = rows[table] = Rows(db, (std::string("SELECT * FROM ") + table).c_str(), columns);
    std::sort(r.begin(), r.end());
  }
  return rows;
}

// The views of a database a later run brought up to date are those a fresh run writes.
void ExpectViewsOfAFreshRun(TalvoScratch& scratch, const std::string& switches, const std::string& sources,
                            const std::string& what, const std::string& environment = "TALVO_JOBS=3") {
  fs::remove(scratch.Path() / "anew.db");
  const TalvoRun anew = scratch.Run(switches + " -Oanew " + sources, environment, "REDEDavu");
  ASSERT_EQ(anew.status, 0) << anew.err;
  const auto fresh = ViewRows(scratch.Path() / "anew.db");
  EXPECT_GT(fresh.at("refs").size(), 0u);
  EXPECT_EQ(ViewRows(scratch.Path() / "disk.db"), fresh) << what;
}

TEST(TalvoStore, TheDiskVariantWritesTheSameReportsAndTheModelInItsViews) {
  TalvoScratch scratch;
  const auto fresh = FreshReports(scratch);
  ASSERT_EQ(fresh.size(), 16u);
  const TalvoRun disk = Disk(scratch);
  ASSERT_EQ(disk.status, 0) << disk.err;
  EXPECT_EQ(Reports(scratch, "disk"), fresh);

  SqlDatabase db;
  ASSERT_TRUE(db.Open((scratch.Path() / "disk.db").string()));
  EXPECT_EQ(db.Number("PRAGMA user_version"), 1);
  const std::pair<const char*, const char*> views[] = {
      {"functions", "name|file|line|end_line|is_defined|is_static|lines|code_lines|comment_lines|"
                    "path_complexity|logic_complexity|parameters"},
      {"calls", "caller|caller_file|callee|callee_file|file|line|kind"},
      {"identifiers", "name|kind|type|file|line|function"},
      {"refs", "name|file|line|function|access"},
      {"files", "path|lines|hash"},
  };
  for (const auto& [view, columns] : views) {
    std::string names;
    for (const std::string& c : Rows(db, (std::string("SELECT name FROM pragma_table_info('") + view + "')").c_str(), 1)) {
      names += (names.empty() ? "" : "|") + c;
    }
    EXPECT_EQ(names, columns) << view;
  }
  EXPECT_EQ(Rows(db, "SELECT * FROM functions WHERE name IN ('factorial', 'helper', 'trace') ORDER BY name", 12),
            (std::vector<std::string>{"factorial|calls/main.c|14|17|1|0|4|4|0|2|2|1",
                                      "helper|calls/main.c|12|12|1|1|1|1|0|1|1|1",
                                      "helper|calls/shapes.c|4|4|1|1|1|1|0|1|1|1",
                                      "trace|calls/shapes.h|8|0|0|0||||||"}));
  EXPECT_EQ(Rows(db, "SELECT * FROM calls WHERE caller = 'main' AND callee IN ('factorial', 'printf', 'twice') "
                     "ORDER BY line, callee", 7),
            (std::vector<std::string>{"main|calls/main.c|twice|calls/shapes.c|calls/main.c|20|address",
                                      "main|calls/main.c|factorial|calls/main.c|calls/main.c|23|call",
                                      "main|calls/main.c|printf||calls/main.c|23|call"}));
  EXPECT_EQ(Rows(db, "SELECT path, lines FROM files WHERE path LIKE 'calls/%' ORDER BY path", 2),
            (std::vector<std::string>{"calls/io.cpp|20", "calls/main.c|26", "calls/shapes.c|17", "calls/shapes.h|9"}));
  EXPECT_EQ(db.Number("SELECT count(*) FROM calls"), 22);
  EXPECT_EQ(Rows(db, "SELECT * FROM identifiers WHERE name IN ('chosen', 'f', 'Writer.fd_', 'text') ORDER BY name", 6),
            (std::vector<std::string>{"Writer.fd_|member|int|calls/io.cpp|10|", "chosen|global|int (*)(int)|calls/main.c|10|",
                                      "f|local|int (*)(int)|calls/main.c|20|main",
                                      "text|parameter|const char *|calls/io.cpp|6|io::Writer::put"}));
  EXPECT_EQ(Rows(db, "SELECT * FROM refs WHERE function = 'factorial' ORDER BY line", 5),
            (std::vector<std::string>{"n|calls/main.c|15|factorial|read", "n|calls/main.c|16|factorial|read"}));
}

// Merged in SQL, the disk-based variant writes the reports and the views' tables from the
// program tables, with no Program; merged in memory, REDEDAVU_TABLE_REPORTS=1 has it let the
// Program go once its tables are written and write the reports from the database too. For
// the switches and sources of every golden case (the function reports, the structure
// reports, all of them at once), on several threads, the reports are TALVO's byte for byte,
// and the tables under the views hold the same rows both ways.
TEST(TalvoStore, ReportsReadFromTheModelsTablesAreThoseOfTheProgramInMemory) {
  constexpr const char* kStructure = " structure/flow.c structure/shapes.cpp";
  const std::pair<std::string, std::string> cases[] = {
      {"-C4 -F1 -T1", "calls/*.c calls/io.cpp"},
      {"-C15 -F3 -T7 -V15", "calls/*.c calls/io.cpp"},
      {"-C9 -V1", "calls/*.c"},
      {"-C1 -V7", "calls/*.c"},
      {"-C2 -V2", "calls/main.c calls/shapes.c"},
      {"-C2 -X0", "calls/main.c calls/shapes.c"},
      {"-C2 -F0 -T0 -X1", "macros/macros.c"},
      {"-C2 -F0 -T0 -X0", "macros/macros.c"},
      {"-C2 -F0 -T0 -X2 -~dLEVEL=2", "macros/macros.c"},
      {"-C5 -F2 -T1", "programs/*.c"},
      {"-C2 -V11 -~n0", "calls/main.c calls/shapes.c"},
      {"-C0 -F0 -T3 -G1 -Mshape_area", "calls/*.c"},
      {"-C0 -F0 -T1 -Mnowhere", "calls/*.c"},
      {"-C10 -F0 -T5 -Y3", "calls/*.c"},
      {"-C4 -F1 -T0 -P14 -W50 -~l3 \"-UShapes and calls\"", "calls/*.c"},
      {"-C4 -F0 -T1 -P0 -W0", "calls/*.c"},
      {"@calls.rsp", ""},
      {"-C1 -F0 -T0 -~a0", "dialect/*.c"},
      {"-C1 -F0 -T0 -~a7", "dialect/*.c"},
      {"-C1 -F0 -T0 -~a7 -~r1", "dialect/words.c"},
      {"-C2 -F0 -T0 -~a7 -~dUSE_EXTRA -Idialect/inc", "dialect/old.c"},
      {"-C1 -F2 -Q2 -R1", "twins/a.c twins/b.c"},
      {"-L2 -A2 -X5 -Q6 -R15 -~t1 -H3", kStructure},
      {"-L1 -A1 -G1 -K0 -~h1 -H1 -Q2 -R15 -Y4 -~p1 -~t1", kStructure},
      {"-L1 -~h3,001,002 -~h4,003 -P30 -W60 -UFixtures -~l3 -H3 -Y1 -R15 -Y8", kStructure},
      {"-L2 -~h2 -Q1 -Y2 -R15 -~n0", kStructure},
      {"-R1 -Y16", kStructure},
      {kSwitches, kSources},
  };
  TalvoScratch scratch;
  bool sawRows = false;
  for (const auto& [switches, sources] : cases) {
    const std::string arguments = switches + " -D1 -~b0 -N0 -O%s " + sources;
    auto with = [&](const char* output) { return std::regex_replace(arguments, std::regex("%s"), output); };
    for (const auto& entry : fs::directory_iterator(scratch.Path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("fresh.", 0) == 0 || name.rfind("tables.", 0) == 0) fs::remove(entry.path());
    }
    const TalvoRun memory = scratch.Run(with("fresh"), "TALVO_JOBS=1");
    const auto expected = Reports(scratch, "fresh");
    EXPECT_FALSE(expected.empty()) << switches;
    // The program merged in memory and written into the tables, or merged into them in SQL.
    std::map<std::string, std::vector<std::string>> modelRows[2];
    for (const bool inSql : {false, true}) {
      const std::string merge = inSql ? "TALVO_SQL_MERGE=1" : "TALVO_SQL_MERGE=0 REDEDAVU_TABLE_REPORTS=1";
      fs::remove(scratch.Path() / "tables.db");
      const TalvoRun tables = scratch.Run(with("tables"), "TALVO_JOBS=3 " + merge, "REDEDavu");
      EXPECT_EQ(tables.status, memory.status) << switches << " " << merge << "\n" << tables.err;
      EXPECT_EQ(tables.err.find("tables.db: the reports are read from the model's tables") != std::string::npos, !inSql)
          << switches << " " << merge << "\n" << tables.err;
      EXPECT_EQ(Reports(scratch, "tables"), expected) << switches << " " << merge;
      modelRows[inSql] = ModelRows(scratch.Path() / "tables.db");
    }
    EXPECT_EQ(modelRows[1], modelRows[0]) << switches;
    sawRows = sawRows || !modelRows[0].at("model_refs").empty();
  }
  EXPECT_TRUE(sawRows);
}

// Writes the files (name, text) into a new folder of the scratch directory and gives TALVO's
// reports of `sources`.
std::map<std::string, std::string> ReportsOfNewFiles(TalvoScratch& scratch, const std::string& folder,
                                                     const std::vector<std::pair<std::string, std::string>>& files,
                                                     const std::string& sources) {
  fs::create_directory(scratch.Path() / folder);
  for (const auto& [name, text] : files) Write(scratch.Path() / folder / name, text);
  return FreshReports(scratch, kSwitches, sources);
}

// Clears the database's record of its last run, so that the next run takes the units from it
// even where nothing changed, instead of keeping the reports as they are.
void ForgetTheLastRun(const TalvoScratch& scratch) {
  SqlDatabase db;
  ASSERT_TRUE(db.Open((scratch.Path() / "disk.db").string()));
  ASSERT_TRUE(db.Execute("DELETE FROM last_run")) << db.Error();
}

// REDEDavu, one unit at a time, from a new database for each order of the sources, `runs`
// runs each: the reports of every run are `fresh`.
void ExpectTheSameFromANewDatabaseInEachOrder(TalvoScratch& scratch, std::initializer_list<const char*> orders,
                                              const std::map<std::string, std::string>& fresh, int runs) {
  for (const char* order : orders) {
    fs::remove(scratch.Path() / "disk.db");
    for (int run = 1; run <= runs; ++run) {
      if (run > 1) ForgetTheLastRun(scratch);
      const TalvoRun disk = Disk(scratch, kSwitches, order, "TALVO_JOBS=1");
      ASSERT_EQ(disk.status, 0) << disk.err;
      EXPECT_EQ(Reports(scratch, "disk"), fresh) << order << ", run " << run;
    }
  }
}

// The parts read back one at a time (signatures, parameters, comments, each source's structure)
// belong to the right definition: one in a header that two units read, whichever comes first
// (the later one may read it better), and a name defined in both sources with its own details.
TEST(TalvoStore, PartsKeptOnDiskComeBackToTheirOwnDefinitions) {
  TalvoScratch scratch;
  const auto fresh = ReportsOfNewFiles(
      scratch, "shared",
      {{"step.h", "/* Adds the step to the base. */\nstatic inline int step(int base, int by)\n{\n  return base + by;\n}\n"},
       {"a.c", "#include \"step.h\"\n/* The twin of a. */\nint twin(int a)\n{\n#if 0\n  never();\n#endif\n"
               "  return step(a, 1);\n}\n"},
       {"b.c", "#include \"step.h\"\n#define TWICE(x) ((x) * 2)\n\n/* The twin of b,\n   longer. */\n"
               "long twin(long b, long c)\n{\n  if (b)\n    return TWICE(step(b, c));\n  return 0;\n}\n"}},
      "shared/a.c shared/b.c");
  ASSERT_EQ(fresh.size(), 16u);
  for (const char* doc : {"Adds the step to the base.", "The twin of a.", "longer.", "int base, int by", "long b, long c"}) {
    EXPECT_NE((fresh.at("doc") + fresh.at("lst")).find(doc), std::string::npos) << doc;
  }
  ExpectTheSameFromANewDatabaseInEachOrder(scratch, {"shared/a.c shared/b.c", "shared/b.c shared/a.c"}, fresh, 1);
}

// A header read differently by two units (a macro one of them defines): its references come
// from the unit that ranks first, whichever unit is merged first and whether the units are
// parsed or taken from the database.
TEST(TalvoStore, AHeaderReadTwoWaysGivesTheReferencesOfTheFirstUnitInAnyOrder) {
  TalvoScratch scratch;
  const auto fresh = ReportsOfNewFiles(
      scratch, "modes",
      {{"mode.h", "static int level;\nstatic inline int pick(int v)\n{\n#ifdef WIDE\n  level = v;\n"
                  "  return level * 2;\n#else\n  return v;\n#endif\n}\n"},
       {"a.c", "#define WIDE\n#include \"mode.h\"\nint a(int x)\n{\n  return pick(x);\n}\n"},
       {"b.c", "#include \"mode.h\"\nint b(int y)\n{\n  return pick(y) + level;\n}\n"}},
      "modes/a.c modes/b.c");
  ASSERT_EQ(fresh.size(), 16u);
  // a.c's reading of the header, with its write of `level`, is the one the reports show.
  ASSERT_NE(fresh.at("isx").find("modes/mode.h"), std::string::npos) << fresh.at("isx");
  EXPECT_EQ(Reports(scratch, "fresh"), FreshReports(scratch, kSwitches, "modes/b.c modes/a.c"));
  // The second run of each order takes the units from the database.
  ExpectTheSameFromANewDatabaseInEachOrder(scratch, {"modes/b.c modes/a.c", "modes/a.c modes/b.c"}, fresh, 2);
}

TEST(TalvoStore, ALaterRunParsesOnlyWhatChangedAndWritesTheReportsOfAFreshRun) {
  TalvoScratch scratch;
  const fs::path calls = scratch.Path() / "calls";
  const TalvoRun first = Disk(scratch);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(Parsed(first).size(), 5u) << first.err;

  struct Step {
    const char* what;
    std::function<void()> change;
    const char* switches;
    std::set<std::string> parsed;
    const char* environment = "TALVO_JOBS=3";
  };
  const std::set<std::string> every = {"calls/main.c", "calls/shapes.c", "calls/io.cpp", "dialect/old.c",
                                       "dialect/words.c"};
  const std::string shapes = ReadText(calls / "shapes.c");
  const Step steps[] = {
      {"nothing changed", [] {}, kSwitches, {}},
      {"a source changed", [&] { Write(calls / "shapes.c", shapes + "int later(void) { return twice(2); }\n"); },
       kSwitches, {"calls/shapes.c"}},
      {"a header changed",
       [&] { Write(calls / "shapes.h", ReadText(calls / "shapes.h") + "static inline int extra(int n) { return twice(n); }\n"); },
       kSwitches, {"calls/main.c", "calls/shapes.c"}},
      {"a missing header appeared", [&] { Write(calls / "missing.h", "static int gone(void) { return 0; }\n"); },
       kSwitches, {"calls/main.c"}},
      {"a source changed back", [&] { Write(calls / "shapes.c", shapes); }, kSwitches, {"calls/shapes.c"}},
      // Two lines swapped, the size and the modification time as they were: the file's change
      // time, and its being written so soon after it was hashed, still give it away.
      {"a source rewritten with its size and modification time", [&] {
         const fs::path path = calls / "shapes.c";
         FileStamp was;
         ASSERT_TRUE(StampOf(path.string(), was));
         std::string text = shapes;
         const std::string trace = "  trace(\"area\");\n", area = "  return twice(side) * side;\n";
         text.replace(text.find(trace + area), trace.size() + area.size(), area + trace);
         ASSERT_EQ(text.size(), shapes.size());
         Write(path, text);
         const timespec times[2] = {{was.mtime / 1'000'000'000, was.mtime % 1'000'000'000},
                                    {was.mtime / 1'000'000'000, was.mtime % 1'000'000'000}};
         ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         FileStamp now;
         ASSERT_TRUE(StampOf(path.string(), now));
         ASSERT_EQ(now.size, was.size);
         ASSERT_EQ(now.mtime, was.mtime);
       },
       kSwitches, {"calls/shapes.c"}},
      // The database holds the whole model whatever reports a run asks for.
      {"only the function reports", [] {}, "-C15 -F3 -T7 -V15 -X5 -D1 -N0 -~b0 -~a7", {}},
      {"every report again", [] {}, kSwitches, {}},
      {"other switches", [] {}, "-C15 -F3 -T7 -V7 -L2 -A2 -X5 -Q6 -R15 -~t1 -H3 -D1 -N0 -~b0 -~a7", every},
      {"the switches of the database", [] {}, "-C15 -F3 -T7 -V7 -L2 -A2 -X5 -Q6 -R15 -~t1 -H3 -D1 -N0 -~b0 -~a7", {}},
      // The compiler's include paths from the environment find dialect/old.c's missing header.
      {"an include path in the environment", [] {}, kSwitches, every, "TALVO_JOBS=3 CPATH=dialect/inc"},
      {"the environment of the database", [] {}, kSwitches, {}, "TALVO_JOBS=3 CPATH=dialect/inc"},
  };
  for (const Step& step : steps) {
    step.change();
    const TalvoRun run = Disk(scratch, step.switches, kSources, step.environment);
    ASSERT_EQ(run.status, 0) << step.what << "\n" << run.err;
    EXPECT_EQ(Parsed(run), step.parsed) << step.what << "\n" << run.err;
    EXPECT_EQ(Reports(scratch, "disk"), FreshReports(scratch, step.switches, kSources, step.environment)) << step.what;
    ExpectViewsOfAFreshRun(scratch, step.switches, kSources, step.what, step.environment);
  }
  // A source left out is left out of the model too.
  const TalvoRun fewer = Disk(scratch, kSwitches, "calls/*.c");
  EXPECT_EQ(Parsed(fewer), (std::set<std::string>{"calls/main.c", "calls/shapes.c"}));
  EXPECT_EQ(Reports(scratch, "disk"), FreshReports(scratch, kSwitches, "calls/*.c"));
  ExpectViewsOfAFreshRun(scratch, kSwitches, "calls/*.c", "a source left out");
  SqlDatabase db;
  ASSERT_TRUE(db.Open((scratch.Path() / "disk.db").string()));
  EXPECT_EQ(db.Number("SELECT count(*) FROM units"), 2);
  EXPECT_EQ(db.Number("SELECT count(*) FROM files WHERE path LIKE '%io.cpp'"), 0);
}

// Units are saved on a thread of their own: every unit handed over, from several threads at
// once, is in the database and committed when the saver is done; once a save fails the rest
// are dropped without keeping anyone who hands one over waiting.
// A source changed, on the path that merges the units in SQL: the units of the others come
// from the database, the changed one is parsed, and the reports and views are a fresh run's.
TEST(TalvoStore, MergedInSqlAChangedSourceGivesTheReportsAndViewsOfAFreshRun) {
  TalvoScratch scratch;
  const std::string sql = "TALVO_SQL_MERGE=1 TALVO_JOBS=3";
  const TalvoRun first = Disk(scratch, kSwitches, kSources, sql);
  ASSERT_EQ(first.status, 0) << first.err;
  std::ofstream(scratch.Path() / "calls/shapes.c", std::ios::app)
      << "int extra(int n) { return helper(n) + shape_area(n); }\n";
  const TalvoRun later = Disk(scratch, kSwitches, kSources, sql);
  ASSERT_EQ(later.status, 0) << later.err;
  EXPECT_EQ(Parsed(later), (std::set<std::string>{"calls/shapes.c"})) << later.err;
  const auto changed = Reports(scratch, "disk");
  ASSERT_NE(changed.at("fsl").find("extra"), std::string::npos);
  EXPECT_EQ(changed, FreshReports(scratch));
  ExpectViewsOfAFreshRun(scratch, kSwitches, kSources, "merged in SQL after a change");
}

// The merge in SQL writes the views' tables whole: a later run merging in memory, which writes
// them again only where a segment's digest changed, never keeps rows of an earlier run in
// their place. Here a line added and taken away again keeps every table's row count.
TEST(TalvoStore, AMergeInMemoryAfterOneInSqlKeepsNoStaleRows) {
  TalvoScratch scratch;
  const fs::path shapes = scratch.Path() / "calls/shapes.c";
  std::string text;
  {
    std::ifstream in(shapes, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_EQ(Disk(scratch, kSwitches, kSources, "TALVO_SQL_MERGE=0").status, 0);
  Write(shapes, "/* moved */\n" + text);
  const TalvoRun sql = Disk(scratch, kSwitches, kSources, "TALVO_SQL_MERGE=1");
  ASSERT_EQ(sql.status, 0) << sql.err;
  ExpectViewsOfAFreshRun(scratch, kSwitches, kSources, "merged in SQL");
  Write(shapes, text);
  const TalvoRun memory = Disk(scratch, kSwitches, kSources, "TALVO_SQL_MERGE=0");
  ASSERT_EQ(memory.status, 0) << memory.err;
  EXPECT_EQ(Reports(scratch, "disk"), FreshReports(scratch));
  ExpectViewsOfAFreshRun(scratch, kSwitches, kSources, "merged in memory after SQL");
}

TEST(TalvoStore, TheSaverKeepsEveryUnitHandedOverAndAFailureHoldsUpNoOne) {
  TalvoScratch scratch;
  constexpr int kUnits = 150;  // more than wait in the saver's queue
  std::vector<ParsedUnit> units(kUnits);
  for (int i = 0; i < kUnits; ++i) {
    const fs::path source = scratch.Path() / ("u" + std::to_string(i) + ".c");
    Write(source, "int f" + std::to_string(i) + "(void) { return 0; }\n");
    ParsedUnit& u = units[static_cast<std::size_t>(i)];
    u.parsed = true;
    u.lines = 1;
    u.model.source = source.string();
    u.warnings = {"warning " + std::to_string(i)};
  }
  auto handOver = [&](UnitSaver& saver) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
      threads.emplace_back([&, t] {
        for (int i = t; i < kUnits; i += 4) saver.Save(units[static_cast<std::size_t>(i)]);
      });
    }
    for (std::thread& t : threads) t.join();
  };
  ModelStore store;
  std::string problem;
  ASSERT_TRUE(store.Open((scratch.Path() / "saved.db").string(), ParseRules{}, problem)) << problem;
  {
    UnitSaver saver(store);
    handOver(saver);
    EXPECT_TRUE(saver.Finish());
    EXPECT_FALSE(saver.Failed());
  }
  // Committed when the saver is done: another connection sees them all.
  SqlDatabase other;
  ASSERT_TRUE(other.Open((scratch.Path() / "saved.db").string()));
  EXPECT_EQ(other.Number("SELECT count(*) FROM units"), kUnits);
  for (const ParsedUnit& u : units) {
    ModelStore::SavedRows rows;
    ASSERT_TRUE(store.Read(u.model.source, rows)) << u.model.source;
    ParsedUnit back;
    ASSERT_EQ(store.Unpack(rows, back), ModelStore::Saved::Used) << u.model.source;
    EXPECT_EQ(back.model.source, u.model.source);
    EXPECT_EQ(back.warnings, u.warnings);
  }
  // A store that cannot be written: the first save fails, the others go nowhere.
  ModelStore closed;
  UnitSaver failing(closed);
  handOver(failing);
  EXPECT_TRUE(failing.Failed());
  EXPECT_FALSE(failing.Finish());
}

// The stamp of every report of a run, by extension.
std::map<std::string, FileStamp> ReportStamps(const TalvoScratch& scratch, const std::string& output) {
  std::map<std::string, FileStamp> stamps;
  for (const auto& [extension, text] : Reports(scratch, output)) {
    EXPECT_TRUE(StampOf((scratch.Path() / (output + "." + extension)).string(), stamps[extension])) << extension;
  }
  return stamps;
}

// A run that would write every report the same again writes none of them and tells what a
// run that takes every unit from the database tells; anything the reports are made of, or a
// report no longer as it was written, makes the next run write them all again.
TEST(TalvoStore, ARunWithNothingChangedKeepsTheReportsAndAnyChangeWritesThemAgain) {
  TalvoScratch scratch;
  const fs::path calls = scratch.Path() / "calls";
  constexpr const char* kLater = "SOURCE_DATE_EPOCH=1766620800 TALVO_JOBS=3";
  const auto fresh = FreshReports(scratch);
  ASSERT_EQ(Disk(scratch).status, 0);
  // What a run that takes every unit from the database tells, without the record.
  ForgetTheLastRun(scratch);
  const TalvoRun loaded = Disk(scratch);
  ASSERT_EQ(loaded.status, 0) << loaded.err;
  ASSERT_NE(loaded.out.find("\nReports written:\n"), std::string::npos) << loaded.out;
  const auto before = ReportStamps(scratch, "disk");
  ASSERT_EQ(before.size(), 16u);

  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a later write gets later times
  ASSERT_EQ(utimensat(AT_FDCWD, (calls / "main.c").c_str(), nullptr, 0), 0);  // touched, not changed
  const TalvoRun kept = Disk(scratch);
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(kept.err, loaded.err);
  std::string told = loaded.out;
  told.replace(told.find("Reports written:"), 16,
               "Reports up to date, as the last run wrote them (nothing they are made of has changed):");
  EXPECT_EQ(std::regex_replace(kept.out, std::regex("Time [0-9:]+"), "Time"),
            std::regex_replace(told, std::regex("Time [0-9:]+"), "Time"));
  EXPECT_EQ(ReportStamps(scratch, "disk"), before);
  EXPECT_EQ(Reports(scratch, "disk"), fresh);

  struct Case {
    const char* what;
    std::function<void()> change;
    const char* switches;
    const char* environment;
  };
  const std::string shapes = ReadText(calls / "shapes.c");
  const fs::path fxr = scratch.Path() / "disk.fxr";
  const Case cases[] = {
      {"a source changed", [&] { Write(calls / "shapes.c", shapes + "int later(void) { return twice(2); }\n"); },
       kSwitches, "TALVO_JOBS=3"},
      {"a header changed", [&] { Write(calls / "shapes.h", ReadText(calls / "shapes.h") + "int more(int);\n"); },
       kSwitches, "TALVO_JOBS=3"},
      {"a report deleted", [&] { fs::remove(scratch.Path() / "disk.fsm"); }, kSwitches, "TALVO_JOBS=3"},
      {"a report edited, its size and times as they were",
       [&] {
         FileStamp was;
         ASSERT_TRUE(StampOf(fxr.string(), was));
         std::string text = ReadText(fxr);
         text[text.size() / 2] = text[text.size() / 2] == 'x' ? 'y' : 'x';
         Write(fxr, text);
         const timespec times[2] = {{was.mtime / 1'000'000'000, was.mtime % 1'000'000'000},
                                    {was.mtime / 1'000'000'000, was.mtime % 1'000'000'000}};
         ASSERT_EQ(utimensat(AT_FDCWD, fxr.c_str(), times, 0), 0);
       },
       kSwitches, "TALVO_JOBS=3"},
      {"a switch changed", [] {}, "-C15 -F3 -T7 -V15 -L2 -A2 -X5 -Q6 -R15 -~t1 -H3 -D1 -N0 -~b0 -~a7 -W100",
       "TALVO_JOBS=3"},
      {"the switches as before", [] {}, kSwitches, "TALVO_JOBS=3"},
      {"another date", [] {}, kSwitches, kLater},
      {"the database damaged",
       [&] {
         SqlDatabase db;
         ASSERT_TRUE(db.Open((scratch.Path() / "disk.db").string()));
         ASSERT_TRUE(db.Execute("UPDATE units SET model = substr(model, 1, 40) || x'00' || substr(model, 42) "
                                "WHERE source = 'calls/io.cpp'"));
       },
       kSwitches, kLater},
  };
  for (const Case& c : cases) {
    const auto was = ReportStamps(scratch, "disk");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    c.change();
    const TalvoRun run = Disk(scratch, c.switches, kSources, c.environment);
    ASSERT_EQ(run.status, 0) << c.what << "\n" << run.err;
    EXPECT_NE(run.out.find("\nReports written:\n"), std::string::npos) << c.what << "\n" << run.out;
    const auto now = ReportStamps(scratch, "disk");
    for (const auto& [extension, stamp] : was) {
      EXPECT_FALSE(now.at(extension) == stamp) << c.what << ": " << extension << " kept";
    }
    const TalvoRun memory = scratch.Run(std::string(c.switches) + " -Ofresh " + kSources, c.environment);
    ASSERT_EQ(memory.status, 0) << memory.err;
    EXPECT_EQ(Reports(scratch, "disk"), Reports(scratch, "fresh")) << c.what;
    // The run that wrote them is the next one's record.
    const TalvoRun again = Disk(scratch, c.switches, kSources, c.environment);
    EXPECT_NE(again.out.find("\nReports up to date"), std::string::npos) << c.what << "\n" << again.out;
    EXPECT_EQ(ReportStamps(scratch, "disk"), now) << c.what;
  }

  // The front end hands the switches over in a response file of a new temporary folder each
  // session: the same text under another name keeps the reports, another text does not.
  const struct {
    const char* folder;
    const char* text;
    bool kept;
  } handed[] = {{"one", kSwitches, false}, {"two", kSwitches, true}, {"three", "-W100", false}};
  for (const auto& h : handed) {
    fs::create_directory(scratch.Path() / h.folder);
    Write(scratch.Path() / h.folder / "run.rsp", std::string(kSwitches) + "\n" + h.text + "\n");
    const std::string switches = std::string("@") + h.folder + "/run.rsp";
    const TalvoRun run = Disk(scratch, switches, kSources, kLater);
    ASSERT_EQ(run.status, 0) << h.folder << "\n" << run.err;
    EXPECT_EQ(run.out.find("\nReports up to date") != std::string::npos, h.kept) << h.folder << "\n" << run.out;
    scratch.Run(switches + " -Ofresh " + kSources, kLater);
    EXPECT_EQ(Reports(scratch, "disk"), Reports(scratch, "fresh")) << h.folder;
  }
}

TEST(TalvoStore, ADamagedOrForeignDatabaseIsReportedAndRebuilt) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> spoil;
    const char* message;
  };
  const auto sql = [](const char* statements) {
    return [statements](const fs::path& path) {
      SqlDatabase db;
      ASSERT_TRUE(db.Open(path.string()));
      ASSERT_TRUE(db.Execute(statements)) << db.Error();
    };
  };
  const Case cases[] = {
      {"not a database", [](const fs::path& path) { Write(path, std::string(5000, 'x')); },
       "REDEDavu: disk.db: not a database this analyser can read (step: file is not a database); it is moved to "
       "disk.db.bad and a new database is made\n"},
      {"another program's database", [](const fs::path& path) {
         for (const char* end : {"", "-wal", "-shm"}) fs::remove(path.string() + end);
         SqlDatabase db;
         ASSERT_TRUE(db.Open(path.string()));
         ASSERT_TRUE(db.Execute("CREATE TABLE units(x); INSERT INTO units VALUES(1)"));
       },
       "REDEDavu: disk.db: not a database of this analyser; it is moved to disk.db.bad and a new database is made\n"},
      {"another schema version", sql("PRAGMA user_version=99"),
       "REDEDavu: disk.db: a database of schema version 99, not 1; it is moved to disk.db.bad and a new database is made\n"},
      {"a changed row", sql("UPDATE unit_files SET path = 'calls/shapes.c' WHERE path = 'calls/shapes.h'"),
       "REDEDavu: disk.db: the database is damaged; it is moved to disk.db.bad and a new database is made\n"},
      {"a changed model", sql("UPDATE units SET model = substr(model, 1, 40) || x'00' || substr(model, 42)"),
       "REDEDavu: disk.db: the database is damaged; it is moved to disk.db.bad and a new database is made\n"},
      {"a missing table", sql("DROP TABLE unit_files"),
       "REDEDavu: disk.db: the database is damaged; it is moved to disk.db.bad and a new database is made\n"},
  };
  for (const Case& c : cases) {
    TalvoScratch scratch;
    const auto fresh = FreshReports(scratch);
    ASSERT_EQ(Disk(scratch).status, 0);
    c.spoil(scratch.Path() / "disk.db");
    const TalvoRun run = Disk(scratch);
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.message) << c.what << "\n" << run.err;
    EXPECT_EQ(Parsed(run).size(), 5u) << c.what << "\n" << run.err;
    EXPECT_EQ(Reports(scratch, "disk"), fresh) << c.what;
    EXPECT_TRUE(fs::exists(scratch.Path() / "disk.db.bad")) << c.what;
    const TalvoRun again = Disk(scratch);
    EXPECT_EQ(Parsed(again).size(), 0u) << c.what << "\n" << again.err;
    EXPECT_EQ(Reports(scratch, "disk"), fresh) << c.what;
  }
}

// Units saved by earlier builds carry a checksum taken a byte at a step; they are still used,
// and still found out when their rows changed.
TEST(TalvoStore, UnitsWithTheChecksumsOfEarlierBuildsAreUsedAndChecked) {
  const auto byteChecksums = [](const fs::path& path, bool spoilModel) {
    SqlDatabase db;
    ASSERT_TRUE(db.Open(path.string()));
    struct Unit {
      std::int64_t id;
      std::string checksum;
    };
    std::vector<Unit> units;
    {
      SqlStatement read(db, "SELECT id, lines, warnings, model FROM units ORDER BY id");
      while (read.Step()) {
        ValueDigest sum;
        sum.Add(read.Number(1));
        sum.Add(read.Text(2));
        SqlStatement files(db, "SELECT path, hash FROM unit_files WHERE unit = ? ORDER BY rowid");
        files.Bind(1, read.Number(0));
        while (files.Step()) {
          sum.Add(files.Text(0));
          sum.Add(files.Text(1));
        }
        sum.Add(read.BlobView(3));
        units.push_back({read.Number(0), HexHash(sum.hash)});
      }
    }
    ASSERT_EQ(units.size(), 5u);
    for (const Unit& u : units) {
      ASSERT_EQ(u.checksum.size(), 16u);
      ASSERT_TRUE(SqlStatement(db, "UPDATE units SET checksum = ? WHERE id = ?").Bind(1, u.checksum).Bind(2, u.id).Run())
          << db.Error();
    }
    if (spoilModel) {
      ASSERT_TRUE(db.Execute("UPDATE units SET model = substr(model, 1, 40) || x'00' || substr(model, 42)"));
    }
  };
  for (const bool spoil : {false, true}) {
    TalvoScratch scratch;
    const auto fresh = FreshReports(scratch);
    ASSERT_EQ(Disk(scratch).status, 0);
    byteChecksums(scratch.Path() / "disk.db", spoil);
    const TalvoRun run = Disk(scratch);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Parsed(run).size(), spoil ? 5u : 0u) << run.err;
    EXPECT_EQ(run.err.find("the database is damaged") != std::string::npos, spoil) << run.err;
    EXPECT_EQ(Reports(scratch, "disk"), fresh) << spoil;
  }
}

// Killed in the middle (kill -9), a run leaves what it committed; the next run uses that,
// parses the rest, and writes the reports of a fresh run.
TEST(TalvoStore, AnInterruptedRunLeavesADatabaseTheNextRunUses) {
  TalvoScratch scratch;
  const fs::path many = scratch.Path() / "many";
  fs::create_directory(many);
  constexpr int kFiles = 400;
  for (int i = 0; i < kFiles; ++i) {
    const std::string n = std::to_string(i), next = std::to_string((i + 1) % kFiles);
    Write(many / ("f" + n + ".c"), "int f" + next + "(int);\nint f" + n + "(int v) { return v > 0 ? f" + next +
                                       "(v - 1) : 0; }\nstatic int g(void) { return f" + n + "(1); }\n");
  }
  const fs::path log = scratch.Path() / "notices.txt";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (chdir(scratch.Path().c_str()) != 0) _exit(127);
    const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    const int out = open("/dev/null", O_WRONLY);
    dup2(out, 1);
    setenv("TALVO_JOBS", "1", 1);
    const std::string program = std::string(VANTO_BINARY_DIR) + "/bin/REDEDavu";
    execl(program.c_str(), "REDEDavu", "-C15", "-T3", "-D1", "-N0", "-~b0", "-Odisk", "many/*.c", nullptr);
    _exit(127);
  }
  // Until well past the first committed batch, then without warning.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < until) {
    const std::string text = ReadText(log);
    if (std::count(text.begin(), text.end(), '\n') >= 150) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it could be interrupted";

  const auto fresh = FreshReports(scratch, "-C15 -T3 -D1 -N0 -~b0", "many/*.c");
  const TalvoRun next = Disk(scratch, "-C15 -T3 -D1 -N0 -~b0", "many/*.c");
  ASSERT_EQ(next.status, 0) << next.err;
  const std::size_t parsed = Parsed(next).size();
  EXPECT_GT(parsed, 0u);
  EXPECT_LT(parsed, static_cast<std::size_t>(kFiles)) << "nothing of the interrupted run was used";
  EXPECT_EQ(Reports(scratch, "disk"), fresh);
}

}  // namespace
