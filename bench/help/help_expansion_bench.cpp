// Expansion of help topics against zlib inflating the same topics, and the sizes of both.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/help/generated_help.h"
#include "helpview/help_reader.h"
#include "tools/vantohelp/help_compiler.h"
#include "tools/vantohelp/line_records.h"

namespace {

using namespace helpview;

constexpr int kTopics = 4000;

// The vectors run parallel: index i in each stands for the same topic, in the order of the
// generated source. `first` is kept so that main can close the database at the end.
struct Corpus {
  std::vector<TopicRef> refs;
  std::vector<std::vector<std::uint8_t>> stored;  // as ReadTopic gives them
  std::vector<std::uint32_t> expandedSizes;
  std::vector<std::vector<std::uint8_t>> plain;    // the expanded text of each topic
  std::vector<std::vector<std::uint8_t>> deflated; // each topic by itself, zlib level 9
  std::uint64_t plainBytes = 0;
  std::uint64_t helpFileBytes = 0;
  std::uint64_t gzipBytes = 0;
  TopicRef first = 0;
};

Corpus& TheCorpus() {
  static Corpus c;
  return c;
}

// Compresses in one call: the buffer has room for deflateBound's worst case, so Z_FINISH needs no
// loop. Window bits of 15 + 16 ask zlib for a gzip wrapper, whose header and trailer thus count in
// the size.
std::uint64_t GzipSize(const std::vector<std::uint8_t>& bytes) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  std::vector<std::uint8_t> out(deflateBound(&z, bytes.size()) + 32);
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  std::uint64_t n = z.total_out;
  deflateEnd(&z);
  return n;
}

// Compiles the generated source, writes it to a temporary file, opens that as a database and reads
// each topic back in its stored form. The same topics are also encoded as plain line records for
// the zlib and gzip figures. A false result ends the program before any benchmark runs.
bool Prepare() {
  Corpus& c = TheCorpus();
  vantohelp::HelpSource source = helpbench::GenerateHelp(kTopics, 1234);
  std::vector<std::uint8_t> file;
  vantohelp::SourceError error;
  if (!vantohelp::CompileHelp(source, vantohelp::CompileOptions{}, file, error)) {
    std::fprintf(stderr, "%s\n", error.Text().c_str());
    return false;
  }
  c.helpFileBytes = file.size();
  std::string path = "/tmp/help_bench." + std::to_string(getpid()) + ".hlp";
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);
  c.first = OpenHelpDatabase(path.c_str());
  // The name is removed before the result of opening is checked, so a failed open leaves no file
  // behind; the topic reads below therefore cannot depend on the path.
  std::remove(path.c_str());
  if (!IsTopicRef(c.first)) return false;
  for (const vantohelp::HelpTopic& t : source.topics) {
    TopicRef r = LookupTopic(t.names[0].c_str(), c.first);
    std::uint32_t n = CompressedSize(r);
    std::vector<std::uint8_t> stored(n);
    std::uint32_t m = ReadTopic(r, stored.data(), n);
    if (m == 0) return false;
    c.refs.push_back(r);
    c.stored.push_back(stored);
    c.expandedSizes.push_back(m);
    std::vector<std::uint8_t> bytes;
    std::vector<bool> isText;
    vantohelp::EncodeLineRecords(t, bytes, isText);
    c.plainBytes += bytes.size();
    c.gzipBytes += GzipSize(bytes);
    // compress2 takes `size` as the room available and replaces it with the bytes written, hence
    // the resize after it.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> deflated(size);
    compress2(deflated.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9);
    deflated.resize(size);
    c.plain.push_back(std::move(bytes));
    c.deflated.push_back(std::move(deflated));
  }
  return true;
}

// One iteration expands the whole corpus. Both benchmarks count the same plain bytes per
// iteration, not their differing compressed input, which makes the two rates comparable.
void BM_HelpExpandTopic(benchmark::State& state) {
  Corpus& c = TheCorpus();
  std::vector<std::uint8_t> out(65544);
  for (auto _ : state) {
    for (std::size_t i = 0; i < c.refs.size(); ++i) {
      ExpandTopic(c.stored[i].data(), static_cast<std::uint32_t>(c.stored[i].size()), out.data(), c.expandedSizes[i],
                  c.refs[i]);
      // Keeps the compiler from treating the output as unused and dropping the work.
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.plainBytes));
}

void BM_ZlibInflateTopic(benchmark::State& state) {
  Corpus& c = TheCorpus();
  std::vector<std::uint8_t> out(65544);
  for (auto _ : state) {
    for (std::size_t i = 0; i < c.deflated.size(); ++i) {
      // uncompress overwrites `size` with the length it produced, so the full room is set again
      // for each topic.
      uLongf size = static_cast<uLongf>(out.size());
      uncompress(out.data(), &size, c.deflated[i].data(), static_cast<uLong>(c.deflated[i].size()));
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.plainBytes));
}

