// The settings record: every TALVO switch held as dialog state, plus the run variant and the
// two control-file names. One program-wide instance.
#pragma once

#include <cstdint>

#include "base/resource_ids.h"
#include "settings/fixed_text.h"

namespace settings {

// Kinds of field: a choice holds the control number of the selected radio button, a flag is on
// when non-zero, a number is a plain 16-bit value.
using Choice = std::int16_t;
using Flag = std::int16_t;
using Number = std::int16_t;

using NameText = FixedText<32>;
using CodesText = FixedText<20>;
using TitleText = FixedText<40>;

constexpr int kIncludePathCount = 5;
constexpr int kControlFileCount = 3;
constexpr int kDefineCount = 5;
constexpr int kSourceFileCount = 5;

struct OptionSet {
  // Parsing.
  Choice cppParsing = IDC_CPP_DISABLE;
  Flag allowNestedComments = 0;
  Flag allowDollarInNames = 0;
  Flag ignoreLeadingUnderscore = 1;
  Choice unixParsing = IDC_UNIX_DISABLE;
  Flag trackMacroFunctions = 1;
  Flag trackLibraryRefs = 1;
  Flag trackExternPrototypes = 0;
  Flag trackIndirectRefs = 0;
  Choice macroExpansion = IDC_DEFINE_MACROS_EXPANDED;
  Flag expandConstantsAlways = 0;
  Flag keepExpandedInput = 0;

  // Messages.
  Choice logMode = IDC_DISPLAY_NEW_LOG;
  Number beepCount = 2;
  Choice colorMode = IDC_COLOR_COLOR;
  Choice noticeLevel = IDC_NOTICES_MEMORY;

  // Inputs and output.
  Flag useIncludeVariable = 0;
  NameText includePaths[kIncludePathCount];
  NameText controlFiles[kControlFileCount];
  NameText defines[kDefineCount];
  NameText sourceFiles[kSourceFileCount];
  NameText outputName;

  // Reports.
  Flag functionSystemList = 0;
  Flag functionSummary = 0;
  Flag functionXref = 1;
  Flag functionSystemXref = 0;
  Flag functionFilesIndex = 1;
  Flag functionFilesTag = 0;
  Flag summaryTree = 1;
  Flag detailedTree = 0;
  Flag treePathNames = 0;
  NameText topFunction;
  Choice commentBlockMode = IDC_COMMENTS_GENERATE;
  Choice listingMode = IDC_LIST_NUMBERED;
  Choice metricsMode = IDC_METRICS_PATHS;
  Flag metricsDebugCounters = 0;
  Flag identSystemList = 0;
  Flag identFunctionSummary = 0;
  Flag identFunctionXref = 1;
  Flag identSystemXref = 0;
  Choice classTreeMode = IDC_CPPTREE_DISABLE;

  // Layout.
  Choice treeLineStyle = IDC_GRAPHICS_ASCII;
  Choice highlightMode = IDC_GRAPHICS_NORMAL;
  CodesText boldOnCodes{"027,071"};
  CodesText boldOffCodes{"027,072"};
  Flag actionDiagrams = 1;
  Flag actionDiagramComments = 1;
  Flag showFalsePreprocessor = 1;
  Flag splitMultiStatements = 0;
  Choice inlineCommentMode = IDC_REFORMAT_COMMENTS_ALIGNED;
  Flag rightAdjustSingleLine = 0;
  Flag rightAdjustMultiLine = 0;
  Number commentStartColumn = 40;
  Number commentEndColumn = 80;
  Choice braceAlignment = IDC_BRACES_ALIGN_LEFT;
  Flag indentFunctionBraces = 1;
  Choice openingBraceMove = IDC_BRACES_OPENING_KEPT;
  Choice closingBraceMove = IDC_BRACES_CLOSING_KEPT;
  Number spacesPerLevel = 4;
  Number spacesPerTab = 8;
  Flag indentCaseLabels = 0;
  Flag indentPreprocessor = 1;
  Choice operatorSpacing = IDC_INDENT_SPACING_KEPT;
  Flag spaceBeforeParen = 0;
  Flag spaceInsideParens = 0;
  Number linesPerPage = 65;
  TitleText userTitle;
  Number pageWidth = 80;
  Number bindingMargin = 0;
  Choice nullFunctionMode = IDC_REPORTS_SHOW_NULL;
  Flag suppressExtraIndent = 0;
  Flag suppressFileNames = 0;
  Flag suppressDefineConstants = 0;
  Flag suppressLocals = 0;
  Flag displayTypedefs = 0;
  Flag splitStructTag = 0;

  // File menu.
  Choice runVariant = IDC_RUN_TALVO;
  NameText openName;
  NameText saveName;

  bool operator==(const OptionSet&) const = default;
};

// The one settings record of the program.
extern OptionSet optionSet;

// Gives every field of the settings record its default, file names included.
void ResetOptions();

}  // namespace settings
