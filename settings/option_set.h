// The settings record: every TALVO switch held as dialog state, plus the run variant and the
// two control-file names. One program-wide instance.
#pragma once

#include <cstdint>

#include "settings/fixed_text.h"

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
  Choice cppParsing = 103;
  Flag allowNestedComments = 0;
  Flag allowDollarInNames = 0;
  Flag ignoreLeadingUnderscore = 1;
  Choice unixParsing = 106;
  Flag trackMacroFunctions = 1;
  Flag trackLibraryRefs = 1;
  Flag trackExternPrototypes = 0;
  Flag trackIndirectRefs = 0;
  Choice macroExpansion = 205;
  Flag expandConstantsAlways = 0;
  Flag keepExpandedInput = 0;

  // Messages.
  Choice logMode = 102;
  Number beepCount = 2;
  Choice colorMode = 101;
  Choice noticeLevel = 105;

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
  Choice commentBlockMode = 102;
  Choice listingMode = 103;
  Choice metricsMode = 102;
  Flag metricsDebugCounters = 0;
  Flag identSystemList = 0;
  Flag identFunctionSummary = 0;
  Flag identFunctionXref = 1;
  Flag identSystemXref = 0;
  Choice classTreeMode = 202;

  // Layout.
  Choice treeLineStyle = 114;
  Choice highlightMode = 103;
  CodesText boldOnCodes{"027,071"};
  CodesText boldOffCodes{"027,072"};
  Flag actionDiagrams = 1;
  Flag actionDiagramComments = 1;
  Flag showFalsePreprocessor = 1;
  Flag splitMultiStatements = 0;
  Choice inlineCommentMode = 107;
  Flag rightAdjustSingleLine = 0;
  Flag rightAdjustMultiLine = 0;
  Number commentStartColumn = 40;
  Number commentEndColumn = 80;
  Choice braceAlignment = 101;
  Flag indentFunctionBraces = 1;
  Choice openingBraceMove = 104;
  Choice closingBraceMove = 107;
  Number spacesPerLevel = 4;
  Number spacesPerTab = 8;
  Flag indentCaseLabels = 0;
  Flag indentPreprocessor = 1;
  Choice operatorSpacing = 106;
  Flag spaceBeforeParen = 0;
  Flag spaceInsideParens = 0;
  Number linesPerPage = 65;
  TitleText userTitle;
  Number pageWidth = 80;
  Number bindingMargin = 0;
  Choice nullFunctionMode = 102;
  Flag suppressExtraIndent = 0;
  Flag suppressFileNames = 0;
  Flag suppressDefineConstants = 0;
  Flag suppressLocals = 0;
  Flag displayTypedefs = 0;
  Flag splitStructTag = 0;

  // File menu.
  Choice runVariant = 101;
  NameText openName;
  NameText saveName;

  bool operator==(const OptionSet&) const = default;
};

// The one settings record of the program.
extern OptionSet optionSet;

// Gives every field of the settings record its default, file names included.
void ResetOptions();
