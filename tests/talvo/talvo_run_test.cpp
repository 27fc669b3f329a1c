// A run as a whole: the same reports in any parse order and from both variants, the summary,
// the log, the beeps, the progress display on a terminal.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/talvo/talvo_run.h"

namespace {

// The wildcards are expanded by the shell in Run, and the sources come to five, as the summary
// checked below says.
constexpr const char* kEverything =
    "-C15 -F3 -T7 -V15 -L2 -A2 -X5 -Q6 -R15 -~t1 -D1 -~b0 calls/*.c calls/io.cpp dialect/*.c -~a7";

// Works on a copy, so the run itself keeps its log and database. Erasing a name that is not there
// does nothing, which lets one function serve the runs of both programs.
std::map<std::string, std::string> Reports(const TalvoRun& run) {
  std::map<std::string, std::string> reports = run.files;
  reports.erase("TALVO.log");
  reports.erase("TALVO.db");  // the disk-based variant's model
  return reports;
}

TEST(TalvoRun, ReportsAreTheSameInAnyParseOrderAndFromBothVariants) {
  TalvoScratch scratch;
  const TalvoRun one = scratch.Run(kEverything, "TALVO_JOBS=1");
  ASSERT_EQ(one.status, 0) << one.err;
  // Without this count, runs that wrote nothing would compare as equal.
  ASSERT_EQ(Reports(one).size(), 15u);
  for (const char* jobs : {"TALVO_JOBS=4", "TALVO_JOBS=16"}) {
    // Run deletes the TALVO.* files first, so each run's reports count as new again. The maps
    // compare names as well as contents.
    const TalvoRun many = scratch.Run(kEverything, jobs);
    EXPECT_EQ(Reports(many), Reports(one)) << jobs;
  }
  const TalvoRun disk = scratch.Run(kEverything, "TALVO_JOBS=3", "REDEDavu");
  EXPECT_EQ(Reports(disk), Reports(one));
  EXPECT_NE(disk.out.find("REDEDavu: 5 source files"), std::string::npos) << disk.out;
}

TEST(TalvoRun, TheSummaryNamesEveryReportWritten) {
  TalvoScratch scratch;
  const TalvoRun run = scratch.Run("-C5 -F2 -T0 -L0 -Q0 -R0 -D1 -~b0 -Omine calls/*.c");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("TALVO: 2 source files, 9 functions defined,"), std::string::npos) << run.out;
  // Only the start of the time is matched, since the rest differs from run to run.
  EXPECT_NE(run.out.find("\nTime 0:0"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" on 1 core; peak memory "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n  mine.fsl  System list of functions, 1 page\n  mine.fxr  Function "
                         "cross-reference, 1 page\n  mine.tag  Tag file\n"),
            std::string::npos)
      << run.out;
  std::vector<std::string> names;
  for (const auto& [name, text] : run.files) names.push_back(name);
  // The map hands out its names sorted, so the list can be compared whole; a log or any other
  // extra file would fail it too.
  EXPECT_EQ(names, (std::vector<std::string>{"mine.fsl", "mine.fxr", "mine.tag"}));
}

// Reports are written several at a time; one that cannot be written (a folder holds its name)
// is told and fails the run, the others are written and listed in their usual order.
TEST(TalvoRun, AReportThatCannotBeWrittenIsToldAndTheOthersAreWritten) {
  TalvoScratch scratch;
  // These folders survive the clean-up in Run, which removes only names starting with TALVO. or
  // out., and they never show in run.files, which takes regular files alone.
  std::filesystem::create_directory(scratch.Path() / "mine.fxr");
  std::filesystem::create_directory(scratch.Path() / "mine.lst");
  const TalvoRun run = scratch.Run("-C15 -F2 -T0 -L1 -Q0 -R0 -D1 -~b0 -Omine calls/*.c", "TALVO_JOBS=8");
  EXPECT_EQ(run.status, 1);
  // One string holds both messages, so their order is checked as well, although eight jobs are
  // allowed.
  EXPECT_NE(run.err.find("TALVO: mine.fxr: the report cannot be written\nTALVO: mine.lst: the report cannot be written\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("Reports written:\n  mine.fsl  System list of functions, 1 page\n  mine.fsm  Function "
                         "summary, 1 page\n  mine.sxr  System cross-reference, 1 page\n  mine.tag  Tag file\n"),
            std::string::npos)
      << run.out;
  for (const char* name : {"mine.fsl", "mine.fsm", "mine.sxr", "mine.tag"}) EXPECT_EQ(run.files.count(name), 1u) << name;
  // Nothing may be left under the .new name when the report's own name is taken.
  EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "mine.fxr.new"));
}

