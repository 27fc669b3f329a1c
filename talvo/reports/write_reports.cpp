#include "talvo/reports/write_reports.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "talvo/work/memory_budget.h"
#include "talvo/work/task_pool.h"

namespace talvo {
namespace {

// What a writer sharing out its work holds on each thread it takes, roughly (the listing: the
// sources it lays out ahead), in kilobytes.
constexpr long kSharedHoldKilobytes = 4096;

// Writes one report to a new file that replaces the old one only when it is complete.
bool WriteReport(const ReportKind& kind, const ReportContext& context, const PageLayout& layout,
                 const std::string& path, int& pages) {
  const std::string written = path + ".new";
  std::FILE* out = std::fopen(written.c_str(), "wb");
  if (out == nullptr) return false;
  PageWriter writer(out, layout, kind.name);
  kind.write(context, writer);
  pages = writer.Page();
  const bool ok = writer.Flush() && std::ferror(out) == 0;
  if (std::fclose(out) != 0 || !ok || std::rename(written.c_str(), path.c_str()) != 0) {
    std::remove(written.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::vector<ReportOutcome> WriteReports(const ReportContext& context, const std::string& output, unsigned jobs,
                                        MemoryBudget* budget) {
  std::vector<ReportOutcome> outcomes;
  for (const ReportKind& kind : ReportTable()) {
    if (kind.wanted(context.settings.options)) outcomes.push_back({&kind, output + "." + kind.extension});
  }
  const settings::OptionSet& o = context.settings.options;
  const PageLayout paged{o.linesPerPage, o.pageWidth, o.bindingMargin, context.settings.userTitle, ReportDate()};
  const PageLayout plain{0, 0, 0, "", ""};
  // The longest reports start first, so that they are not left to run alone at the end.
  std::vector<std::size_t> order(outcomes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return outcomes[a].kind->cost > outcomes[b].kind->cost;
  });
  const unsigned workers = std::max(1u, std::min<unsigned>(jobs, 256));
  // The writers' large blocks (a source's text, its listing) are not kept by each thread.
  if (workers > 1) ReturnLargeBlocksWhenFreed();
  TaskPool pool(workers - 1);
  ReportContext shared = context;
  shared.pool = &pool;
  std::atomic<std::size_t> finished{0};
  // Within a budget, a report starts only while what the reports being written are expected to
  // hold fits in what the process has left of it when they start (less a step: what they free
  // is given back only once the process is over it), the first in order that fits each time
  // one ends; one runs however large it is.
  const long room = budget != nullptr ? budget->Kilobytes() - budget->StepKilobytes() - ResidentKilobytes() : LONG_MAX;
  // A writer that shares out work of its own (the listing) holds more on each thread it takes:
  // it does so only while all of them at once fit as well.
  long all = 0;
  for (const ReportOutcome& r : outcomes) all += ExpectedHold(*r.kind, context.model);
  if (budget != nullptr && all + static_cast<long>(workers) * kSharedHoldKilobytes > room) shared.pool = nullptr;
  std::mutex admitting;
  std::vector<bool> started(order.size(), false);
  std::size_t running = 0;
  long holding = 0;
  std::function<void()> admit = [&] {
    for (std::size_t k = 0; k < order.size(); ++k) {
      if (started[k]) continue;
      const std::size_t i = order[k];
      const long hold = budget != nullptr ? ExpectedHold(*outcomes[i].kind, context.model) : 0;
      if (running > 0 && holding + hold > room) continue;
      started[k] = true;
      ++running;
      holding += hold;
      pool.Add([&, i, hold] {
        ReportOutcome& r = outcomes[i];
        r.written = WriteReport(*r.kind, shared, r.kind->paged ? paged : plain, r.path, r.pages);
        {
          const std::lock_guard<std::mutex> lock(admitting);
          --running;
          holding -= hold;
          admit();
        }
        ++finished;
      });
    }
  };
  {
    const std::lock_guard<std::mutex> lock(admitting);
    admit();
  }
  // What the writers free stays with the C library, in the heaps of the threads that freed it,
  // until it is given back: a watcher gives it back each time the process is above the budget
  // less two steps, and above that again each half step, so that what the writers take between
  // two looks stays under the budget.
  std::mutex watching;
  std::condition_variable done;
  bool over = false;
  std::thread watcher;
  std::optional<MemoryBudget> early;
  if (budget != nullptr) early.emplace(budget->Kilobytes() - 2 * budget->StepKilobytes(), budget->StepKilobytes() / 2);
  if (early) {
    watcher = std::thread([&] {
      std::unique_lock<std::mutex> lock(watching);
      while (!done.wait_for(lock, std::chrono::milliseconds(10), [&] { return over; })) early->Keep();
    });
  }
  pool.RunUntil([&] { return finished == outcomes.size(); });
  if (watcher.joinable()) {
    {
      std::lock_guard<std::mutex> lock(watching);
      over = true;
    }
    done.notify_one();
    watcher.join();
  }
  return outcomes;
}

}  // namespace talvo
