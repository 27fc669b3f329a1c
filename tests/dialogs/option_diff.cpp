/*
 * Compares two settings records field by field and builds the text that explains a failed test.
 * Number fields are walked through a table of names and member pointers, the text arrays slot by
 * slot, and the single texts one at a time, all through one Compare template that writes a line
 * only on a difference. The tests decide pass or fail with the record's own operator==, so this
 * text explains a failure but does not cause one.
 */
#include "tests/dialogs/option_diff.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <utility>

using namespace settings;

namespace {

// Radio group options appear as the number of the chosen control id, not as its name. Both Show
// functions must stay above Compare: for a plain number, a template finds only the overloads
// declared before it.
std::string Show(std::int16_t value) { return std::to_string(value); }

// Accepts a text of any capacity. The quotes make an empty text or trailing blanks visible in the
// message, as in: outputName: "report ", expected "report".
template <std::size_t N>
std::string Show(const FixedText<N>& text) {
  return '"' + std::string(text.c_str()) + '"';
}

// Both values share one type, so texts of different capacity cannot be compared by mistake. A
// pageWidth of 80 where 132 was wanted gives "  pageWidth: 80, expected 132", and equal values
// write nothing.
template <typename T>
void Compare(std::ostringstream& out, const std::string& name, const T& got, const T& want) {
  if (!(got == want)) out << "  " << name << ": " << Show(got) << ", expected " << Show(want) << "\n";
}

using Field = std::int16_t OptionSet::*;

// Each row pairs a printed name with the member it reads, so the two must be kept in step by hand.
// The pointer type admits 16-bit members only; a field of another type needs its own Compare call
// below. A number field added to the settings needs a row here, or a difference in it would fail a
// test without being named.
const std::pair<const char*, Field> kNumberFields[] = {
    {"cppParsing", &OptionSet::cppParsing},
    {"allowNestedComments", &OptionSet::allowNestedComments},
    {"allowDollarInNames", &OptionSet::allowDollarInNames},
    {"ignoreLeadingUnderscore", &OptionSet::ignoreLeadingUnderscore},
    {"unixParsing", &OptionSet::unixParsing},
    {"trackMacroFunctions", &OptionSet::trackMacroFunctions},
    {"trackLibraryRefs", &OptionSet::trackLibraryRefs},
    {"trackExternPrototypes", &OptionSet::trackExternPrototypes},
    {"trackIndirectRefs", &OptionSet::trackIndirectRefs},
    {"macroExpansion", &OptionSet::macroExpansion},
    {"expandConstantsAlways", &OptionSet::expandConstantsAlways},
    {"keepExpandedInput", &OptionSet::keepExpandedInput},
    {"logMode", &OptionSet::logMode},
    {"beepCount", &OptionSet::beepCount},
    {"colorMode", &OptionSet::colorMode},
    {"noticeLevel", &OptionSet::noticeLevel},
    {"useIncludeVariable", &OptionSet::useIncludeVariable},
    {"functionSystemList", &OptionSet::functionSystemList},
    {"functionSummary", &OptionSet::functionSummary},
    {"functionXref", &OptionSet::functionXref},
    {"functionSystemXref", &OptionSet::functionSystemXref},
    {"functionFilesIndex", &OptionSet::functionFilesIndex},
    {"functionFilesTag", &OptionSet::functionFilesTag},
    {"summaryTree", &OptionSet::summaryTree},
    {"detailedTree", &OptionSet::detailedTree},
    {"treePathNames", &OptionSet::treePathNames},
    {"commentBlockMode", &OptionSet::commentBlockMode},
    {"listingMode", &OptionSet::listingMode},
    {"metricsMode", &OptionSet::metricsMode},
    {"metricsDebugCounters", &OptionSet::metricsDebugCounters},
    {"identSystemList", &OptionSet::identSystemList},
    {"identFunctionSummary", &OptionSet::identFunctionSummary},
    {"identFunctionXref", &OptionSet::identFunctionXref},
    {"identSystemXref", &OptionSet::identSystemXref},
    {"classTreeMode", &OptionSet::classTreeMode},
    {"treeLineStyle", &OptionSet::treeLineStyle},
    {"highlightMode", &OptionSet::highlightMode},
    {"actionDiagrams", &OptionSet::actionDiagrams},
    {"actionDiagramComments", &OptionSet::actionDiagramComments},
    {"showFalsePreprocessor", &OptionSet::showFalsePreprocessor},
    {"splitMultiStatements", &OptionSet::splitMultiStatements},
    {"inlineCommentMode", &OptionSet::inlineCommentMode},
    {"rightAdjustSingleLine", &OptionSet::rightAdjustSingleLine},
    {"rightAdjustMultiLine", &OptionSet::rightAdjustMultiLine},
    {"commentStartColumn", &OptionSet::commentStartColumn},
    {"commentEndColumn", &OptionSet::commentEndColumn},
    {"braceAlignment", &OptionSet::braceAlignment},
    {"indentFunctionBraces", &OptionSet::indentFunctionBraces},
    {"openingBraceMove", &OptionSet::openingBraceMove},
    {"closingBraceMove", &OptionSet::closingBraceMove},
    {"spacesPerLevel", &OptionSet::spacesPerLevel},
    {"spacesPerTab", &OptionSet::spacesPerTab},
    {"indentCaseLabels", &OptionSet::indentCaseLabels},
    {"indentPreprocessor", &OptionSet::indentPreprocessor},
    {"operatorSpacing", &OptionSet::operatorSpacing},
    {"spaceBeforeParen", &OptionSet::spaceBeforeParen},
    {"spaceInsideParens", &OptionSet::spaceInsideParens},
    {"linesPerPage", &OptionSet::linesPerPage},
    {"pageWidth", &OptionSet::pageWidth},
    {"bindingMargin", &OptionSet::bindingMargin},
    {"nullFunctionMode", &OptionSet::nullFunctionMode},
    {"suppressExtraIndent", &OptionSet::suppressExtraIndent},
    {"suppressFileNames", &OptionSet::suppressFileNames},
    {"suppressDefineConstants", &OptionSet::suppressDefineConstants},
    {"suppressLocals", &OptionSet::suppressLocals},
    {"displayTypedefs", &OptionSet::displayTypedefs},
    {"splitStructTag", &OptionSet::splitStructTag},
    {"runVariant", &OptionSet::runVariant},
};

}  // namespace

