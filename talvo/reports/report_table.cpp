#include "talvo/reports/report.h"

namespace {

constexpr ReportKind kReports[] = {
    {"fsl", "System list of functions", [](const OptionSet& o) { return o.functionSystemList != 0; },
     WriteSystemList},
    {"fsm", "Function summary", [](const OptionSet& o) { return o.functionSummary != 0; }, WriteFunctionSummary},
    {"fxr", "Function cross-reference", [](const OptionSet& o) { return o.functionXref != 0; }, WriteFunctionXref},
    {"sxr", "System cross-reference", [](const OptionSet& o) { return o.functionSystemXref != 0; },
     WriteSystemXref},
    {"ffi", "Function versus files index", [](const OptionSet& o) { return o.functionFilesIndex != 0; },
     WriteFilesIndex},
    {"tag", "Tag file", [](const OptionSet& o) { return o.functionFilesTag != 0; }, WriteTagFile, false},
    {"str", "Summary tree", [](const OptionSet& o) { return o.summaryTree != 0; }, WriteSummaryTree},
    {"dtr", "Detailed tree", [](const OptionSet& o) { return o.detailedTree != 0; }, WriteDetailedTree},
};

}  // namespace

std::span<const ReportKind> ReportTable() { return kReports; }
