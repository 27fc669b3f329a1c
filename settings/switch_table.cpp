/*
 * Describes, as constant data, how each switch of a control file maps to the settings record and
 * back. The main table ties a switch's letter and written form to a range, a replacement, a
 * message and the smaller tables above it, which translate numbers into flags, choices and text
 * slots through pointers to members. Two hooks keep the in-line comment mode and its two columns
 * in step when a column is read or written. Callers either walk the whole table or look up one
 * rule by its letter.
 */
#include "settings/switch_table.h"

#include <cstdint>

#include "base/resource_ids.h"

namespace settings {
namespace {

using O = OptionSet;

// Covers all 16 bits, so the entire number picks the choice. A smaller mask means that the number
// is shared with single-bit flags, as in -Q and -X.
constexpr std::uint16_t kWholeValue = 0xFFFF;

// Pairs a set bit with 1 and a clear one with 0. Bits within one switch must be distinct powers of
// two, because its number is their sum.
constexpr BitField FlagBit(std::uint16_t bit, Flag O::*field) {
  return {bit, field, BitRule::Flag, 1, 0};
}

// Derives the in-line comment mode from the two columns after either of them was read.
void UpdateInlineCommentMode(O& o) {
  // Zero needs its own test: the next one asks for a start above 0, so 0 would fall through to
  // right alignment. A start of 60 is aligned while the end is 80, but a later end of 50 turns the
  // mode to right, which is why the rules of both columns name this hook.
  if (o.commentStartColumn == 0) {
    o.inlineCommentMode = IDC_REFORMAT_COMMENTS_KEPT;
  } else if (o.commentStartColumn > 0 && o.commentStartColumn < o.commentEndColumn) {
    o.inlineCommentMode = IDC_REFORMAT_COMMENTS_ALIGNED;
  } else {
    // Reached when the start is at or beyond the end column, such as 80 and 80, and for a negative
    // start.
    o.inlineCommentMode = IDC_REFORMAT_COMMENTS_RIGHT;
  }
}

// Sets the start column from the in-line comment mode before it is written.
void NormaliseCommentStart(O& o) {
  // No rule writes the mode itself, so the start column has to carry it. Right alignment with an
  // end of 80 stores 80, which UpdateInlineCommentMode reads back as right.
  if (o.inlineCommentMode == IDC_REFORMAT_COMMENTS_RIGHT) {
    o.commentStartColumn = o.commentEndColumn;
  } else if (o.inlineCommentMode == IDC_REFORMAT_COMMENTS_KEPT) {
    // Replaces the column in the record that was passed in, so its former value is gone
    // afterwards.
    o.commentStartColumn = 0;
  } else if (o.inlineCommentMode == IDC_REFORMAT_COMMENTS_ALIGNED && o.commentStartColumn >= o.commentEndColumn) {
    // An aligned start of 90 with an end of 80 would read back as right, so it returns to 40, the
    // record's default.
    o.commentStartColumn = 40;
  }
}

// Action diagrams: the value counts how many of these are on, from the first.
constexpr Flag O::*kActionLevels[] = {&O::actionDiagrams, &O::actionDiagramComments};

// A -C of 5 is 1 + 4 and turns on functionSystemList and functionXref. All four bits make 15, the
// .high of that rule, so a further bit needs a larger .high too.
constexpr BitField kFunctionBits[] = {
    FlagBit(1, &O::functionSystemList), FlagBit(2, &O::functionSummary),
    FlagBit(4, &O::functionXref), FlagBit(8, &O::functionSystemXref)};
constexpr BitField kFilesBits[] = {FlagBit(1, &O::functionFilesIndex), FlagBit(2, &O::functionFilesTag)};
constexpr BitField kFalsePreprocessorBits[] = {FlagBit(1, &O::showFalsePreprocessor)};
// Starts at 4 because the two lower bits of -Q belong to kMetricsChoice: 6 is choice 2 plus this
// flag.
constexpr BitField kMetricsBits[] = {FlagBit(4, &O::metricsDebugCounters)};
constexpr BitField kIdentBits[] = {
    FlagBit(1, &O::identSystemList), FlagBit(2, &O::identFunctionSummary),
    FlagBit(4, &O::identFunctionXref), FlagBit(8, &O::identSystemXref)};
constexpr BitField kTreeBits[] = {
    FlagBit(1, &O::summaryTree), FlagBit(2, &O::detailedTree), FlagBit(4, &O::treePathNames)};
// The replacement for a bad -V is 3, or 1 + 2, which matches the defaults of these four flags in
// the record.
constexpr BitField kVerboseBits[] = {
    FlagBit(1, &O::trackMacroFunctions), FlagBit(2, &O::trackLibraryRefs),
    FlagBit(4, &O::trackExternPrototypes), FlagBit(8, &O::trackIndirectRefs)};
// Bit 1 of -X is left to kMacroChoice, so a value of 3 selects expanded macros and sets
// expandConstantsAlways.
constexpr BitField kDefineBits[] = {
    FlagBit(2, &O::expandConstantsAlways), FlagBit(4, &O::keepExpandedInput)};
// The five bits add up to 31, the upper limit of -Y; its replacement of 0 equals their defaults.
constexpr BitField kReportLayoutBits[] = {
    FlagBit(1, &O::suppressExtraIndent), FlagBit(2, &O::suppressFileNames),
    FlagBit(4, &O::suppressDefineConstants), FlagBit(8, &O::suppressLocals),
    FlagBit(16, &O::displayTypedefs)};
// Entries with a choice give the control number for a set bit, then the one for a clear bit. The
// two brace moves are split between -Z and -~z: a set bit means down here and up in
// kBraceIndentBits. A clear bit alone therefore does not prove that the brace is kept, as the
// other switch may move it, so these entries are marked SharedChoice. All seven bits make 127, the
// limit of -Z.
constexpr BitField kLayoutBits[] = {
    {1, &O::braceAlignment, BitRule::Choice, IDC_BRACES_ALIGN_LEFT, IDC_BRACES_ALIGN_RIGHT},
    {2, &O::closingBraceMove, BitRule::SharedChoice, IDC_BRACES_CLOSING_DOWN, IDC_BRACES_CLOSING_KEPT},
    {4, &O::openingBraceMove, BitRule::SharedChoice, IDC_BRACES_OPENING_DOWN, IDC_BRACES_OPENING_KEPT},
    FlagBit(8, &O::splitMultiStatements),
    {16, &O::operatorSpacing, BitRule::SetOnly, IDC_INDENT_SPACING_ADJUSTED, 0},
    FlagBit(32, &O::spaceBeforeParen),
    FlagBit(64, &O::spaceInsideParens)};
constexpr BitField kNonAnsiBits[] = {
    FlagBit(1, &O::allowNestedComments), FlagBit(2, &O::allowDollarInNames),
    FlagBit(4, &O::ignoreLeadingUnderscore)};
constexpr BitField kRightAdjustBits[] = {
    FlagBit(1, &O::rightAdjustSingleLine), FlagBit(2, &O::rightAdjustMultiLine)};
// Bits 2 and 4 must name the same fields and the same kept values as in kLayoutBits, or -Z and -~z
// would disagree on what no move means.
constexpr BitField kBraceIndentBits[] = {
    FlagBit(1, &O::indentFunctionBraces),
    {2, &O::closingBraceMove, BitRule::SharedChoice, IDC_BRACES_CLOSING_UP, IDC_BRACES_CLOSING_KEPT},
    {4, &O::openingBraceMove, BitRule::SharedChoice, IDC_BRACES_OPENING_UP, IDC_BRACES_OPENING_KEPT},
    FlagBit(8, &O::indentCaseLabels)};

// Each pair holds the number in the file and the control number in the record. Every number in a
// rule's range needs a pair, since only the map of -Q has a message for an unlisted one; -D allows
// 0 to 2 and lists all three.
constexpr ChoiceValue kLogValues[] = {{0, IDC_DISPLAY_APPEND_LOG}, {1, IDC_DISPLAY_NO_LOG}, {2, IDC_DISPLAY_NEW_LOG}};
constexpr ChoiceValue kTreeLineValues[] = {{0, IDC_GRAPHICS_ASCII}, {1, IDC_GRAPHICS_EXTENDED}};
constexpr ChoiceValue kCommentBlockValues[] = {{0, IDC_COMMENTS_NONE}, {1, IDC_COMMENTS_GENERATE}, {2, IDC_COMMENTS_INSERT}, {3, IDC_COMMENTS_EXTRACT}};
constexpr ChoiceValue kListingValues[] = {{0, IDC_LIST_NONE}, {1, IDC_LIST_PLAIN}, {2, IDC_LIST_NUMBERED}, {3, IDC_LIST_REFORMAT}};
constexpr ChoiceValue kNoticeValues[] = {{0, IDC_NOTICES_FILES}, {1, IDC_NOTICES_FUNCTIONS}, {2, IDC_NOTICES_LINES}, {3, IDC_NOTICES_MEMORY}};
constexpr ChoiceValue kMetricsValues[] = {{0, IDC_METRICS_NONE}, {1, IDC_METRICS_PATHS}, {2, IDC_METRICS_PATHS_LOGIC}};
constexpr ChoiceValue kMacroValues[] = {{0, IDC_DEFINE_MACROS_KEPT}, {1, IDC_DEFINE_MACROS_EXPANDED}};
// The pairs are not in numeric order, so a number has to be matched with the first member and
// never used as an index.
constexpr ChoiceValue kColorValues[] = {{1, IDC_COLOR_COLOR}, {0, IDC_COLOR_MONOCHROME}};
// 3 and 4 lead to the same control number, so highlightMode cannot tell which was read.
constexpr ChoiceValue kHighlightValues[] = {{0, IDC_GRAPHICS_NORMAL}, {1, IDC_GRAPHICS_EPSON}, {2, IDC_GRAPHICS_LASERJET}, {3, IDC_GRAPHICS_USER}, {4, IDC_GRAPHICS_USER}};
constexpr ChoiceValue kNullFunctionValues[] = {{0, IDC_REPORTS_NO_NULL}, {1, IDC_REPORTS_SHOW_NULL}};
constexpr ChoiceValue kCppValues[] = {{1, IDC_CPP_ENABLE}, {0, IDC_CPP_DISABLE}};
constexpr ChoiceValue kClassTreeValues[] = {{1, IDC_CPPTREE_ENABLE}, {0, IDC_CPPTREE_DISABLE}};
constexpr ChoiceValue kUnixValues[] = {{1, IDC_UNIX_ENABLE}, {0, IDC_UNIX_DISABLE}};

// The last number goes with the save message, for a field that holds no listed control number. In
// each of these maps it equals the .replacement of the same switch, here 1, so change the two
// together.
constexpr ChoiceMap kLogChoice{kWholeValue, &O::logMode, kLogValues, nullptr, 0,
                           "Invalid -D during save ", 1};
constexpr ChoiceMap kTreeLineChoice{kWholeValue, &O::treeLineStyle, kTreeLineValues, nullptr, 0,
                                "Invalid -G during save ", 0};
constexpr ChoiceMap kCommentBlockChoice{kWholeValue, &O::commentBlockMode, kCommentBlockValues,
                                    nullptr, 0, "Invalid -H during save ", 1};
constexpr ChoiceMap kListingChoice{kWholeValue, &O::listingMode, kListingValues, nullptr, 0,
                               "Invalid -L during save ", 2};
constexpr ChoiceMap kNoticeChoice{kWholeValue, &O::noticeLevel, kNoticeValues, nullptr, 0,
                              "Invalid -N during save ", 3};
// The mask 3 leaves bit 4 to kMetricsBits. The range of -Q lets 3 and 7 through, and both give 3
// after masking, which has no pair; hence the extra message and the fallback to IDC_METRICS_PATHS.
constexpr ChoiceMap kMetricsChoice{3, &O::metricsMode, kMetricsValues, "Invalid -Q during open ", IDC_METRICS_PATHS,
                               "Invalid -Q during save ", 1};
constexpr ChoiceMap kMacroChoice{1, &O::macroExpansion, kMacroValues, nullptr, 0,
                             "Invalid -X during save ", 1};
constexpr ChoiceMap kColorChoice{kWholeValue, &O::colorMode, kColorValues, nullptr, 0,
                             "Invalid -~c during save ", 1};
constexpr ChoiceMap kHighlightChoice{kWholeValue, &O::highlightMode, kHighlightValues, nullptr, 0,
                                 "Invalid -~h during save ", 0};
constexpr ChoiceMap kNullFunctionChoice{kWholeValue, &O::nullFunctionMode, kNullFunctionValues,
                                    nullptr, 0, "Invalid -~n during save ", 1};
constexpr ChoiceMap kCppChoice{kWholeValue, &O::cppParsing, kCppValues, nullptr, 0,
                           "Invalid -~r during save ", 0};
constexpr ChoiceMap kClassTreeChoice{kWholeValue, &O::classTreeMode, kClassTreeValues, nullptr, 0,
                                 "Invalid -~t during save ", 0};
constexpr ChoiceMap kUnixChoice{kWholeValue, &O::unixParsing, kUnixValues, nullptr, 0,
                            "Invalid -~u during save ", 0};

// Ties value 3 of -~h to the bold-on codes and 4 to the bold-off codes. The comma is not among
// that rule's terminators, so codes such as 027,071 stay in one piece.
constexpr UserCodes kBoldCodes{3, &O::boldOnCodes, 4, &O::boldOffCodes};

// With the member as a template argument, each use is a plain function that a constant table can
// point to. The unused index keeps the signature equal to that of ListSlot. The slot points into
// the record itself, so it must not outlive it.
template <auto Member>
TextSlot FieldSlot(O& o, int) {
  auto& field = o.*Member;
  return {field.text, field.capacity};
}
// The index is used unchecked, so it must lie between 0 and one less than the count that stands
// beside this function in its target.
template <auto Member>
TextSlot ListSlot(O& o, int index) {
  auto& entry = (o.*Member)[index];
  return {entry.text, entry.capacity};
}

// The word INCLUDE belongs to useIncludeVariable and not to a path slot. The flag's on value here
// is a control number, so test it for non-zero and not for 1.
constexpr TextTarget kIncludeTarget{ListSlot<&O::includePaths>, kIncludePathCount, true, nullptr,
                                "INCLUDE", &O::useIncludeVariable,
                                IDC_INCLUDES_ENVIRONMENT};  // the check box's own number
constexpr TextTarget kTopFunctionTarget{FieldSlot<&O::topFunction>, 1, false};
constexpr TextTarget kOutputTarget{FieldSlot<&O::outputName>, 1, false};
constexpr TextTarget kTitleTarget{FieldSlot<&O::userTitle>, 1, false};
constexpr TextTarget kDefineTarget{ListSlot<&O::defines>, kDefineCount, true};
constexpr TextTarget kControlFileTarget{ListSlot<&O::controlFiles>, kControlFileCount, true};
// Named members let this target skip the ones for a special word and set the later ones.
constexpr TextTarget kSourceTarget{.slot = ListSlot<&O::sourceFiles>,
                                   .count = kSourceFileCount,
                                   .list = true,
                                   .fullMessage = "Too many input files",
                                   .ignoreEmpty = true};

// The switch comes first, then its text. A blank is among the terminators of every rule with this
// format, so the one before the line end closes the text.
constexpr const char* kPlainText = "%s%s \r\n";
// A title may contain blanks, which are not terminators of -U, so quotes mark its end: My Tool
// becomes -U"My Tool".
constexpr const char* kQuotedText = "%s\"%s\" \r\n";

using K = SwitchKind;
using P = WritePlace;
using T = TextStart;

// Makes a rule without range, field or target for a letter that is recognised but sets nothing.
// With it in the table, FindSwitch returns a rule that has a message instead of null.
constexpr SwitchRule NotUsed(const char* written, char letter, const char* message) {
  return {.written = written, .letter = letter, .kind = K::NotUsed, .place = P::Never,
          .message = message};
}

// Letters must be unique, because FindSwitch stops at the first match, and case counts: C is -C
// while c is -~c. A source name has no switch in front of it, so its entry has an empty written
// form and the letter ?. Terminators are chosen per rule: -I leaves out the dash, so a path may
// contain one, while -M and -~d stop there.
constexpr SwitchRule kSwitches[] = {
    {.written = "-A", .letter = 'A', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 2,
     .replacement = 2, .message = "-A illegal value during open ", .levels = kActionLevels},
    {.written = "-B", .letter = 'B', .kind = K::Numeric, .place = P::Switches, .low = 0,
     .high = 199, .replacement = 40, .message = "-B illegal value during open ",
     .number = &O::commentStartColumn, .afterRead = UpdateInlineCommentMode,
     .beforeWrite = NormaliseCommentStart},
    {.written = "-C", .letter = 'C', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 15,
     .replacement = 4, .message = "-c illegal value during open ", .bits = kFunctionBits},
    {.written = "-D", .letter = 'D', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 2,
     .replacement = 1, .message = "-D illegal value during open ", .choice = &kLogChoice},
    {.written = "-E", .letter = 'E', .kind = K::Numeric, .place = P::Switches, .low = 40,
     .high = 199, .replacement = 80, .message = "-E illegal value during open ",
     .number = &O::commentEndColumn, .afterRead = UpdateInlineCommentMode},
    {.written = "-F", .letter = 'F', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 3,
     .replacement = 1, .message = "-F illegal value during open ", .bits = kFilesBits},
    {.written = "-G", .letter = 'G', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 1,
     .replacement = 0, .message = "-G illegal value during open ", .choice = &kTreeLineChoice},
    {.written = "-H", .letter = 'H', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 3,
     .replacement = 1, .message = "-H illegal value during open ", .choice = &kCommentBlockChoice},
    {.written = "-I", .letter = 'I', .kind = K::Text, .place = P::Switches, .textStart = T::Quote,
     .terminators = "\" ;", .target = &kIncludeTarget, .textFormat = kPlainText},
    NotUsed("-J", 'J', "-J switch is not used"),
    {.written = "-K", .letter = 'K', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 1,
     .replacement = 1, .message = "-K illegal value during open ", .bits = kFalsePreprocessorBits},
    {.written = "-L", .letter = 'L', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 3,
     .replacement = 2, .message = "-L illegal value during open ", .choice = &kListingChoice},
    {.written = "-M", .letter = 'M', .kind = K::Text, .place = P::Switches, .textStart = T::Quote,
     .terminators = "\" -", .target = &kTopFunctionTarget, .textFormat = kPlainText},
    {.written = "-N", .letter = 'N', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 3,
     .replacement = 3, .message = "-N illegal value during open ", .choice = &kNoticeChoice},
    {.written = "-O", .letter = 'O', .kind = K::Text, .place = P::Switches, .textStart = T::Quote,
     .terminators = "\" -;", .target = &kOutputTarget, .textFormat = kPlainText},
    {.written = "-P", .letter = 'P', .kind = K::Numeric, .place = P::Switches, .low = 0,
     .high = 999, .replacement = 65, .message = "-P illegal value during open ",
     .number = &O::linesPerPage},
    {.written = "-Q", .letter = 'Q', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 7,
     .replacement = 1, .message = "-Q illegal value during open ", .choice = &kMetricsChoice,
     .bits = kMetricsBits},
    {.written = "-R", .letter = 'R', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 15,
     .replacement = 4, .message = "-R illegal value during open ", .bits = kIdentBits},
    {.written = "-S", .letter = 'S', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 8,
     .replacement = 4, .message = "-S illegal value during open ", .number = &O::spacesPerLevel},
    {.written = "-T", .letter = 'T', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 7,
     .replacement = 4, .message = "-T illegal value during open ", .bits = kTreeBits},
    {.written = "-U", .letter = 'U', .kind = K::Text, .place = P::Switches, .textStart = T::Quote,
     .terminators = "\";", .target = &kTitleTarget, .textFormat = kQuotedText},
    {.written = "-V", .letter = 'V', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 15,
     .replacement = 3, .message = "-V illegal value during open ", .bits = kVerboseBits},
    {.written = "-W", .letter = 'W', .kind = K::Numeric, .place = P::Switches, .low = 0,
     .high = 199, .replacement = 80, .message = "-W illegal value during open ",
     .number = &O::pageWidth},
    {.written = "-X", .letter = 'X', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 7,
     .replacement = 1, .message = "-X illegal value during open ", .choice = &kMacroChoice,
     .bits = kDefineBits},
    {.written = "-Y", .letter = 'Y', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 31,
     .replacement = 0, .message = "-Y illegal value during open ", .bits = kReportLayoutBits},
    {.written = "-Z", .letter = 'Z', .kind = K::Numeric, .place = P::Switches, .low = 0,
     .high = 127, .replacement = 1, .message = "-Z illegal value during open ",
     .bits = kLayoutBits},
    {.written = "-~a", .letter = 'a', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 7,
     .replacement = 4, .message = "-~a illegal value during open ", .bits = kNonAnsiBits},
    {.written = "-~b", .letter = 'b', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 7,
     .replacement = 2, .message = "-~b illegal value during open ", .number = &O::beepCount},
    {.written = "-~c", .letter = 'c', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 1,
     .replacement = 1, .message = "-~c illegal value during open ", .choice = &kColorChoice},
    {.written = "-~d", .letter = 'd', .kind = K::Text, .place = P::Switches, .textStart = T::Quote,
     .terminators = "\" -", .target = &kDefineTarget, .textFormat = kPlainText},
    {.written = "-~e", .letter = 'e', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 3,
     .replacement = 0, .message = "-~e illegal value during open ", .bits = kRightAdjustBits,
     .highestBitOnly = true},
    NotUsed("-~f", 'f', "-~f switch is not used"),
    NotUsed("-~g", 'g', "-~g switch is not used"),
    {.written = "-~h", .letter = 'h', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 4,
     .replacement = 0, .message = "-~h illegal value during open ", .choice = &kHighlightChoice,
     .codes = &kBoldCodes, .textStart = T::Comma, .terminators = " -"},
    NotUsed("-~i", 'i', "-~i switch is not used"),
    NotUsed("-~j", 'j', "-~j switch is not used"),
    {.written = "-~k", .letter = 'k', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 1,
     .replacement = 1, .message = "-~k illegal value during open ",
     .number = &O::indentPreprocessor},
    {.written = "-~l", .letter = 'l', .kind = K::Numeric, .place = P::Switches, .low = 0,
     .high = 40, .replacement = 0, .message = "-~l illegal value during open ",
     .number = &O::bindingMargin},
    NotUsed("-~m", 'm', "-~m switch is not used"),
    {.written = "-~n", .letter = 'n', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 1,
     .replacement = 1, .message = "-~n illegal value during open ", .choice = &kNullFunctionChoice},
    NotUsed("-~o", 'o', "-~o switch is not used"),
    {.written = "-~p", .letter = 'p', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 1,
     .replacement = 0, .message = "-~p illegal value during open ", .number = &O::splitStructTag},
    NotUsed("-~q", 'q', "-~q switch is not used"),
    {.written = "-~r", .letter = 'r', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 1,
     .replacement = 0, .message = "-~r illegal value during open ", .choice = &kCppChoice},
    {.written = "-~s", .letter = 's', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 8,
     .replacement = 8, .message = "-~s illegal value during open ", .number = &O::spacesPerTab},
    {.written = "-~t", .letter = 't', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 1,
     .replacement = 0, .message = "-~t illegal value during open ", .choice = &kClassTreeChoice},
    {.written = "-~u", .letter = 'u', .kind = K::Numeric, .place = P::Switches, .low = 0, .high = 1,
     .replacement = 0, .message = "-~u illegal value during open ", .choice = &kUnixChoice},
    NotUsed("-~v", 'v', "-~v switch is not used"),
    NotUsed("-~w", 'w', "-~w switch is not used"),
    NotUsed("-~x", 'x', "-~x switch is not used"),
    NotUsed("-~y", 'y', "-~y switch is not used"),
    {.written = "-~z", .letter = 'z', .kind = K::Numeric, .place = P::Switches, .low = 0,
     .high = 31, .replacement = 63, .message = "-~z illegal value during open ",
     .bits = kBraceIndentBits},
    {.written = "@", .letter = '@', .kind = K::Text, .place = P::References, .textStart = T::At,
     .terminators = " -@", .target = &kControlFileTarget, .textFormat = kPlainText},
    {.written = "", .letter = '?', .kind = K::Text, .place = P::Sources, .textStart = T::Word,
     .terminators = " @;", .target = &kSourceTarget, .textFormat = kPlainText},
    {.written = ";", .letter = ';', .kind = K::Comment, .place = P::Never, .textStart = T::Rest},
};

}  // namespace

// The span only refers to the table, which is static, so it stays valid for the whole run.
std::span<const SwitchRule> SwitchTable() { return kSwitches; }

// Expects the letter alone: c for -~c, @ for a control file, ? for a source name. The result
// points into the table and is not the caller's to free.
const SwitchRule* FindSwitch(char letter) {
  for (const SwitchRule& rule : kSwitches) {
    if (rule.letter == letter) return &rule;
  }
  // Digits, for instance, have no entry, so callers must check for null.
  return nullptr;
}

}  // namespace settings