std::string OptionDifferences(const OptionSet& got, const OptionSet& want) {
  std::ostringstream out;
  // The member pointer is applied to both records, so one row reads the same field from each.
  for (const auto& [name, field] : kNumberFields) Compare(out, name, got.*field, want.*field);
  // The index is printed from 0, so includePaths[0] is the slot shown by the dialog's first path
  // field.
  for (int i = 0; i < kIncludePathCount; ++i)
    Compare(out, "includePaths[" + std::to_string(i) + "]", got.includePaths[i], want.includePaths[i]);
  for (int i = 0; i < kControlFileCount; ++i)
    Compare(out, "controlFiles[" + std::to_string(i) + "]", got.controlFiles[i], want.controlFiles[i]);
  for (int i = 0; i < kDefineCount; ++i)
    Compare(out, "defines[" + std::to_string(i) + "]", got.defines[i], want.defines[i]);
  for (int i = 0; i < kSourceFileCount; ++i)
    Compare(out, "sourceFiles[" + std::to_string(i) + "]", got.sourceFiles[i], want.sourceFiles[i]);
  // Texts outside the arrays have no table, because their capacities may differ and a member
  // pointer fits one type only.
  Compare(out, "outputName", got.outputName, want.outputName);
  Compare(out, "topFunction", got.topFunction, want.topFunction);
  Compare(out, "boldOnCodes", got.boldOnCodes, want.boldOnCodes);
  Compare(out, "boldOffCodes", got.boldOffCodes, want.boldOffCodes);
  Compare(out, "userTitle", got.userTitle, want.userTitle);
  Compare(out, "openName", got.openName, want.openName);
  Compare(out, "saveName", got.saveName, want.saveName);
  // Lines follow the order of the comparisons above, not the order of the dialogs.
  return out.str();
}
