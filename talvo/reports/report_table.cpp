/*
 * Ties each report's extension and page title to a test on the options and to the function that
 * writes it, and estimates the memory a report will hold. Rows are filled by position in the order
 * of ReportKind's fields, and fields left off the end take the defaults declared there. The tag
 * file is the one row that is not paged. The tests read nothing but the options, so they need no
 * model.
 */
#include "talvo/reports/report.h"

namespace talvo {
namespace {

// The costs are the times each takes, roughly, written alone; the holds what each was measured
// to hold above the model's own, the identifier reports mostly SQLite's sorter and page cache
// (both bounded) when the model is read from the database.

constexpr ReportKind kReports[] = {
    {"fsl", "System list of functions", [](const settings::OptionSet& o) { return o.functionSystemList != 0; },
     WriteSystemList},
    {"fsm", "Function summary", [](const settings::OptionSet& o) { return o.functionSummary != 0; }, WriteFunctionSummary},
    {"fxr", "Function cross-reference", [](const settings::OptionSet& o) { return o.functionXref != 0; }, WriteFunctionXref, true, 2, 2048},
    {"sxr", "System cross-reference", [](const settings::OptionSet& o) { return o.functionSystemXref != 0; },
     WriteSystemXref},
    {"ffi", "Function versus files index", [](const settings::OptionSet& o) { return o.functionFilesIndex != 0; },
     WriteFilesIndex, true, 1, 1024, 28},
    {"tag", "Tag file", [](const settings::OptionSet& o) { return o.functionFilesTag != 0; }, WriteTagFile, false, 1, 1024, 56},
    {"str", "Summary tree", [](const settings::OptionSet& o) { return o.summaryTree != 0; }, WriteSummaryTree, true, 1, 1024, 16},
    {"dtr", "Detailed tree", [](const settings::OptionSet& o) { return o.detailedTree != 0; }, WriteDetailedTree, true, 1, 1024, 16},
    {"lst", "Listing", [](const settings::OptionSet& o) { return o.listingMode == 102 || o.listingMode == 103; }, WriteListing, true, 6, 12288},
    {"doc", "Comment documentation", [](const settings::OptionSet& o) { return o.commentBlockMode == 104; }, WriteCommentDocs, true, 1, 1024, 16},
    {"met", "Metrics", [](const settings::OptionSet& o) { return o.metricsMode == 102 || o.metricsMode == 103; }, WriteMetrics, true, 1, 1024, 16},
    {"isl", "System list of identifiers", [](const settings::OptionSet& o) { return o.identSystemList != 0; },
     WriteIdentifierList, true, 4, 6144},
    {"ism", "Function summary of identifiers", [](const settings::OptionSet& o) { return o.identFunctionSummary != 0; },
     WriteIdentifierSummary, true, 4, 6144},
    {"ixr", "Identifier cross-reference by function", [](const settings::OptionSet& o) { return o.identFunctionXref != 0; },
     WriteIdentifierXref, true, 5, 6144},
    {"isx", "System cross-reference of identifiers", [](const settings::OptionSet& o) { return o.identSystemXref != 0; },
     WriteIdentifierSystemXref, true, 4, 6144},
    {"ctr", "Class tree", [](const settings::OptionSet& o) { return o.classTreeMode == 201; }, WriteClassTree},
};

}  // namespace

// The span views an array with static lifetime, so it stays valid after the call.
std::span<const ReportKind> ReportTable() { return kReports; }

// The part that grows with the model is counted in bytes and brought down to whole kilobytes,
// dropping any remainder: for the files index, 1024 fixed plus 28 bytes for each of 10,240
// functions gives 1024 + 280 = 1304. The product is taken in 64 bits, so a large model does not
// overflow an int.
long ExpectedHold(const ReportKind& kind, const ModelView& model) {
  return kind.holdKilobytes + static_cast<long>(static_cast<std::uint64_t>(kind.holdPerFunction) * model.FunctionCount() / 1024);
}

}  // namespace talvo