BENCHMARK(BM_HelpExpandTopic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflateTopic)->Unit(benchmark::kMillisecond);

// Keeps the bytes per second of each benchmark for the closing comparison, by the benchmark's
// own name: of repeated runs the median (the only figure left under
// --benchmark_report_aggregates_only), otherwise the run itself.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      auto it = r.counters.find("bytes_per_second");
      // A later entry under the same name replaces an earlier one, so a median reported after its
      // repetitions is the figure that stays.
      if (it != r.counters.end()) rates[r.run_name.function_name] = it->second.value;
    }
  }
  std::map<std::string, double> rates;
};

// The program's own help file against gzip -9 of each of its topics, when it has been built.
void ReportProgramHelp() {
  std::string path = std::string(VANTO_BINARY_DIR) + "/bin/VANTOdos.hlp";
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return;
  std::fseek(f, 0, SEEK_END);
  long fileSize = std::ftell(f);
  std::fclose(f);
  TopicRef first = OpenHelpDatabase(path.c_str());
  if (!IsTopicRef(first)) return;
  std::uint64_t gzip = 0, plain = 0;
  int topics = 0;
  TopicRef r = first;
  // Follows NextTopic until it returns to the first topic, gives 0, or a topic fails to read or
  // expand; the bound of 10000 ends a chain that never comes round.
  do {
    std::uint32_t n = CompressedSize(r);
    std::vector<std::uint8_t> stored(n);
    std::uint32_t m = ReadTopic(r, stored.data(), n);
    std::vector<std::uint8_t> t(m);
    if (m == 0 || ExpandTopic(stored.data(), n, t.data(), m, r) != ExpandResult::Expanded) break;
    // Leaves out the first 7 bytes and the last one, so 100 expanded bytes count as 92 of text.
    std::vector<std::uint8_t> text(t.begin() + 7, t.end() - 1);
    plain += text.size();
    gzip += GzipSize(text);
    ++topics;
    r = NextTopic(r);
  } while (r != first && r != 0 && topics < 10000);
  CloseHelpDatabase(first);
  std::printf("VANTOdos.hlp: %d topics, %llu bytes of expanded text, file %ld bytes, gzip -9 of each topic %llu "
              "bytes, ratio %.3f\n",
              topics, static_cast<unsigned long long>(plain), fileSize, static_cast<unsigned long long>(gzip),
              static_cast<double>(fileSize) / static_cast<double>(gzip));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The benchmarks read the shared corpus without filling it, so this must succeed before they
  // run.
  if (!Prepare()) return 1;
  Corpus& c = TheCorpus();
  // Check once that expansion gives back the compiled text.
  std::vector<std::uint8_t> out(65544);
  for (std::size_t i = 0; i < c.refs.size(); ++i) {
    ExpandTopic(c.stored[i].data(), static_cast<std::uint32_t>(c.stored[i].size()), out.data(), c.expandedSizes[i],
                c.refs[i]);
    // The line records start at byte 7 of the expanded topic, so the comparison skips what comes
    // before.
    if (!std::equal(c.plain[i].begin(), c.plain[i].end(), out.begin() + 7)) {
      std::fprintf(stderr, "topic %zu does not expand to its text\n", i);
      return 1;
    }
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The keys must match the benchmark function names. A benchmark that did not run, for instance
  // because of a filter, gets a rate of 0 here, and the guard below then avoids dividing by it.
  double help = reporter.rates["BM_HelpExpandTopic"], zlib = reporter.rates["BM_ZlibInflateTopic"];
  std::printf("\n%d topics, %llu bytes of expanded text\n", kTopics, static_cast<unsigned long long>(c.plainBytes));
  std::printf("expansion: help reader %.1f MB/s, zlib inflate %.1f MB/s, ratio %.2f\n", help / 1e6, zlib / 1e6,
              zlib > 0 ? help / zlib : 0.0);
  // A ratio below 1 means that the whole help file is smaller than its topics gzipped one by one.
  std::printf("size: help file %llu bytes, gzip -9 of each topic %llu bytes, ratio %.3f\n",
              static_cast<unsigned long long>(c.helpFileBytes), static_cast<unsigned long long>(c.gzipBytes),
              static_cast<double>(c.helpFileBytes) / static_cast<double>(c.gzipBytes));
  CloseHelpDatabase(c.first);
  ReportProgramHelp();
  benchmark::Shutdown();
  return 0;
}
