#include "talvo/store/last_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "talvo/parse/clang_libraries.h"
#include "talvo/store/unit_codec.h"

namespace talvo {
namespace {

std::string WholeFile(const std::string& path) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return "\x01 unreadable";
  std::string text;
  char chunk[1 << 14];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) text.append(chunk, n);
  std::fclose(in);
  return text;
}

// The rows of the record by name; the last, "record", holds the rest in one value.
const char* kSummaryNames[] = {"key", "defined", "calls", "written", "reformatted", "checksum", "record"};

}  // namespace

std::string RunKey(int argc, const char* const* argv, const RunSettings& settings, const std::string& date) {
  FileStamp program, reformatter;
  if (!StampOf("/proc/self/exe", program)) return "";
  // The reformatter's plugin is part of the program (a missing one counts as all zeros).
  StampOf(ReformatterPath(), reformatter);
  ValueDigest key;
  for (const FileStamp& part : {program, reformatter}) {
    for (const std::int64_t n : {part.size, part.mtime, part.ctime, part.inode}) key.Add(n);
  }
  // A response file counts by its text, not its name: the front end hands the switches over
  // in a new temporary folder each session. What its name changes (the sources it names, the
  // include paths) is in the key and the record by itself.
  key.Add(argc);
  for (int i = 1; i < argc; ++i) key.Add(argv[i][0] == '@' ? "@" : argv[i]);
  for (const std::string& file : settings.responseFiles) key.Add(WholeFile(file));
  char folder[4096];
  key.Add(getcwd(folder, sizeof folder) != nullptr ? folder : "\x01 unknown");
  // The environment the outputs depend on is in the parse rules the store adds to the key
  // (INCLUDE, the compiler's include paths) and in the date (SOURCE_DATE_EPOCH).
  key.Add(date);
  return HexHash(key.hash);
}

std::string LastRunChecksum(const LastRun& last) {
  // Taken a word at a step: the record holds every warning of the run, and is checked by every
  // run that would keep the reports.
  WordDigest sum;
  sum.Text(last.key);
  sum.Number(last.defined);
  sum.Number(last.calls);
  sum.Text(last.written);
  sum.Text(last.reformatted);
  sum.Number(static_cast<std::int64_t>(last.sources.size()));
  for (const LastRun::Source& s : last.sources) {
    sum.Text(s.name);
    sum.Text(s.source);
    sum.Text(s.notice);
    sum.Number(static_cast<std::int64_t>(s.warnings.size()));
    for (const std::string& w : s.warnings) sum.Text(w);
  }
  sum.Number(static_cast<std::int64_t>(last.lateWarnings.size()));
  for (const std::string& w : last.lateWarnings) sum.Text(w);
  sum.Number(static_cast<std::int64_t>(last.outputs.size()));
  for (const auto& [path, stamp] : last.outputs) {
    sum.Text(path);
    for (const std::int64_t n : {stamp.size, stamp.mtime, stamp.ctime, stamp.inode}) sum.Number(n);
  }
  sum.Number(static_cast<std::int64_t>(last.files.size()));
  for (const auto& [path, hash] : last.files) {
    sum.Text(path);
    sum.Text(hash);
  }
  return "w" + HexHash(sum.Value());
}

bool ReadLastRun(SqlDatabase& db, LastRun& last) {
  int found = 0;
  bool decoded = false;
  {
    SqlStatement summary(db, "SELECT name, value FROM last_run");
    while (summary.Step()) {
      const std::string name = summary.Text(0);
      if (name == "record") {
        decoded = DecodeRecord(summary.Blob(1), last);
        ++found;
        continue;
      }
      const std::string value = summary.Text(1);
      if (name == "key") last.key = value;
      else if (name == "defined") last.defined = std::atoll(value.c_str());
      else if (name == "calls") last.calls = std::atoll(value.c_str());
      else if (name == "written") last.written = value;
      else if (name == "reformatted") last.reformatted = value;
      else if (name == "checksum") last.checksum = value;
      else continue;
      ++found;
    }
  }
  return found == static_cast<int>(std::size(kSummaryNames)) && decoded && !last.key.empty() && db.Error().empty();
}

bool ForgetLastRun(SqlDatabase& db) { return db.Execute("DELETE FROM last_run"); }

bool WriteLastRun(SqlDatabase& db, const LastRun& last) {
  if (!ForgetLastRun(db)) return false;
  bool ok = true;
  SqlStatement summary(db, "INSERT INTO last_run(name, value) VALUES(?, ?)");
  const std::string values[] = {last.key, std::to_string(last.defined), std::to_string(last.calls), last.written,
                                last.reformatted, LastRunChecksum(last)};
  for (std::size_t i = 0; i < std::size(values); ++i) {
    ok = ok && summary.Bind(1, std::string(kSummaryNames[i])).Bind(2, values[i]).Run();
  }
  // The rest is one value: some 15,000 rows for a thousand sources, read back by every run that
  // may keep the reports.
  return ok && summary.Bind(1, std::string("record")).BindBlob(2, EncodeRecord(last)).Run();
}

}  // namespace talvo
