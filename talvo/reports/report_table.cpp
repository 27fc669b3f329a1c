#include "talvo/reports/report.h"

namespace talvo {
namespace {

constexpr ReportKind kReports[] = {
    {"fsl", "System list of functions", [](const settings::OptionSet& o) { return o.functionSystemList != 0; },
     WriteSystemList},
    {"fsm", "Function summary", [](const settings::OptionSet& o) { return o.functionSummary != 0; }, WriteFunctionSummary},
    {"fxr", "Function cross-reference", [](const settings::OptionSet& o) { return o.functionXref != 0; }, WriteFunctionXref},
    {"sxr", "System cross-reference", [](const settings::OptionSet& o) { return o.functionSystemXref != 0; },
     WriteSystemXref},
    {"ffi", "Function versus files index", [](const settings::OptionSet& o) { return o.functionFilesIndex != 0; },
     WriteFilesIndex},
    {"tag", "Tag file", [](const settings::OptionSet& o) { return o.functionFilesTag != 0; }, WriteTagFile, false},
    {"str", "Summary tree", [](const settings::OptionSet& o) { return o.summaryTree != 0; }, WriteSummaryTree},
    {"dtr", "Detailed tree", [](const settings::OptionSet& o) { return o.detailedTree != 0; }, WriteDetailedTree},
    {"lst", "Listing", [](const settings::OptionSet& o) { return o.listingMode == 102 || o.listingMode == 103; }, WriteListing, true, 8},
    {"doc", "Comment documentation", [](const settings::OptionSet& o) { return o.commentBlockMode == 104; }, WriteCommentDocs},
    {"met", "Metrics", [](const settings::OptionSet& o) { return o.metricsMode == 102 || o.metricsMode == 103; }, WriteMetrics},
    {"isl", "System list of identifiers", [](const settings::OptionSet& o) { return o.identSystemList != 0; },
     WriteIdentifierList, true, 2},
    {"ism", "Function summary of identifiers", [](const settings::OptionSet& o) { return o.identFunctionSummary != 0; },
     WriteIdentifierSummary},
    {"ixr", "Identifier cross-reference by function", [](const settings::OptionSet& o) { return o.identFunctionXref != 0; },
     WriteIdentifierXref},
    {"isx", "System cross-reference of identifiers", [](const settings::OptionSet& o) { return o.identSystemXref != 0; },
     WriteIdentifierSystemXref, true, 2},
    {"ctr", "Class tree", [](const settings::OptionSet& o) { return o.classTreeMode == 201; }, WriteClassTree},
};

}  // namespace

std::span<const ReportKind> ReportTable() { return kReports; }

}  // namespace talvo
