/*
 * Builds random option records from fixed seeds, saves each one, loads the file again and compares
 * the result with a prediction. RandomOptions draws the record, and ExpectedAfterRoundTrip works
 * out separately what the file can carry, so a change to the format has to be matched there.
 * Saving and loading both act on the global optionSet. The save has to come first, because it also
 * sets the openName from which the load takes its file.
 */
#include <cstddef>
#include <random>
#include <string>

#include "base/resource_ids.h"
#include "settings/control_reader.h"
#include "settings/control_writer.h"
#include "tests/settings/settings_fixture.h"

using namespace settings;

namespace {

using Rng = std::mt19937;

// Both ends are inclusive. Every draw advances the shared generator, so adding, removing or
// reordering a draw changes the rest of the record for the same seed. The standard leaves the
// distribution's algorithm to the library, so a seed may give another record elsewhere.
int Between(Rng& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}

template <typename T, std::size_t N>
T OneOf(Rng& rng, const T (&values)[N]) {
  return values[Between(rng, 0, static_cast<int>(N) - 1)];
}

// A printable text of up to `longest` characters avoiding `forbidden`; empty at times.
std::string RandomText(Rng& rng, int longest, const std::string& forbidden, bool digitFirst) {
  // One draw in four (0 out of 0 to 3) gives an empty text, so unset fields and gaps in lists are
  // exercised too.
  if (Between(rng, 0, 3) == 0) return "";
  const int length = Between(rng, 1, longest);
  std::string text;
  while (static_cast<int>(text.size()) < length) {
    // Rejected characters are redrawn and do not count towards the length. `forbidden` must leave
    // at least one usable first character, or this loop does not end.
    const char c = static_cast<char>(Between(rng, 32, 126));
    if (forbidden.find(c) != std::string::npos) continue;
    if (text.empty() && !digitFirst && c >= '0' && c <= '9') continue;
    text += c;
  }
  return text;
}

// Flags that the file carries as bit values; any non-zero value reads back as 1.
Flag OptionSet::* const kBitFlags[] = {
    &OptionSet::allowNestedComments, &OptionSet::allowDollarInNames,
    &OptionSet::ignoreLeadingUnderscore, &OptionSet::trackMacroFunctions,
    &OptionSet::trackLibraryRefs, &OptionSet::trackExternPrototypes,
    &OptionSet::trackIndirectRefs, &OptionSet::expandConstantsAlways,
    &OptionSet::keepExpandedInput, &OptionSet::functionSystemList, &OptionSet::functionSummary,
    &OptionSet::functionXref, &OptionSet::functionSystemXref, &OptionSet::functionFilesIndex,
    &OptionSet::functionFilesTag, &OptionSet::summaryTree, &OptionSet::detailedTree,
    &OptionSet::treePathNames, &OptionSet::metricsDebugCounters, &OptionSet::identSystemList,
    &OptionSet::identFunctionSummary, &OptionSet::identFunctionXref,
    &OptionSet::identSystemXref, &OptionSet::showFalsePreprocessor,
    &OptionSet::splitMultiStatements, &OptionSet::indentFunctionBraces,
    &OptionSet::indentCaseLabels, &OptionSet::spaceBeforeParen, &OptionSet::spaceInsideParens,
    &OptionSet::suppressExtraIndent, &OptionSet::suppressFileNames,
    &OptionSet::suppressDefineConstants, &OptionSet::suppressLocals, &OptionSet::displayTypedefs,
    &OptionSet::actionDiagrams, &OptionSet::actionDiagramComments,
    &OptionSet::rightAdjustSingleLine, &OptionSet::rightAdjustMultiLine};

// Characters of `avoidFirst` are stripped from the front after drawing, so they may still occur
// later: with "-", "--a-b" becomes "a-b" and "--" becomes empty.
template <std::size_t N, std::size_t K>
void RandomList(Rng& rng, FixedText<N> (&list)[K], const std::string& forbidden, bool digitFirst,
                const std::string& avoidFirst = "") {
  for (FixedText<N>& entry : list) {
    std::string text = RandomText(rng, static_cast<int>(N), forbidden, digitFirst);
    while (!text.empty() && avoidFirst.find(text[0]) != std::string::npos) text.erase(0, 1);
    entry.Assign(text.c_str());
  }
}

OptionSet RandomOptions(Rng& rng) {
  OptionSet o;
  const Choice cpp[] = {101, 103}, unix[] = {102, 106}, macro[] = {106, 205};
  const Choice log[] = {101, 102, 103}, color[] = {101, 102}, notice[] = {106, 107, 103, 105};
  const Choice block[] = {101, 102, 103, 104}, metrics[] = {101, 102, 103}, tree[] = {201, 202};
  const Choice lines[] = {114, 102}, highlight[] = {103, 115, 105, 109}, inline_[] = {105, 106, 107};
  const Choice align[] = {101, 102}, opening[] = {104, 105, 106}, closing[] = {107, 108, 109};
  const Choice spacing[] = {106, 109}, nulls[] = {101, 102}, run[] = {101, 102, 103, 109};
  // 117 stands beside 0 and 1 to show how non-zero flags are normalised: a bit flag comes back as
  // 1, useIncludeVariable as 117.
  const Flag flagValues[] = {0, 1, 117};
  o.cppParsing = OneOf(rng, cpp);
  o.unixParsing = OneOf(rng, unix);
  o.macroExpansion = OneOf(rng, macro);
  o.logMode = OneOf(rng, log);
  o.colorMode = OneOf(rng, color);
  o.noticeLevel = OneOf(rng, notice);
  o.commentBlockMode = OneOf(rng, block);
  o.listingMode = OneOf(rng, block);
  o.metricsMode = OneOf(rng, metrics);
  o.classTreeMode = OneOf(rng, tree);
  o.treeLineStyle = OneOf(rng, lines);
  o.highlightMode = OneOf(rng, highlight);
  o.inlineCommentMode = OneOf(rng, inline_);
  o.braceAlignment = OneOf(rng, align);
  o.openingBraceMove = OneOf(rng, opening);
  o.closingBraceMove = OneOf(rng, closing);
  o.operatorSpacing = OneOf(rng, spacing);
  o.nullFunctionMode = OneOf(rng, nulls);
  o.runVariant = OneOf(rng, run);
  for (Flag OptionSet::*flag : kBitFlags) o.*flag = OneOf(rng, flagValues);
  o.useIncludeVariable = OneOf(rng, flagValues);
  // These two draw 0 or 1 because the prediction carries them over unchanged.
  o.indentPreprocessor = static_cast<Flag>(Between(rng, 0, 1));
  o.splitStructTag = static_cast<Flag>(Between(rng, 0, 1));
  o.beepCount = static_cast<Number>(Between(rng, 0, 7));
  o.spacesPerLevel = static_cast<Number>(Between(rng, 0, 8));
  o.spacesPerTab = static_cast<Number>(Between(rng, 0, 8));
  o.linesPerPage = static_cast<Number>(Between(rng, 0, 999));
  o.pageWidth = static_cast<Number>(Between(rng, 0, 199));
  o.bindingMargin = static_cast<Number>(Between(rng, 0, 40));
  o.commentStartColumn = static_cast<Number>(Between(rng, 0, 199));
  // An end of at least 40 keeps the fallback start column of 40 from lying beyond it.
  o.commentEndColumn = static_cast<Number>(Between(rng, 40, 199));
  // The codes stand unquoted in one line, as in `-~h3,027,071-~h4,027,072 `, so a hyphen or blank
  // inside them would be ambiguous.
  o.boldOnCodes.Assign(RandomText(rng, 20, " -", true).c_str());
  o.boldOffCodes.Assign(RandomText(rng, 20, " -", true).c_str());
  RandomList(rng, o.includePaths, "\" ;", false);
  RandomList(rng, o.controlFiles, " -@", true);
  RandomList(rng, o.defines, "\" -", false);
  RandomList(rng, o.sourceFiles, " @;", true, "-");
  o.outputName.Assign(RandomText(rng, 32, "\" -;", false).c_str());
  o.topFunction.Assign(RandomText(rng, 32, "\" -", false).c_str());
  // Up to 40 characters are drawn so that the cut to 32 on the way through the file is exercised.
  o.userTitle.Assign(RandomText(rng, 40, "\";", true).c_str());
  return o;
}

// Closes the gaps while keeping order and duplicates: "", "a", "", "b" becomes "a", "b", "", "".
template <std::size_t N, std::size_t K>
void Compact(FixedText<N> (&list)[K]) {
  FixedText<N> kept[K];
  std::size_t used = 0;
  for (const FixedText<N>& entry : list) {
    if (!entry.Empty()) kept[used++] = entry;
  }
  for (std::size_t i = 0; i < K; ++i) list[i] = kept[i];
}

// What reading back a written record gives: the losses and normalisations of the format.
OptionSet ExpectedAfterRoundTrip(const OptionSet& written, const char* name) {
  OptionSet e = written;
  e.runVariant = IDC_RUN_TALVO;
  for (Flag OptionSet::*flag : kBitFlags) e.*flag = e.*flag != 0 ? 1 : 0;
  e.useIncludeVariable = written.useIncludeVariable != 0 ? 117 : 0;
  // Comments count only together with the diagrams, since one number carries both: -A0 for no
  // diagrams, -A1 without comments, -A2 with them.
  e.actionDiagramComments = e.actionDiagrams && e.actionDiagramComments ? 1 : 0;
  if (e.rightAdjustMultiLine) e.rightAdjustSingleLine = 0;
  // The start column is settled from the mode first, and the mode is then derived again from the
  // two columns, so the order matters. Start 90 and end 80 in aligned mode give start 40 and stay
  // aligned; with end 40, the fallback equals the end and the mode becomes right.
  if (e.inlineCommentMode == IDC_REFORMAT_COMMENTS_RIGHT) e.commentStartColumn = e.commentEndColumn;
  if (e.inlineCommentMode == IDC_REFORMAT_COMMENTS_KEPT) e.commentStartColumn = 0;
  if (e.inlineCommentMode == IDC_REFORMAT_COMMENTS_ALIGNED && e.commentStartColumn >= e.commentEndColumn) {
    e.commentStartColumn = 40;
  }
  if (e.commentStartColumn == 0) {
    e.inlineCommentMode = IDC_REFORMAT_COMMENTS_KEPT;
  } else if (e.commentStartColumn < e.commentEndColumn) {
    e.inlineCommentMode = IDC_REFORMAT_COMMENTS_ALIGNED;
  } else {
    e.inlineCommentMode = IDC_REFORMAT_COMMENTS_RIGHT;
  }
  // The codes are written in user mode alone; otherwise the defaults come back.
  if (e.highlightMode != IDC_GRAPHICS_USER) {
    e.boldOnCodes = "027,071";
    e.boldOffCodes = "027,072";
  }
  Compact(e.includePaths);
  Compact(e.controlFiles);
  Compact(e.defines);
  Compact(e.sourceFiles);
  e.userTitle.Assign(std::string(written.userTitle.c_str()).substr(0, 32).c_str());
  e.openName = name;
  e.saveName = name;
  return e;
}

using RoundTripTest = SettingsTest;

TEST_F(RoundTripTest, WrittenRecordsReadBackWithOnlyTheFormatsLosses) {
  for (unsigned seed = 1; seed <= 400; ++seed) {
    Rng rng(seed);
    const OptionSet original = RandomOptions(rng);
    const OptionSet expected = ExpectedAfterRoundTrip(original, "rt.dat");
    optionSet = original;
    optionSet.saveName = "rt.dat";
    SaveControlFile(0);
    const std::string file = ReadFile("rt.dat");
    // Cleared so that the comparison proves that loading sets saveName again.
    optionSet.saveName.Clear();
    LoadControlFile(0);
    ASSERT_TRUE(TakeBoxes().empty()) << "seed " << seed << "\n" << file;
    ASSERT_TRUE(optionSet == expected) << "seed " << seed << "\nfile:\n" << file << "read back:\n"
                                       << Written();
  }
}

}  // namespace
