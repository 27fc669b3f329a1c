/*
 * Checks how control file text is turned back into the option record. Most of the work is in a
 * table: each case gives the input, a function that changes the default record into the expected
 * one, and the message boxes in order. ReaderTest loads the input and compares the whole record,
 * so a field changed by mistake fails as surely as one left out. The tests after the table cover
 * files that cannot be read, the look of the boxes, long paths and the function that splits off a
 * single switch.
 */
#include <cstdint>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/resource_ids.h"
#include "settings/control_reader.h"
#include "settings/control_writer.h"
#include "settings/switch_token.h"
#include "tests/settings/settings_fixture.h"

using namespace settings;

namespace {

// One row of the table. expect is a plain function pointer, so its lambdas cannot capture
// anything; it is handed the default record and sets only what the input changes. An empty boxes
// list means that no message may appear.
struct ReadCase {
  const char* name;
  std::string input;
  void (*expect)(OptionSet&);
  std::vector<std::string> boxes;
};

// Found by the test library when it prints a parameter, which would otherwise come out as raw
// bytes.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

// Pads lines up to the point where the reader breaks a long line into pieces.
std::string Spaces(std::size_t n) { return std::string(n, ' '); }

// Numbers are cut to sixteen signed bits before their range is checked, so a message shows the
// wrapped value: 70000 - 65536 = 4464 for -P and 40000 - 65536 = -25536 for -W. An illegal value
// is then replaced, in many cases by the default, and such cases expect a message but no change.
const std::vector<ReadCase>& ReadCases() {
  static const std::vector<ReadCase> cases = {
      {"EmptyFile", "", [](OptionSet&) {}, {}},
      {"LowerCaseLetters", "-a1 -~C0 -~r1 -q2 -~H2\n",
       [](OptionSet& o) {
         // Letters count the same in either case, after a dash as well as after a tilde: -~C0 sets
         // the colour mode and -a1 the action diagrams.
         o.actionDiagramComments = 0;
         o.colorMode = IDC_COLOR_MONOCHROME;
         o.cppParsing = IDC_CPP_ENABLE;
         o.metricsMode = IDC_METRICS_PATHS_LOGIC;
         o.highlightMode = IDC_GRAPHICS_LASERJET;
       },
       {}},
      {"MissingDigitsMeanZero", "-A -~b -P\n",
       [](OptionSet& o) {
         o.actionDiagrams = 0;
         o.actionDiagramComments = 0;
         o.beepCount = 0;
         o.linesPerPage = 0;
       },
       {}},
      {"SpaceBeforeDigitsMakesASourceFile", "-P 70\n",
       [](OptionSet& o) {
         // A number must follow its letter directly. The blank ends the switch with the value 0,
         // and 70 is then read as an item of its own.
         o.linesPerPage = 0;
         o.sourceFiles[0] = "70";
       },
       {}},
      {"ValuesWrapAtSixteenBits", "-P65536 -~l65576\n",
       [](OptionSet& o) {
         // 65536 wraps to 0, and 65576 - 65536 = 40.
         o.linesPerPage = 0;
         o.bindingMargin = 40;
       },
       {}},
      {"WrappedOutOfRangeValuesAreReplaced", "-P70000 -W40000\n", [](OptionSet&) {},
       {"Error: -P illegal value during open 4464", "Error: -W illegal value during open -25536"}},
      {"IllegalStartColumn", "-B250\n", [](OptionSet&) {},
       {"Error: -B illegal value during open 250"}},
      {"EveryNumericSwitchHasItsMessage",
       "-A3 -C16 -D3 -E30 -F4 -G2 -H4 -K2 -L4 -N4 -R16 -S9 -T8 -V16 -X8 -Y32 -Z128\n"
       "-~a8 -~b8 -~c2 -~e4 -~h5 -~k2 -~l41 -~n2 -~p2 -~r2 -~s9 -~t2 -~u2\n",
       [](OptionSet& o) {
         // All values in this input are out of range, but only the replacements for -D and -T
         // differ from the defaults; the other switches fall back to what the record already
         // holds.
         o.logMode = IDC_DISPLAY_NO_LOG;
         o.summaryTree = 0;
         o.treePathNames = 1;
       },
       {"Error: -A illegal value during open 3", "Error: -c illegal value during open 16",
        "Error: -D illegal value during open 3", "Error: -E illegal value during open 30",
        "Error: -F illegal value during open 4", "Error: -G illegal value during open 2",
        "Error: -H illegal value during open 4", "Error: -K illegal value during open 2",
        "Error: -L illegal value during open 4", "Error: -N illegal value during open 4",
        "Error: -R illegal value during open 16", "Error: -S illegal value during open 9",
        "Error: -T illegal value during open 8", "Error: -V illegal value during open 16",
        "Error: -X illegal value during open 8", "Error: -Y illegal value during open 32",
        "Error: -Z illegal value during open 128", "Error: -~a illegal value during open 8",
        "Error: -~b illegal value during open 8", "Error: -~c illegal value during open 2",
        "Error: -~e illegal value during open 4", "Error: -~h illegal value during open 5",
        "Error: -~k illegal value during open 2", "Error: -~l illegal value during open 41",
        "Error: -~n illegal value during open 2", "Error: -~p illegal value during open 2",
        "Error: -~r illegal value during open 2", "Error: -~s illegal value during open 9",
        "Error: -~t illegal value during open 2", "Error: -~u illegal value during open 2"}},
      {"ReplacementsDifferFromDefaults", "-T9 -D5 -~z32 -C99 -P1000\n",
       [](OptionSet& o) {
         o.summaryTree = 0;
         o.treePathNames = 1;
         o.logMode = IDC_DISPLAY_NO_LOG;
         // The replacement for -~z moves both braces up and indents case labels, none of which is
         // the default. -C and -P get their defaults back, so they appear only among the messages.
         o.openingBraceMove = IDC_BRACES_OPENING_UP;
         o.closingBraceMove = IDC_BRACES_CLOSING_UP;
         o.indentCaseLabels = 1;
       },
       {"Error: -T illegal value during open 9", "Error: -D illegal value during open 5",
        "Error: -~z illegal value during open 32", "Error: -c illegal value during open 99",
        "Error: -P illegal value during open 1000"}},
      {"WrittenUserCodesLine", "-~H3,027,071-~h4,027,072 \r\n",
       [](OptionSet& o) { o.highlightMode = IDC_GRAPHICS_USER; }, {}},
      {"UserCodesLine", "-~h3,1,2,3-~h4,9\n",
       [](OptionSet& o) {
         // The codes start after the comma behind the number and run to the next dash. -~h3
         // carries the codes that turn bold on and -~h4 those that turn it off, and either selects
         // user graphics.
         o.highlightMode = IDC_GRAPHICS_USER;
         o.boldOnCodes = "1,2,3";
         o.boldOffCodes = "9";
       },
       {}},
      {"UserCodesLongerThanTheirFieldAreCut", "-~h4,012345678901234567890123\n",
       [](OptionSet& o) {
         o.highlightMode = IDC_GRAPHICS_USER;
         // The input has 24 digits and the field keeps the first 20. The codes for bold on are not
         // given and keep their default.
         o.boldOffCodes = "01234567890123456789";
       },
       {}},
      {"QuotedTitleKeepsBlanksAndDashes", "-U\"A - B  c\" -K0\n",
       [](OptionSet& o) {
         // Inside quotes dashes and repeated blanks belong to the text; after the closing quote
         // switches are recognised again, as -K0 shows.
         o.userTitle = "A - B  c";
         o.showFalsePreprocessor = 0;
       },
       {}},
      {"UnquotedTitleEndsAtComment", "-Ua b;x\n", [](OptionSet& o) { o.userTitle = "a b"; }, {}},
      {"OutputNameEndsAtDash", "-Oout-put.c\n",
       [](OptionSet& o) {
         // Without quotes the dash ends the name. What follows is read as the switch -p with no
         // digits, so the page length becomes 0, and the remaining ut.c is taken for a source
         // file.
         o.outputName = "out";
         o.linesPerPage = 0;
         o.sourceFiles[0] = "ut.c";
       },
       {}},
      {"ClosingQuoteIsSkipped", "-O\"name\"x.c\n",
       [](OptionSet& o) {
         // No blank is needed after the closing quote: the next item starts right behind it.
         o.outputName = "name";
         o.sourceFiles[0] = "x.c";
       },
       {}},
      {"TextSwitchesEatLeadingDigits", "-I12inc -M3main -~d4X=1 -I\"12inc\"\n",
       [](OptionSet& o) {
         // Digits behind the letter are taken as the switch's number, even where only text is
         // wanted, so -I12inc loses its 12. A quote before the digits keeps them, as the second
         // path shows.
         o.includePaths[0] = "inc";
         o.includePaths[1] = "12inc";
         o.topFunction = "main";
         o.defines[0] = "X=1";
       },
       {}},
      {"IncludeKeywordIsExact", "-IINCLUDE -Iinclude\n",
       [](OptionSet& o) {
         // Only the keyword in capitals turns on the variable. It takes no place in the list, so
         // the lower-case include becomes the first path.
         o.useIncludeVariable = IDC_INCLUDES_ENVIRONMENT;
         o.includePaths[0] = "include";
       },
       {}},
      {"IncludePathsMayHoldDashes", "-Ia-b;c\n", [](OptionSet& o) { o.includePaths[0] = "a-b"; },
       {}},
      {"CommentsEndTheLine", "a.c ; b.c -A0\n;-B0\n-~;-B0\n-K0;x\n",
       [](OptionSet& o) {
         // Of the four lines only a.c and -K0 have an effect. A semicolon also starts a comment
         // right after a switch or after a bare dash and tilde.
         o.sourceFiles[0] = "a.c";
         o.showFalsePreprocessor = 0;
       },
       {}},
      {"SixthSourceFileIsReported", "a b c\nd e f\n",
       [](OptionSet& o) {
         // The list fills across lines and holds five names; the sixth, f, is dropped with a
         // message.
         o.sourceFiles[0] = "a";
         o.sourceFiles[1] = "b";
         o.sourceFiles[2] = "c";
         o.sourceFiles[3] = "d";
         o.sourceFiles[4] = "e";
       },
       {"Error: Too many input files"}},
      {"ExtraListEntriesAreDroppedSilently",
       "-Ia -Ib -Ic -Id -Ie -If\n@1 @2 @3 @4\n-~da -~db -~dc -~dd -~de -~df\n",
       [](OptionSet& o) {
         // These lists hold five paths, three control files and five defines. Unlike source files,
         // entries beyond that vanish without a message.
         const char* names[] = {"a", "b", "c", "d", "e"};
         for (int i = 0; i < 5; ++i) o.includePaths[i] = o.defines[i] = names[i];
         o.controlFiles[0] = "1";
         o.controlFiles[1] = "2";
         o.controlFiles[2] = "3";
       },
       {}},
      {"ReferencesMayFollowEachOther", "@a.dat@b.dat\n",
       [](OptionSet& o) {
         // An @ ends the name before it, so no blank is needed between two references.
         o.controlFiles[0] = "a.dat";
         o.controlFiles[1] = "b.dat";
       },
       {}},
      {"LastLineWithoutNewlineIsRead", "-A0\n-B0 last.c",
       [](OptionSet& o) {
         o.actionDiagrams = 0;
         o.actionDiagramComments = 0;
         // Column 0 means that comments stay where they are, so -B0 also changes the comment mode.
         o.commentStartColumn = 0;
         o.inlineCommentMode = IDC_REFORMAT_COMMENTS_KEPT;
         o.sourceFiles[0] = "last.c";
       },
       {}},
      {"CrLfAndLfAreBothLineEnds", "a.c\r\nb.c\n-Ux\r\nc.c \r\nd.c\r",
       [](OptionSet& o) {
         // A CR before LF is part of the line end, and so is one that closes the file without an
         // LF, as after d.c.
         o.sourceFiles[0] = "a.c";
         o.sourceFiles[1] = "b.c";
         o.userTitle = "x";
         o.sourceFiles[2] = "c.c";
         o.sourceFiles[3] = "d.c";
       },
       {}},
      {"LoneCarriageReturnIsACharacter", "a\rb.c\n",
       [](OptionSet& o) { o.sourceFiles[0] = "a\rb.c"; }, {}},
      {"TabIsPartOfAWord", "a\tb.c -A1\tx\n",
       [](OptionSet& o) {
         // Only blanks separate items. The tab after -A1 therefore ends the number but becomes the
         // first character of the next name.
         o.sourceFiles[0] = "a\tb.c";
         o.actionDiagramComments = 0;
         o.sourceFiles[1] = "\tx";
       },
       {}},
      {"DashOrTildeBeforeANonLetterStartsAName", "-~5abc -5x ?q.c -\n",
       [](OptionSet& o) {
         // A dash, with or without a tilde, is dropped when no letter follows, and the name starts
         // behind it. A question mark stays part of the name, and the dash at the end of the line
         // gives no name at all.
         o.sourceFiles[0] = "5abc";
         o.sourceFiles[1] = "5x";
         o.sourceFiles[2] = "?q.c";
       },
       {}},
      {"LoneDashIsNoFileEvenWhenTheListIsFull", "a b c d e -\n-~\n",
       [](OptionSet& o) {
         // The list is full after e, so taking the bare dash for a name would bring up the message
         // about too many files.
         const char* names[] = {"a", "b", "c", "d", "e"};
         for (int i = 0; i < 5; ++i) o.sourceFiles[i] = names[i];
       },
       {}},
      {"TextsAreCutToThirtyTwo",
       "-U\"" + std::string(35, 't') + "\" " + std::string(40, 's') + "\n",
       [](OptionSet& o) {
         // The reader cuts texts at 32 characters, even for the title, whose field has room for
         // 40.
         o.userTitle.Assign(std::string(32, 't').c_str());
         o.sourceFiles[0].Assign(std::string(32, 's').c_str());
       },
       {}},
      {"MetricsValueThree", "-Q3\n", [](OptionSet& o) { o.metricsMode = IDC_METRICS_PATHS; },
       {"Error: Invalid -Q during open 3"}},
      {"MetricsDebugCounters", "-Q4\n",
       [](OptionSet& o) {
         // The 4 is a bit of its own for the counters, and what remains, 0, selects no metrics. In
         // the next case 7 leaves 3, and the message shows that 3 instead of the 7.
         o.metricsMode = IDC_METRICS_NONE;
         o.metricsDebugCounters = 1;
       },
       {}},
      {"MetricsDebugCountersWithThree", "-Q7\n",
       [](OptionSet& o) { o.metricsDebugCounters = 1; }, {"Error: Invalid -Q during open 3"}},
      {"MetricsOutOfRange", "-Q6 -Q8\n", [](OptionSet&) {},
       {"Error: -Q illegal value during open 8"}},
      {"BraceMovesFromTheTildeSwitch", "-Z3 -~z3\n", [](OptionSet& o) { o.closingBraceMove = IDC_BRACES_CLOSING_UP; },
       {}},
      {"ClearBitLeavesTheOtherSwitchsChoice", "-~z6 -Z0\n",
       [](OptionSet& o) {
         // -~z6 is 2 + 4, which moves both braces up; the missing 1 turns function brace
         // indentation off. -Z has brace choices of its own, but leaving its bits out withdraws
         // only what -Z chose, so after -Z0 both stay up and just the alignment changes.
         o.indentFunctionBraces = 0;
         o.closingBraceMove = IDC_BRACES_CLOSING_UP;
         o.openingBraceMove = IDC_BRACES_OPENING_UP;
         o.braceAlignment = IDC_BRACES_ALIGN_RIGHT;
       },
       {}},
      {"ClearBitResetsItsOwnChoice", "-Z6 -~z0 -Z1\n",
       [](OptionSet& o) { o.indentFunctionBraces = 0; }, {}},
      {"OperatorSpacingIsOnlyEverSet", "-Z16 -Z0\n",
       [](OptionSet& o) {
         // The 16 of -Z switches the spacing on, and leaving it out later does not switch it off.
         // The 1 is missing as well, so braces align right.
         o.operatorSpacing = IDC_INDENT_SPACING_ADJUSTED;
         o.braceAlignment = IDC_BRACES_ALIGN_RIGHT;
       },
       {}},
      {"LayoutBits", "-Z105 -~z8\n",
       [](OptionSet& o) {
         // 105 is 64 + 32 + 8 + 1: three flags and left alignment. Without 16 the operator spacing
         // stays as it is, and without 2 and 4 so do the braces. -~z8 turns case labels on and,
         // lacking 1, function brace indentation off.
         o.splitMultiStatements = 1;
         o.spaceInsideParens = 1;
         o.openingBraceMove = IDC_BRACES_OPENING_KEPT;
         o.indentFunctionBraces = 0;
         o.indentCaseLabels = 1;
         o.spaceBeforeParen = 1;
         o.operatorSpacing = IDC_INDENT_SPACING_KEPT;
         o.closingBraceMove = IDC_BRACES_CLOSING_KEPT;
         o.braceAlignment = IDC_BRACES_ALIGN_LEFT;
       },
       {}},
      {"TildeZReplacementTurnsAllFourOn", "-~z40\n",
       [](OptionSet& o) {
         // Only three of the four appear here because the fourth, indentFunctionBraces, is already
         // on by default.
         o.closingBraceMove = IDC_BRACES_CLOSING_UP;
         o.openingBraceMove = IDC_BRACES_OPENING_UP;
         o.indentCaseLabels = 1;
       },
       {"Error: -~z illegal value during open 40"}},
      {"TildeZHighBitsAreIgnored", "-~z16\n", [](OptionSet& o) { o.indentFunctionBraces = 0; },
       {}},
      {"StartColumnZeroLeavesComments", "-B0\n",
       [](OptionSet& o) {
         // Zero is a legal column with a meaning of its own, so no message appears.
         o.commentStartColumn = 0;
         o.inlineCommentMode = IDC_REFORMAT_COMMENTS_KEPT;
       },
       {}},
      {"StartColumnPastEndRightAdjusts", "-B90\n",
       [](OptionSet& o) {
         o.commentStartColumn = 90;
         // The default end column is 80. A start column of 90 lies beyond it, which leaves right
         // adjustment as the mode.
         o.inlineCommentMode = IDC_REFORMAT_COMMENTS_RIGHT;
       },
       {}},
      {"EndColumnAfterStartColumnDecidesTheMode", "-B50 -E40\n",
       [](OptionSet& o) {
         o.commentStartColumn = 50;
         o.commentEndColumn = 40;
         // Column 50 lies before the default end of 80, so -B50 changes nothing but the column.
         // -E40 then puts the end before the start and switches the mode.
         o.inlineCommentMode = IDC_REFORMAT_COMMENTS_RIGHT;
       },
       {}},
      {"ModeFollowsTheLastColumnRead", "-B90 -E100\n",
       [](OptionSet& o) {
         // After -B90 the mode is right adjustment, because 90 is past 80. -E100 works it out
         // again, and with 90 before 100 the default mode returns, so only the columns differ.
         o.commentStartColumn = 90;
         o.commentEndColumn = 100;
       },
       {}},
      {"NotUsedSwitchesAreReportedOnly", "-J -~f1 -~g -~I -~j -~M -~o -~q -~v -~w -~x -~y\n",
       [](OptionSet&) {},
       {"Error: -J switch is not used", "Error: -~f switch is not used",
        "Error: -~g switch is not used", "Error: -~i switch is not used",
        "Error: -~j switch is not used", "Error: -~m switch is not used",
        "Error: -~o switch is not used", "Error: -~q switch is not used",
        "Error: -~v switch is not used", "Error: -~w switch is not used",
        "Error: -~x switch is not used", "Error: -~y switch is not used"}},
      {"ChoicesByValue", "-D0 -N1 -G1 -H3 -L0 -X6 -~t1 -~u1 -~n0 -~e3 -A1 -F2\n",
       [](OptionSet& o) {
         o.logMode = IDC_DISPLAY_APPEND_LOG;
         o.noticeLevel = IDC_NOTICES_FUNCTIONS;
         o.treeLineStyle = IDC_GRAPHICS_EXTENDED;
         o.commentBlockMode = IDC_COMMENTS_EXTRACT;
         o.listingMode = IDC_LIST_NONE;
         // -X6 is 2 + 4 without the default 1, so macros are no longer expanded while the two
         // flags below come on.
         o.macroExpansion = IDC_DEFINE_MACROS_KEPT;
         o.expandConstantsAlways = 1;
         o.keepExpandedInput = 1;
         o.classTreeMode = IDC_CPPTREE_ENABLE;
         o.unixParsing = IDC_UNIX_ENABLE;
         o.nullFunctionMode = IDC_REPORTS_NO_NULL;
         o.rightAdjustSingleLine = 1;
         o.rightAdjustMultiLine = 1;
         o.actionDiagramComments = 0;
         // -F2 takes the place of the default -F1, so the index goes off as the tag comes on.
         o.functionFilesIndex = 0;
         o.functionFilesTag = 1;
       },
       {}},
      {"BitSumsSetAndClearEveryFlag", "-C9 -R6 -V12 -Y31 -~a3 -T6\n",
       [](OptionSet& o) {
         // A value replaces the whole set of bits. -C9 is 8 + 1 and lacks the default 4, so
         // functionXref goes off while the two system flags come on.
         o.functionSystemList = 1;
         o.functionXref = 0;
         o.functionSystemXref = 1;
         o.identFunctionSummary = 1;
         // -V12 is 8 + 4 in place of the default 3, which swaps all four tracking flags.
         o.trackMacroFunctions = 0;
         o.trackLibraryRefs = 0;
         o.trackExternPrototypes = 1;
         o.trackIndirectRefs = 1;
         // -Y31 is 1 + 2 + 4 + 8 + 16, so all five of these flags come on.
         o.suppressExtraIndent = o.suppressFileNames = o.suppressDefineConstants = 1;
         o.suppressLocals = o.displayTypedefs = 1;
         o.allowNestedComments = o.allowDollarInNames = 1;
         o.ignoreLeadingUnderscore = 0;
         o.summaryTree = 0;
         o.detailedTree = o.treePathNames = 1;
       },
       {}},
      {"LastOccurrenceWins", "-A0 -A1 -Ox -Oy -M1 -M\n",
       [](OptionSet& o) {
         // -A0 turned the diagrams off as well, and -A1 turned them on again, so only the comments
         // flag still differs. The later -Oy replaces -Ox instead of adding to it.
         o.actionDiagramComments = 0;
         o.outputName = "y";
       },
       {}},
      {"ItemSpanningThePieceBreakIsSplit",
       "-A0" + Spaces(194) + "abcd x.c" + Spaces(95) + "\n",
       [](OptionSet& o) {
         // Long lines are handled in pieces of 199 characters. -A0 and 194 blanks make 197, so ab
         // ends the first piece and cd starts the next, each as a file of its own.
         o.actionDiagrams = o.actionDiagramComments = 0;
         o.sourceFiles[0] = "ab";
         o.sourceFiles[1] = "cd";
         o.sourceFiles[2] = "x.c";
       },
       {}},
      {"DashAtTheEndOfAFullPieceStartsNoSwitch", Spaces(198) + "-B0" + Spaces(99) + "\n",
       [](OptionSet& o) { o.sourceFiles[0] = "B0"; }, {}},
      {"LastCharacterOfAFullPieceStartsNoItem", Spaces(195) + "-A1xyz" + Spaces(99) + "\n",
       [](OptionSet& o) {
         // 195 blanks and -A1 make 198 characters, so x is the last one of a full piece. No item
         // can start there and x is lost; the next piece begins with yz.
         o.actionDiagramComments = 0;
         o.sourceFiles[0] = "yz";
       },
       {}},
      {"CarriageReturnBeforeThePieceBreakIsDropped",
       Spaces(195) + "a.c\r\n" + Spaces(196) + "b.c\r\n" + Spaces(197) + "c.c\r\n",
       [](OptionSet& o) {
         // In the first line the CR is character 199 and its LF opens the next piece, yet the CR
         // is still dropped. In the second the piece ends right after b.c. In the third it ends
         // after the dot, which splits c.c into two names.
         o.sourceFiles[0] = "a.c";
         o.sourceFiles[1] = "b.c";
         o.sourceFiles[2] = "c.";
         o.sourceFiles[3] = "c";
       },
       {}},
  };
  return cases;
}

class ReaderTest : public SettingsTest, public ::testing::WithParamInterface<ReadCase> {};

// Turns a record into control file text for failure messages. The writer works on the shared
// optionSet, so the record is swapped in for the call and the old content put back.
std::string Describe(const OptionSet& record) {
  const OptionSet kept = optionSet;
  // Boxes raised while writing go to a sink that drops them, so they do not mix with those
  // recorded for the test.
  const MessageBoxSink sink = SetMessageBoxSink([](HWND, const char*, const char*, UINT) {
    return IDOK;
  });
  optionSet = record;
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  WriteControlText(out, 0);
  // buffer and size are sure to be up to date only after the close. The memory belongs to the
  // caller from then on and is freed once it has been copied.
  std::fclose(out);
  std::string text(buffer, size);
  std::free(buffer);
  optionSet = kept;
  SetMessageBoxSink(sink);
  return text;
}

TEST_P(ReaderTest, ReadsAsExpected) {
  const ReadCase& c = GetParam();
  // Loading has to start from the defaults; a title that survived would show up in every case that
  // sets none.
  optionSet.userTitle = "left from before";
  Load(c.input);
  OptionSet expected = Defaults();
  c.expect(expected);
  expected.openName = "in.dat";
  expected.saveName = "in.dat";
  EXPECT_EQ(TakeBoxes(), c.boxes);
  // The whole record is compared, and the two texts are built only on failure. They can look the
  // same when the difference lies in a field that the writer leaves out.
  EXPECT_TRUE(optionSet == expected) << "read:\n" << Describe(optionSet) << "expected:\n"
                                     << Describe(expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReaderTest, ::testing::ValuesIn(ReadCases()),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                           // The case name becomes part of the test's name, so it must be unique
                           // and made of letters and digits.
                           return std::string(info.param.name);
                         });

using ReaderFileTest = SettingsTest;

TEST_F(ReaderFileTest, MissingFileReportsAndChangesNothing) {
  optionSet.listingMode = IDC_LIST_REFORMAT;
  optionSet.openName = "missing.dat";
  optionSet.saveName = "other.dat";
  // The copy holds values that are not defaults, so it also shows that a failed open does not
  // reset the record.
  const OptionSet before = optionSet;
  EXPECT_EQ(LoadControlFile(0), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "EXCLAIM");
  EXPECT_EQ(Boxes()[0].text, "File could not be opened: missing.dat") << "the box names the file";
  EXPECT_EQ(Boxes()[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_TRUE(optionSet == before);
}

// On Linux a directory can be opened for reading and fails only at the first read, so a successful
// open alone does not prove that there is a file to load.
TEST_F(ReaderFileTest, DirectoryCannotBeOpened) {
  ASSERT_EQ(mkdir("sub", 0755), 0);
  optionSet.openName = "sub";
  LoadControlFile(0);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"EXCLAIM: File could not be opened: sub"});
  EXPECT_TRUE(optionSet.saveName.Empty());
}

TEST_F(ReaderFileTest, ErrorBoxesUseTheStopIcon) {
  Load("-B250 -J x\n");
  // One box is for the illegal value and one for the unused switch.
  ASSERT_EQ(Boxes().size(), 2u);
  for (const RecordedBox& box : Boxes()) {
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.style & MB_ICONMASK, MB_ICONSTOP);
  }
}