// Names and patterns match in any case, each file is analysed once however often it is named.
TEST(TalvoRun, SourceNamesMatchInAnyCase) {
  TalvoScratch scratch;
  const TalvoRun run = scratch.Run("-D1 -~b0 -C0 -F0 -T0 -N0 calls/*.C calls/SHAPES.C calls/Sh?pes.c calls/io.cpp");
  EXPECT_NE(run.out.find("TALVO: 3 source files,"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("TALVO: calls/shapes.c (2 of 3)"), std::string::npos) << run.err;
}

TEST(TalvoRun, NothingToAnalyseFails) {
  TalvoScratch scratch;
  const TalvoRun run = scratch.Run("-D1 nothing*.c");
  EXPECT_EQ(run.status, 1);
  // The whole error output is compared, down to the two beeps at its end; no -~b switch is given
  // here to change their number.
  EXPECT_EQ(run.err, "TALVO: command line: no source file matches nothing*.c\n"
                     "TALVO: command line: no source files to analyse\n\a\a");
  EXPECT_TRUE(run.files.empty());
}

// -IINCLUDE adds the paths of $INCLUDE, split at ":" and ";".
TEST(TalvoRun, IncludePathsFromTheEnvironment) {
  TalvoScratch scratch;
  const std::string switches = "-D1 -~b0 -C2 -F0 -T0 -~a7 -~dUSE_EXTRA dialect/old.c";
  // The quotes around the value are for the shell, where a bare ";" would end the command. The
  // folder that matters stands between the two separators, so it is found only if both split. Both
  // runs have the same variable and differ in the switch alone.
  const TalvoRun without = scratch.Run(switches, "TALVO_JOBS=1 INCLUDE='nowhere;dialect/inc:elsewhere'");
  EXPECT_NE(without.err.find("'extra.h' file not found"), std::string::npos) << without.err;
  const TalvoRun with = scratch.Run("-IINCLUDE " + switches, "TALVO_JOBS=1 INCLUDE='nowhere;dialect/inc:elsewhere'");
  EXPECT_EQ(with.err.find("file not found"), std::string::npos) << with.err;
  EXPECT_NE(with.files.at("TALVO.fsm").find("calls:     count$, extra"), std::string::npos);
}

TEST(TalvoRun, TheLogIsNewAppendedOrNone) {
  TalvoScratch scratch;
  // Counts the summaries in a log. Each run adds one, so the count tells how many runs the log
  // holds.
  auto runs = [](const std::string& log) {
    std::size_t n = 0;
    for (std::size_t at = log.find("TALVO: 1 source file,"); at != std::string::npos;
         at = log.find("TALVO: 1 source file,", at + 1)) {
      ++n;
    }
    return n;
  };
  // The three runs share log.log, a name Run does not clean up, so each finds the log of the one
  // before. For the same reason the later runs do not list it in run.files, and it is read from
  // the folder instead.
  TalvoRun run = scratch.Run("-D2 -N0 -C0 -F0 -T0 -Olog calls/main.c");
  ASSERT_EQ(run.files.count("log.log"), 1u);
  const std::string first = run.files["log.log"];
  // rfind with position 0 matches only at the start, so nothing may come before the warning in a
  // new log.
  EXPECT_EQ(first.rfind("warning: calls/main.c:3: 'missing.h' file not found\ncalls/main.c (1 of 1)\n", 0), 0u)
      << first;
  EXPECT_EQ(runs(first), 1u);
  run = scratch.Run("-D0 -N0 -C0 -F0 -T0 -Olog calls/main.c");
  EXPECT_EQ(runs(ReadText(scratch.Path() / "log.log")), 2u);
  // Back from two summaries to one: -D2 starts the log again, where -D0 added to it.
  run = scratch.Run("-D2 -N0 -C0 -F0 -T0 -Olog calls/main.c");
  EXPECT_EQ(runs(ReadText(scratch.Path() / "log.log")), 1u);
  // A name not used before, because a log.log left by the earlier runs would be missing from
  // run.files whether or not it was written.
  run = scratch.Run("-D1 -N0 -C0 -F0 -T0 -Onolog calls/main.c");
  EXPECT_EQ(run.files.count("nolog.log"), 0u);
}

TEST(TalvoRun, BeepsAtTheEnd) {
  TalvoScratch scratch;
  // Zero shows that the beeps can be turned off, and three that the number is followed.
  for (const int beeps : {0, 3}) {
    const TalvoRun run = scratch.Run("-D1 -C0 -F0 -T0 -~b" + std::to_string(beeps) + " calls/shapes.c");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\a'), beeps);
  }
}

// On a terminal the progress is one line rewritten in place; colour unless -~c0 or NO_COLOR.
TEST(TalvoRun, ProgressOnATerminalInColourOrNot) {
  if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "script is not installed";
  TalvoScratch scratch;
  // Run sends the output to files, so it cannot show what a terminal gets. Here script runs the
  // program on a pseudo-terminal; its own record goes to /dev/null, and what it passes on to
  // standard output is kept in the typescript file. The program's path is in single quotes inside
  // the double-quoted -c command, so a space in it does no harm.
  auto capture = [&](const std::string& switches, const std::string& environment) {
    const std::string typescript = scratch.Path().string() + "/typescript";
    const std::string command = "cd '" + scratch.Path().string() + "' && env " + environment +
                                " TALVO_JOBS=1 script -q -e -c \"'" + VANTO_BINARY_DIR +
                                "/bin/TALVO' -D1 -~b0 -C0 -F0 -T0 -N0 " + switches +
                                " calls/shapes.c calls/io.cpp\" /dev/null > '" + typescript + "' 2>&1";
    std::system(command.c_str());
    return ReadText(typescript);
  };
  const std::string colour = capture("-~c1", "-u NO_COLOR");
  // The counter is bold cyan and the colour is reset before the file name.
  EXPECT_NE(colour.find("\x1b[1;36m1/2\x1b[0m calls/"), std::string::npos) << colour;
  // Carriage return, then erase to the end of the line: this is what rewrites the line in place,
  // so no rest of a longer name stays behind.
  EXPECT_NE(colour.find("\r\x1b[K"), std::string::npos) << colour;
  EXPECT_NE(colour.find("TALVO: 2 source files"), std::string::npos) << colour;
  const std::string plain = capture("-~c0", "-u NO_COLOR");
  EXPECT_NE(plain.find("TALVO: 2/2 calls/"), std::string::npos) << plain;
  // Looks for the start of a bold sequence only; other escape sequences may still appear.
  EXPECT_EQ(plain.find("\x1b[1"), std::string::npos) << plain;
  // NO_COLOR wins even over the switch that asks for colour.
  const std::string noColour = capture("-~c1", "NO_COLOR=1");
  EXPECT_EQ(noColour.find("\x1b[1"), std::string::npos) << noColour;
}

}  // namespace

// A function defined in two sources: the same model whichever source is parsed first.
TEST(TalvoRun, AFunctionDefinedTwiceGivesTheSameReportsInAnyOrder) {
  TalvoScratch scratch;
  // The job count is left at Run's default of one, so the order on the command line is what
  // changes between the two runs.
  const TalvoRun ab = scratch.Run("-C1 -F2 -Q2 -R1 -D1 -~b0 twins/a.c twins/b.c");
  ASSERT_EQ(ab.status, 0) << ab.err;
  const TalvoRun ba = scratch.Run("-C1 -F2 -Q2 -R1 -D1 -~b0 twins/b.c twins/a.c");
  // Each run has its own copy of the files in memory, so the first can still be compared after the
  // second has removed its reports from the folder.
  EXPECT_EQ(Reports(ba), Reports(ab));
}
