#include "talvo/parse/parse_all.h"

#include <clang-c/Index.h>
#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

#include "talvo/work/work_queue.h"

namespace talvo {
namespace {

// Units parsed and waiting for `finished`: a few, so that the workers seldom wait for it and the
// units waiting never take much memory.
constexpr std::size_t kUnitsWaiting = 4;

}  // namespace

unsigned ParseJobs() {
  if (const char* text = std::getenv("TALVO_JOBS")) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && n > 0) return static_cast<unsigned>(n > 256 ? 256 : n);
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? cores : 1;
}

void ParseOnTheWorkersThemselves() {
  setenv("LIBCLANG_NOTHREADS", "1", 0);
  // The stack libclang would have given its thread, for threads started from now on.
  constexpr std::size_t kParseStack = 8 << 20;
  pthread_attr_t attributes;
  std::size_t stack = 0;
  if (pthread_getattr_default_np(&attributes) != 0) return;
  if (pthread_attr_getstacksize(&attributes, &stack) == 0 && stack < kParseStack &&
      pthread_attr_setstacksize(&attributes, kParseStack) == 0) {
    pthread_setattr_default_np(&attributes);
  }
  pthread_attr_destroy(&attributes);
}

namespace {

// Runs task(index, i) on `jobs` threads for each i that `next` gives, until it gives none.
void OnWorkers(std::size_t count, unsigned jobs, const std::function<std::optional<std::size_t>()>& next,
               const WorkerTask& task) {
  if (count == 0) return;  // not even an index to make (that alone takes some 10 ms)
  auto work = [&] {
    CXIndex index = clang_createIndex(0, 0);
    while (const std::optional<std::size_t> i = next()) task(index, *i);
    clang_disposeIndex(index);
  };
  const unsigned workers = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(count)));
  std::vector<std::thread> threads;
  for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
}

}  // namespace

void OnWorkers(std::size_t count, unsigned jobs, const WorkerTask& task) {
  std::atomic<std::size_t> taken{0};
  OnWorkers(count, jobs, [&]() -> std::optional<std::size_t> {
    const std::size_t i = taken++;
    if (i < count) return i;
    return std::nullopt;
  }, task);
}

void ParseAll(const std::vector<std::string>& sources, const ParseRules& rules, unsigned jobs,
              const UnitFinished& finished, const UnitFinished& onWorker, ParseAdmission* admission) {
  // The workers parse on threads of their own; this thread takes each unit as it comes.
  WorkQueue<std::pair<std::size_t, ParsedUnit>> parsed(kUnitsWaiting);
  std::thread parsing([&] {
    const WorkerTask parse = [&](void* index, std::size_t i) {
      ParsedUnit unit = ParseUnit(index, sources[i], rules);
      if (onWorker) onWorker(i, unit);
      // What the unit still holds once the worker is done with it is handed on; its parse is over.
      if (admission != nullptr) admission->Finished(i, ParseAdmission::CostOf(unit.libclangBytes));
      parsed.Push({i, std::move(unit)});
    };
    if (admission != nullptr) OnWorkers(sources.size(), jobs, [&] { return admission->Next(); }, parse);
    else OnWorkers(sources.size(), jobs, parse);
    parsed.Close();
  });
  while (std::optional<std::pair<std::size_t, ParsedUnit>> unit = parsed.Pop()) {
    if (finished) finished(unit->first, unit->second);
  }
  parsing.join();
}

}  // namespace talvo