TEST_F(ReaderFileTest, PathLongerThanTheNameFieldCanBeRead) {
  const std::string path = directory_ + "/" + std::string(60, 'n') + ".dat";
  WriteFile(path, "-A1\n");
  optionSet.openName.Assign(path.c_str());
  // The name field keeps just the first 32 characters, so the full path is passed as an argument;
  // reading from the field would look for a file that is not there.
  EXPECT_TRUE(ReadControlFile(0, path.c_str()));
  EXPECT_EQ(optionSet.actionDiagramComments, 0);
  EXPECT_STREQ(optionSet.saveName.c_str(), path.substr(0, 32).c_str());
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST(SwitchToken, ReadsNameNumberAndPosition) {
  // start is where the scan begins and end where it must leave the position.
  struct TokenCase {
    const char* line;
    std::uint16_t start;
    const char* name;
    std::int16_t number;
    std::uint16_t end;
  };
  // Names come back in capitals, after any blanks. The position ends behind the digits, but stays
  // on a leading @, ? or semicolon. A plain file name gives a question mark and position 1. For
  // -P99999 the number is 99999 - 65536 = 34463, which is past 32767 and so becomes 34463 - 65536
  // = -31073.
  const TokenCase cases[] = {
      {"  -a12 x\n", 0, "A", 12, 6},   {"-~z31\n", 0, "~Z", 31, 5},
      {"@f\n", 0, "@", 0, 0},          {"?x\n", 0, "?", 0, 0},
      {";c\n", 0, ";", 0, 0},          {"-~;\n", 0, ";", 0, 2},
      {"x.c\n", 0, "?", 0, 1},         {"-5\n", 0, "?", 0, 2},
      {"-\n", 0, "?", 0, 1},           {"   \n", 0, "\n", 0, 3},
      {"-P65537\n", 0, "P", 1, 7},     {"-P99999\n", 0, "P", -31073, 7},
  };
  for (const TokenCase& c : cases) {
    std::uint16_t position = c.start;
    // Starting at -1 shows that the number is set to 0 when there are no digits, not just left
    // alone.
    std::int16_t number = -1;
    const SwitchName name = ReadSwitchToken(c.line, position, number);
    EXPECT_STREQ(name.text, c.name) << c.line;
    EXPECT_EQ(number, c.number) << c.line;
    EXPECT_EQ(position, c.end) << c.line;
  }
}

}  // namespace
