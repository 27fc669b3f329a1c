#include "talvo/parse/parse_all.h"

#include <clang-c/Index.h>
#include <pthread.h>

#include <atomic>
#include <cstdlib>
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

void OnWorkers(std::size_t count, unsigned jobs, const WorkerTask& task) {
  if (count == 0) return;  // not even an index to make (that alone takes some 10 ms)
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    CXIndex index = clang_createIndex(0, 0);
    for (std::size_t i = next++; i < count; i = next++) task(index, i);
    clang_disposeIndex(index);
  };
  const unsigned workers = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(count)));
  std::vector<std::thread> threads;
  for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
}

void ParseAll(const std::vector<std::string>& sources, const ParseRules& rules, unsigned jobs,
              const UnitFinished& finished, const UnitFinished& onWorker) {
  // The workers parse on threads of their own; this thread takes each unit as it comes.
  WorkQueue<std::pair<std::size_t, ParsedUnit>> parsed(kUnitsWaiting);
  std::thread parsing([&] {
    OnWorkers(sources.size(), jobs, [&](void* index, std::size_t i) {
      ParsedUnit unit = ParseUnit(index, sources[i], rules);
      if (onWorker) onWorker(i, unit);
      parsed.Push({i, std::move(unit)});
    });
    parsed.Close();
  });
  while (std::optional<std::pair<std::size_t, ParsedUnit>> unit = parsed.Pop()) {
    if (finished) finished(unit->first, unit->second);
  }
  parsing.join();
}

}  // namespace talvo
