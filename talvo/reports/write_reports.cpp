#include "talvo/reports/write_reports.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "talvo/work/memory_budget.h"
#include "talvo/work/task_pool.h"

namespace talvo {
namespace {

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
  for (const std::size_t i : order) {
    pool.Add([&, i] {
      ReportOutcome& r = outcomes[i];
      r.written = WriteReport(*r.kind, shared, r.kind->paged ? paged : plain, r.path, r.pages);
      ++finished;
    });
  }
  // What the writers free stays with the C library, in the heaps of the threads that freed it,
  // until it is given back: a watcher gives it back each time the process is above the budget.
  std::mutex watching;
  std::condition_variable done;
  bool over = false;
  std::thread watcher;
  if (budget != nullptr) {
    watcher = std::thread([&] {
      std::unique_lock<std::mutex> lock(watching);
      while (!done.wait_for(lock, std::chrono::milliseconds(10), [&] { return over; })) budget->Keep();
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
