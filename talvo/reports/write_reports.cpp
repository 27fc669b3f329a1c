#include "talvo/reports/write_reports.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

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

std::vector<ReportOutcome> WriteReports(const ReportContext& context, const std::string& output, unsigned jobs) {
  std::vector<ReportOutcome> outcomes;
  for (const ReportKind& kind : ReportTable()) {
    if (kind.wanted(context.settings.options)) outcomes.push_back({&kind, output + "." + kind.extension});
  }
  const OptionSet& o = context.settings.options;
  const PageLayout paged{o.linesPerPage, o.pageWidth, o.bindingMargin, context.settings.userTitle, ReportDate()};
  const PageLayout plain{0, 0, 0, "", ""};
  // The longest reports start first, so that they are not left to run alone at the end.
  std::vector<std::size_t> order(outcomes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return outcomes[a].kind->cost > outcomes[b].kind->cost;
  });
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < order.size(); i = next++) {
      ReportOutcome& r = outcomes[order[i]];
      r.written = WriteReport(*r.kind, context, r.kind->paged ? paged : plain, r.path, r.pages);
    }
  };
  const unsigned workers = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(outcomes.size())));
  std::vector<std::thread> threads;
  for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  return outcomes;
}
