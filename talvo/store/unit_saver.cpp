#include "talvo/store/unit_saver.h"

namespace talvo {
namespace {

// Units waiting to be saved: small (a unit's model is encoded and compressed), and a few dozen
// keep the workers from ever waiting on a commit.
constexpr std::size_t kUnitsWaiting = 64;

}  // namespace

UnitSaver::UnitSaver(ModelStore& store) : store_(store), jobs_(kUnitsWaiting), thread_([this] { Work(); }) {}

UnitSaver::~UnitSaver() { Finish(); }

void UnitSaver::Save(const ParsedUnit& unit) {
  if (Failed()) return;
  Job job;
  job.encoded = ModelStore::Encode(unit);
  job.unit.model.source = unit.model.source;
  job.unit.warnings = unit.warnings;
  job.unit.lines = unit.lines;
  job.unit.parsed = unit.parsed;
  job.unit.includes = unit.includes;
  job.unit.missing = unit.missing;
  jobs_.Push(std::move(job));
}

void UnitSaver::Work() {
  while (std::optional<Job> job = jobs_.Pop()) {
    // After a failure the rest are taken and dropped, so that no one waits to hand one over.
    if (!Failed() && !store_.Save(job->unit, job->encoded)) failed_.store(true, std::memory_order_release);
  }
  if (!Failed() && !store_.CommitUnits()) failed_.store(true, std::memory_order_release);
}

void UnitSaver::Close() { jobs_.Close(); }

bool UnitSaver::Finish() {
  if (thread_.joinable()) {
    Close();
    thread_.join();
  }
  return !Failed();
}

}  // namespace talvo
