// Writing the reports the switches ask for, several at a time: each report is one file with a
// page writer of its own, and the writers only read the program model.
#pragma once

#include <string>
#include <vector>

#include "talvo/reports/report.h"
#include "talvo/work/memory_budget.h"

namespace talvo {

struct ReportOutcome {
  const ReportKind* kind = nullptr;
  std::string path;  // "<output>.<extension>"
  bool written = false;
  int pages = 0;
};

// Writes each wanted report to "<output>.<extension>" on up to `jobs` threads. The outcomes
// come in the order of the report table, however the writing was shared out. With a budget,
// the process gives back free memory above it while the reports are written.
std::vector<ReportOutcome> WriteReports(const ReportContext& context, const std::string& output, unsigned jobs,
                                        MemoryBudget* budget = nullptr);

}  // namespace talvo
