// TALVO [@RESPONSE | SWITCH | SOURCE]...: analyses C and C++ sources and writes the reports
// the switches ask for, "<output>.<extension>" in the current directory.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "talvo/cli/run_settings.h"
#include "talvo/messages/messages.h"
#include "talvo/model/unit_model.h"
#include "talvo/pages/page_writer.h"
#include "talvo/parse/clang_libraries.h"
#include "talvo/parse/parse_all.h"
#include "talvo/reformat/reformatter.h"
#include "talvo/reports/write_reports.h"
#include "talvo/sources/find_sources.h"
#include "talvo/store/kept_parts.h"
#include "talvo/store/load_saved.h"
#include "talvo/work/memory_budget.h"
#include "talvo/store/model_store.h"
#include "talvo/store/staged_merge.h"
#include "talvo/store/table_reader.h"
#include "talvo/store/unit_saver.h"
#include "talvo/store/unit_stager.h"
#include "tools/program_info/program_info.h"

using namespace talvo;

namespace {

constexpr const char kUsage[] =
    "usage: TALVO [@RESPONSE | SWITCH | SOURCE]...\n       TALVO --help | --version\n";
constexpr const char kDescription[] =
    "Analyses C and C++ sources and writes the reports the switches ask for, as\n"
    "<output>.<extension> in the current directory. Response files hold switch lines,\n"
    "\"@\" lines and source names in the control-file format VANTO writes.\n";

// REDEDavu gives the memory its parse workers have freed back to the system whenever it holds
// more than this, so that the model merged beside them has room under 256 MB; above it, again
// each time it has grown by the step. Giving back costs every thread, and what is given back
// below the peak is taken again before it: so only near the top.
constexpr long kMemoryBudgetKilobytes = 224 * 1024;
constexpr long kMemoryStepKilobytes = 8 * 1024;

// From this many sources REDEDavu stages the units in SQL and merges them there instead of in
// memory: the merge in memory holds some 50 KB a source (430 MB for 8,391 kernel sources) and
// fits beside the parse workers under 256 MB up to about a thousand, while the merge in SQL
// holds its page cache whatever the size but takes two to three and a half times as long.
constexpr std::size_t kSqlMergeSources = 1500;

// TALVO_SQL_MERGE=1 merges in SQL whatever the number of sources, 0 never.
bool MergeInSql(std::size_t sources) {
  const char* value = std::getenv("TALVO_SQL_MERGE");
  if (value == nullptr || *value == '\0') return sources >= kSqlMergeSources;
  return std::string(value) != "0";
}

std::string BaseName(const char* path) {
  const std::string p = path;
  const std::size_t slash = p.find_last_of('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

// "1 source file", "2 source files".
std::string Count(std::size_t n, const std::string& what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

int main(int argc, char** argv) {
  ParseOnTheWorkersThemselves();
  const std::string program = BaseName(argv[0]);
  const int info = program_info::AnswerInfoOption(argc, argv, program.c_str(), kUsage, kDescription);
  if (info >= 0) return info;
  const RunSettings settings = ReadCommandLine(program.c_str(), argc, argv);
  const std::string output = settings.outputName.empty() ? kDefaultOutputName : settings.outputName;
  const bool terminal = isatty(2) != 0;
  Messages messages(program.c_str(), settings, terminal);
  if (!messages.OpenLog(output + ".log")) messages.Warning(output + ".log: the log file cannot be written");

  const FoundSources found = FindSources(settings.sources);
  for (const std::string& pattern : found.unmatched) {
    std::size_t i = 0;
    while (i < settings.sources.size() && settings.sources[i] != pattern) ++i;
    messages.Warning(settings.sourcePlaces[i] + ": no source file matches " + pattern);
  }
  if (found.files.empty()) {
    messages.Warning("command line: no source files to analyse");
    messages.Finish(program + ": nothing analysed.");
    return 1;
  }

  // The disk-based variant keeps the model in "<output>.db" and uses again what an earlier run
  // saved of the units whose files are unchanged. It reads the whole model whatever reports
  // are asked for, so that the database is complete and a unit serves every later run.
  const bool onDisk = program == "REDEDavu";
  ParseRules rules = MakeParseRules(settings);
  if (onDisk) rules.readStructure = rules.readDetails = rules.readIdentifiers = rules.readClasses = true;
  const unsigned jobs = ParseJobs();
  std::size_t done = 0;
  std::set<std::string> warned;  // a header's problem is told once, not once per source
  ModelBuilder builder;
  ModelStore store;
  // The big parts of the model (each source's structure, each definition's details) are kept
  // out of memory as units are merged, and read back one at a time by the reports.
  KeptParts kept;
  const bool keeping = onDisk && kept.Open();
  if (keeping) builder.KeepPartsIn(kept);
  bool storing = false;
  if (onDisk) {
    std::string problem;
    storing = store.Open(output + ".db", rules, problem);
    if (!problem.empty()) messages.Warning(problem);
  }
  // The units are merged in memory by the builder, or staged and merged in SQL.
  std::optional<UnitStager> stager;
  auto startStaging = [&] {
    stager.emplace();
    if (!stager->Open()) {
      stager.reset();
      return;
    }
    stager->KeepPartsIn(kept);
  };
  if (storing && keeping && MergeInSql(found.files.size())) startStaging();
  auto describe = [&](const ParsedUnit& unit, const auto& model) {
    std::string notice = model.source;
    if (messages.Wants(NoticeLevel::Lines)) notice += ": " + Count(unit.lines, "line");
    if (messages.Wants(NoticeLevel::Functions)) {
      notice += (messages.Wants(NoticeLevel::Lines) ? ", " : ": ") + Count(model.defined, "function");
    }
    return notice;
  };
  // What the run tells of its sources is kept with what it wrote: a later run that would
  // write it all the same again tells the same and writes nothing (last_run.h).
  LastRun last;
  std::map<std::string, LastRun::Source> told;
  auto announce = [&](const std::vector<std::string>& warnings, const std::string& source, const std::string& notice,
                      bool unchanged) {
    ++done;
    for (const std::string& w : warnings) {
      if (warned.insert(w).second) messages.Warning(w);
    }
    messages.Progress(done, found.files.size(), source);
    const std::string said = unchanged ? notice + " (unchanged)" : notice;
    if (!terminal) messages.Notice(said + " (" + std::to_string(done) + " of " + std::to_string(found.files.size()) + ")");
    else if (messages.Wants(NoticeLevel::Functions)) messages.Notice(said);
    if (storing) told[source] = {"", source, notice, warnings};
  };
  auto summarise = [&](std::size_t defined, std::size_t calls, const std::string& reports) {
    std::string summary = program + ": " + Count(found.files.size(), "source file") + ", " +
                          Count(defined, "function") + " defined, " + Count(calls, "call") + "; " +
                          Count(static_cast<std::size_t>(messages.Warnings()), "warning") + ".\nTime " +
                          messages.Elapsed() + " on " + Count(jobs, "core");
    if (messages.Wants(NoticeLevel::Memory)) summary += "; peak memory " + std::to_string(PeakMemoryKilobytes() / 1024) + " MB";
    messages.Finish(summary + "." + reports);
  };
  if (storing) last.key = RunKey(argc, argv, settings, ReportDate());
  if (storing && store.RecallLastRun(last.key, found.files, jobs, last)) {
    storing = false;  // the record stays as it is: what is told now is not kept again
    messages.HoldNotices(true);
    for (const LastRun::Source& s : last.sources) announce(s.warnings, s.source, s.notice, true);
    for (const std::string& w : last.lateWarnings) messages.Warning(w);
    messages.HoldNotices(false);
    const std::string reports =
        last.written.empty() ? "\nNo reports written."
                             : "\nReports up to date, as the last run wrote them (nothing they are made of has changed):" +
                                   last.written;
    summarise(static_cast<std::size_t>(last.defined), static_cast<std::size_t>(last.calls), reports + last.reformatted);
    return 0;
  }
  if (storing && !store.ForgetLastRun()) {
    messages.Warning(output + ".db: the database cannot be written (" + store.Error() + ")");
    storing = false;
  }
  // Units used again are told once they all could be read: a damaged database is found out
  // before anything of it is shown.
  std::vector<std::string> toParse;
  struct Reused {
    std::vector<std::string> warnings;
    std::string source, notice;
  };
  std::vector<Reused> reused;
  // Units used again are decoded on worker threads and merged here: what they held is freed
  // into the workers' memory, which the workers give back above the budget.
  MemoryBudget budget(kMemoryBudgetKilobytes, kMemoryStepKilobytes);
  if (onDisk) GiveBackHeapTops();
  auto reuse = [&](ParsedUnit& unit, const auto& model) {
    reused.push_back({std::move(unit.warnings), model.source, describe(unit, model)});
  };
  if (storing && stager) {
    LoadSavedUnits<UnitStager>(store, found.files, jobs, toParse, *stager, reuse, [&] { budget.Keep(); });
  } else if (storing) {
    LoadSavedUnits<ModelBuilder>(store, found.files, jobs, toParse, builder, reuse, [&] { budget.Keep(); });
  } else {
    toParse = found.files;
  }
  if (store.Damaged()) {
    std::string problem = output + ".db: the database is damaged";
    storing = store.Rebuild(problem);
    messages.Warning(problem);
    builder = ModelBuilder{};
    if (keeping) builder.KeepPartsIn(kept);
    // The merge in SQL writes into the database: without one it is done in memory.
    if (stager && storing) startStaging();
    else stager.reset();
    reused.clear();
    toParse = found.files;
  }
  // libclang is loaded only now, for a run that parses a source.
  if (std::string unloadable; !toParse.empty() && !LibclangLoaded(unloadable)) {
    messages.Warning(unloadable);
    messages.Finish(program + ": nothing analysed.");
    return 1;
  }
  messages.HoldNotices(true);
  for (const Reused& unit : reused) announce(unit.warnings, unit.source, unit.notice, true);
  messages.HoldNotices(false);
  reused.clear();
  // Each unit is encoded for the database by the worker that parsed it and saved on a thread
  // of its own, and its texts are numbered for the builder on that worker too (the unit keeps
  // only its source's name), while the units are merged here.
  std::optional<UnitSaver> saver;
  if (storing) saver.emplace(store);
  auto tellSaveFailure = [&] {
    if (!storing || !saver->Failed()) return;
    messages.Warning(output + ".db: the database cannot be written (" + store.Error() + ")");
    storing = false;
  };
  std::vector<PreparedUnit> prepared(stager ? 0 : toParse.size());
  std::vector<StagedUnit> staged(stager ? toParse.size() : 0);
  std::atomic<bool> everyUnitParsed{true};
  const UnitFinished onWorker = [&](std::size_t i, ParsedUnit& unit) {
    if (!unit.parsed) everyUnitParsed = false;
    if (saver) saver->Save(unit);
    if (stager) {
      staged[i] = stager->Prepare(std::move(unit.model));
      unit.model.source = staged[i].source;
    } else {
      prepared[i] = builder.Prepare(std::move(unit.model));
      unit.model.source = prepared[i].source;
    }
    if (onDisk) budget.Keep();
  };
  ParseAll(toParse, rules, jobs, [&](std::size_t i, ParsedUnit& unit) {
    tellSaveFailure();
    if (stager) {
      announce(unit.warnings, staged[i].source, describe(unit, staged[i]), false);
      stager->Add(std::move(staged[i]));
      staged[i] = StagedUnit{};
    } else {
      announce(unit.warnings, prepared[i].source, describe(unit, prepared[i]), false);
      builder.Add(std::move(prepared[i]));
    }
  }, onWorker);
  if (saver) saver->Close();  // the units are committed while the model is built
  // Every source is told: what was told once is no longer needed, nor is libclang's code.
  std::set<std::string>().swap(warned);
  if (onDisk) SetLibclangAside();
  if (onDisk) MemoryBudget::GiveBack();
  if (onDisk) builder.GiveBackWith([&] { budget.Keep(); });
  // Staged units are merged into the database's program tables once the saver is done with
  // the database; the reports and the views' tables are then made from those tables, and no
  // Program is ever held.
  bool merged = true;
  const bool mergingInSql = stager.has_value();
  TableReader reader;
  if (mergingInSql) {
    if (saver) saver->Finish();
    merged = stager->Finish() && MergeStagedUnits(stager->Database(), output + ".db", rules.trackLibrary) &&
             reader.Open(output + ".db");
    if (!merged) {
      const std::string& why = !stager->Error().empty() ? stager->Error()
                               : !stager->Database().Error().empty() ? stager->Database().Error()
                               : !store.Error().empty() ? store.Error()
                                                        : reader.Error();
      messages.Warning(output + ".db: the units cannot be merged (" + why + ")");
    }
    stager.reset();
    MemoryBudget::GiveBack();
  }
  if (!merged) {
    messages.Finish(program + ": no reports written.");
    return 1;
  }
  std::optional<Program> model;
  if (!mergingInSql) model = builder.Finish(rules.trackLibrary, jobs);
  std::optional<ProgramView> inMemory;
  if (model) inMemory.emplace(*model);
  const ModelView* view = model ? static_cast<const ModelView*>(&*inMemory) : &reader;
  std::size_t defined = 0;
  bool topFound = settings.topFunction.empty();
  for (FunctionId id = 0; static_cast<std::size_t>(id) < view->FunctionCount(); ++id) {
    const Held<Function> f = view->FunctionAt(id);
    defined += f->Defined() && f->kind == FunctionKind::Function;
    topFound = topFound || f->name == settings.topFunction;
  }
  const std::size_t calls = view->CallCount();
  // What the builder still holds is let go (and given back) on a thread of its own while the
  // reports are written.
  std::thread spent([held = std::move(builder), onDisk]() mutable {
    { ModelBuilder gone = std::move(held); }
    if (onDisk) MemoryBudget::GiveBack();
  });
  if (saver) saver->Finish();
  tellSaveFailure();

  if (!topFound) {
    last.lateWarnings.push_back("-M: no function " + settings.topFunction + " in the sources");
    messages.Warning(last.lateWarnings.back());
  }
  // The model's tables are written on a thread of their own while the reports are written:
  // the store's connection is used by nothing else meanwhile, and the model is only read.
  std::vector<std::string> sources;
  if (storing) {
    for (const std::string& source : found.files) sources.push_back(CleanPath(source));
  }
  bool tablesWritten = true;
  std::thread tables;
  // Merged in memory, with REDEDAVU_TABLE_REPORTS=1 the reports are read from the database
  // too: the model is written into its program tables, and the Program goes before the
  // reports are written.
  const char* fromTablesSwitch = std::getenv("REDEDAVU_TABLE_REPORTS");
  if (model && storing && keeping && fromTablesSwitch != nullptr && std::string(fromTablesSwitch) == "1") {
    tablesWritten = store.Finish(*model, sources);
    if (tablesWritten && store.WriteProgram(*model) && reader.Open(output + ".db")) {
      view = &reader;
      inMemory.reset();
      model.reset();
      MemoryBudget::GiveBack();
      messages.Notice(output + ".db: the reports are read from the model's tables");
    } else if (tablesWritten) {
      messages.Warning(output + ".db: the reports are written from memory (" +
                       (store.Error().empty() ? reader.Error() : store.Error()) + ")");
    }
  } else if (storing && model) {
    tables = std::thread([&] { tablesWritten = store.Finish(*model, sources); });
  } else if (storing) {
    tables = std::thread([&] { tablesWritten = store.FinishFromTables(sources); });
  }
  const settings::OptionSet& o = settings.options;
  std::optional<ProgramParts> held;
  if (model && !keeping) held.emplace(*model);
  if (keeping) kept.Serve(*view);
  const ModelParts& parts = keeping ? static_cast<const ModelParts&>(kept) : *held;
  const ReportContext context{*view, parts, settings, GlyphsFor(o.treeLineStyle), o.suppressFileNames == 0,
                              o.suppressExtraIndent == 0};
  std::string written;
  int failures = 0;
  bool stamped = true;
  for (const ReportOutcome& r : WriteReports(context, output, jobs, onDisk ? &budget : nullptr)) {
    if (!r.written) {
      messages.Warning(r.path + ": the report cannot be written");
      ++failures;
      continue;
    }
    written += "\n  " + r.path + "  " + r.kind->name +
               (r.kind->paged ? ", " + std::to_string(r.pages) + (r.pages == 1 ? " page" : " pages") : "");
    // Each output's stamp is taken once it is written, to tell later whether it is still that.
    stamped = StampOf(r.path, last.outputs.emplace_back(r.path, FileStamp{}).second) && stamped;
  }
  std::string reformatted;
  if (o.listingMode == 104) {
    const ReformatReport report = ReformatSources(found.files, context, rules, jobs, [&](const std::string& w) {
      last.lateWarnings.push_back(w);
      messages.Warning(w);
    });
    failures += report.failures;
    for (const std::string& source : found.files) {
      const std::string name = ReformattedName(source);
      stamped = StampOf(name, last.outputs.emplace_back(name, FileStamp{}).second) && stamped;
    }
    for (const std::string& line : report.written) reformatted += "\n  " + line;
    reformatted = "\nReformatted sources (" + std::to_string(report.written.size()) + " of " +
                  std::to_string(found.files.size()) + ", each checked token for token):" + reformatted;
  }
  if (tables.joinable()) tables.join();
  spent.join();
  if (!tablesWritten) messages.Warning(output + ".db: the database cannot be written (" + store.Error() + ")");
  if (keeping && kept.Failed()) {
    messages.Warning("the scratch file of the model's parts failed; the reports written are incomplete");
    ++failures;
  }
  if (reader.Failed()) {
    messages.Warning(output + ".db: the model could not be read back; the reports written are incomplete");
    ++failures;
  }
  // Only a run that wrote everything it was asked to is kept for the next run to compare with.
  if (storing && tablesWritten && failures == 0 && everyUnitParsed && stamped) {
    last.defined = static_cast<std::int64_t>(defined);
    last.calls = static_cast<std::int64_t>(calls);
    last.written = written;
    last.reformatted = reformatted;
    bool everySourceTold = true;
    for (const std::string& source : found.files) {
      const auto t = told.find(CleanPath(source));
      everySourceTold = everySourceTold && t != told.end();
      last.sources.push_back(t != told.end() ? std::move(t->second) : LastRun::Source{});
      last.sources.back().name = source;
    }
    if (everySourceTold && !store.RecordLastRun(last, found.files)) {
      messages.Warning(output + ".db: the database cannot be written (" + store.Error() + ")");
    }
  }
  summarise(defined, calls, (written.empty() ? "\nNo reports written." : "\nReports written:" + written) + reformatted);
  return failures > 0 ? 1 : 0;
}
