/*
 * Builds the table behind the parameterised dialog tests, one row per dialog template. The OK test
 * applies a row's first lambda to the freshly reset global settings and copies them, plays the
 * row's checks and user steps against the open dialog, then compares the settings with the copy as
 * changed by the second lambda. That lambda therefore names just what the steps change, and
 * whatever it leaves out must come through OK as it was. Options behind a radio group hold the
 * control id of the chosen button, while those behind a check box hold 0 or 1.
 */
#include "tests/dialogs/dialog_cases.h"

#include "base/resource_ids.h"
#include "dialogs/settings_dialogs.h"

using namespace dialogs;

using namespace settings;

// The table is a local static filled on the first call, so callers need not care in what order
// other static objects are set up. Later calls return the same vector, and as it is const, the
// pointers that tests take to its rows stay valid while tests run.
const std::vector<DialogCase>& DialogCases() {
  // Rows are filled by position: template, procedure, help button, help context, prepare, shown,
  // steps, expect. The lambdas must capture nothing, because they are stored as plain function
  // pointers. The template name becomes part of a gtest name, so it must be unique and made of
  // letters, digits and underscores. Tests pick rows by index and do not depend on their order,
  // but a separate test fixes their number at 26, so adding or removing a row means changing that
  // test too.
  static const std::vector<DialogCase> cases = {
      // Parsing menu.
      {"CPP", CPPMSGPROC, IDC_CPP_HELP, IDH_CPP, [](OptionSet& o) { o.cppParsing = IDC_CPP_ENABLE; },
       {Box(IDC_CPP_ENABLE, On), Box(IDC_CPP_DISABLE, Off)},
       {ClickOn(IDC_CPP_DISABLE)},
       [](OptionSet& o) { o.cppParsing = IDC_CPP_DISABLE; }},
      {"NONANSI", NONANSIMSGPROC, IDC_NONANSI_HELP, IDH_NONANSI,
       [](OptionSet& o) { o.allowNestedComments = 1, o.allowDollarInNames = 0, o.ignoreLeadingUnderscore = 0; },
       {Box(IDC_NONANSI_NESTED_COMMENTS, On), Box(IDC_NONANSI_DOLLAR_IN_NAMES, Off), Box(IDC_NONANSI_LEADING_UNDERSCORE, Off)},
       {ClickOn(IDC_NONANSI_DOLLAR_IN_NAMES), ClickOn(IDC_NONANSI_NESTED_COMMENTS)},
       [](OptionSet& o) { o.allowNestedComments = 0, o.allowDollarInNames = 1; }},
      {"UNIX", UNIXMSGPROC, IDC_UNIX_HELP, IDH_UNIX, [](OptionSet& o) { o.unixParsing = IDC_UNIX_DISABLE; },
       {Box(IDC_UNIX_DISABLE, On), Box(IDC_UNIX_ENABLE, Off)},
       {ClickOn(IDC_UNIX_ENABLE)},
       [](OptionSet& o) { o.unixParsing = IDC_UNIX_ENABLE; }},
      {"VERBOSE", VERBOSEMSGPROC, IDC_VERBOSE_HELP, IDH_VERBOSE,
       [](OptionSet& o) {
         // Starts with two boxes on and two off, so that the three clicks toggle in both
         // directions: macro functions 0 to 1, extern prototypes 1 to 0, indirect references 0 to
         // 1. Library references get no click and must still be 1 after OK.
         o.trackMacroFunctions = 0, o.trackLibraryRefs = 1, o.trackExternPrototypes = 1, o.trackIndirectRefs = 0;
       },
       {Box(IDC_VERBOSE_MACRO_FUNCTIONS, Off), Box(IDC_VERBOSE_LIBRARY_REFS, On), Box(IDC_VERBOSE_EXTERN_PROTOTYPES, On), Box(IDC_VERBOSE_INDIRECT_REFS, Off)},
       {ClickOn(IDC_VERBOSE_MACRO_FUNCTIONS), ClickOn(IDC_VERBOSE_EXTERN_PROTOTYPES), ClickOn(IDC_VERBOSE_INDIRECT_REFS)},
       [](OptionSet& o) { o.trackMacroFunctions = 1, o.trackExternPrototypes = 0, o.trackIndirectRefs = 1; }},
      {"DEFINE", DEFINEMSGPROC, IDC_DEFINE_HELP, IDH_DEFINE,
       [](OptionSet& o) { o.macroExpansion = IDC_DEFINE_MACROS_KEPT, o.expandConstantsAlways = 1, o.keepExpandedInput = 0; },
       {Box(IDC_DEFINE_MACROS_KEPT, On), Box(IDC_DEFINE_MACROS_EXPANDED, Off), Box(IDC_DEFINE_CONSTANTS_ALWAYS, On), Box(IDC_DEFINE_KEEP_EXPANDED, Off)},
       {ClickOn(IDC_DEFINE_MACROS_EXPANDED), ClickOn(IDC_DEFINE_KEEP_EXPANDED)},
       [](OptionSet& o) { o.macroExpansion = IDC_DEFINE_MACROS_EXPANDED, o.keepExpandedInput = 1; }},

      // Messages menu.
      {"DISPLAY", DISPLAYMSGPROC, IDC_DISPLAY_HELP, IDH_DISPLAY, [](OptionSet& o) { o.logMode = IDC_DISPLAY_APPEND_LOG; },
       {Box(IDC_DISPLAY_NO_LOG, Off), Box(IDC_DISPLAY_NEW_LOG, Off), Box(IDC_DISPLAY_APPEND_LOG, On)},
       {ClickOn(IDC_DISPLAY_NO_LOG)},
       [](OptionSet& o) { o.logMode = IDC_DISPLAY_NO_LOG; }},
      {"BEEPS", BEEPSMSGPROC, IDC_BEEPS_HELP, IDH_BEEPS, [](OptionSet& o) { o.beepCount = 5; },
       {Field(IDC_BEEPS_COUNT, "5")},
       {TypeInto(IDC_BEEPS_COUNT, "7")},
       [](OptionSet& o) { o.beepCount = 7; }},
      {"COLOR", COLORMSGPROC, IDC_COLOR_HELP, IDH_COLOR, [](OptionSet& o) { o.colorMode = IDC_COLOR_MONOCHROME; },
       {Box(IDC_COLOR_COLOR, Off), Box(IDC_COLOR_MONOCHROME, On)},
       {ClickOn(IDC_COLOR_COLOR)},
       [](OptionSet& o) { o.colorMode = IDC_COLOR_COLOR; }},
      {"NOTICES", NOTICESMSGPROC, IDC_NOTICES_HELP, IDH_NOTICES, [](OptionSet& o) { o.noticeLevel = IDC_NOTICES_LINES; },
       {Box(IDC_NOTICES_FILES, Off), Box(IDC_NOTICES_FUNCTIONS, Off), Box(IDC_NOTICES_LINES, On), Box(IDC_NOTICES_MEMORY, Off)},
       {ClickOn(IDC_NOTICES_FILES)},
       [](OptionSet& o) { o.noticeLevel = IDC_NOTICES_FILES; }},

      // Inputs menu.
      {"INCLUDES", INCLUDESMSGPROC, IDC_INCLUDES_HELP, IDH_INCLUDES,
       [](OptionSet& o) {
         // Starts at 0 so that the single click on the environment box has to turn it to 1.
         o.useIncludeVariable = 0;
         // Array slots count from 0 but the control names count from 1, so slot 0 is what
         // IDC_INCLUDES_PATH1 shows and slot 2 is what IDC_INCLUDES_PATH3 shows.
         o.includePaths[0].Assign("/usr/include");
         // Slot 1 is skipped on purpose of the check: PATH2 must show blank between two filled
         // fields, which relies on the reset settings leaving unused slots empty.
         o.includePaths[2].Assign("src");
       },
       {Box(IDC_INCLUDES_ENVIRONMENT, Off), Field(IDC_INCLUDES_PATH1, "/usr/include"), Field(IDC_INCLUDES_PATH2, ""), Field(IDC_INCLUDES_PATH3, "src"), Field(IDC_INCLUDES_PATH5, "")},
       {ClickOn(IDC_INCLUDES_ENVIRONMENT), TypeInto(IDC_INCLUDES_PATH2, "lib"), TypeInto(IDC_INCLUDES_PATH1, "")},
       [](OptionSet& o) {
         o.useIncludeVariable = 1;
         // Typing "" is still a typing step, because only a null text means a click. The field is
         // erased and nothing is typed, so the stored path must become empty and not keep
         // "/usr/include".
         o.includePaths[0].Clear();
         // Fills the slot that was blank. Slot 2 is not mentioned here, so "src" must survive OK
         // between the edited fields and the untouched ones.
         o.includePaths[1].Assign("lib");
       }},
      {"DEFINES", DEFINESMSGPROC, IDC_DEFINES_HELP, IDH_DEFINES,
       [](OptionSet& o) {
         // Uses the first and the last of the five define fields and leaves the three between them
         // blank, so a dialog that shifts or packs the entries would show text in the wrong field.
         o.defines[0].Assign("DEBUG");
         o.defines[4].Assign("X=1");
       },
       {Field(IDC_DEFINES_DEFINE1, "DEBUG"), Field(IDC_DEFINES_DEFINE2, ""), Field(IDC_DEFINES_DEFINE3, ""), Field(IDC_DEFINES_DEFINE4, ""), Field(IDC_DEFINES_DEFINE5, "X=1")},
       {TypeInto(IDC_DEFINES_DEFINE5, "LEVEL=2"), TypeInto(IDC_DEFINES_DEFINE4, "Y")},
       [](OptionSet& o) {
         // The steps edit field 5 before field 4, and each text must land in its own slot whatever
         // the order of typing. "X=1" has to be erased completely, or the result would differ from
         // "LEVEL=2".
         o.defines[4].Assign("LEVEL=2");
         // Field 4 was blank and maps to slot 3. Slot 0 is left out, so "DEBUG" must remain.
         o.defines[3].Assign("Y");
       }},
      {"FILES", FILESMSGPROC, IDC_FILES_HELP, IDH_FILES, [](OptionSet& o) { o.sourceFiles[4].Assign("last.c"); },
       {Field(IDC_FILES_FILE1, ""), Field(IDC_FILES_FILE3, ""), Field(IDC_FILES_FILE5, "last.c")},
       {TypeInto(IDC_FILES_FILE3, "*.c")},
       [](OptionSet& o) { o.sourceFiles[2].Assign("*.c"); }},
      {"CONTROLS", CONTROLSMSGPROC, IDC_CONTROLS_HELP, IDH_CONTROLS, [](OptionSet& o) { o.controlFiles[1].Assign("more.dat"); },
       {Field(IDC_CONTROLS_FILE1, ""), Field(IDC_CONTROLS_FILE2, "more.dat"), Field(IDC_CONTROLS_FILE3, "")},
       {TypeInto(IDC_CONTROLS_FILE1, "first.dat"), TypeInto(IDC_CONTROLS_FILE2, "")},
       [](OptionSet& o) {
         // The two edits go in opposite directions: slot 0 goes from blank to "first.dat", while
         // slot 1 goes from "more.dat" to blank. The remaining blank entries stay where they are,
         // and "first.dat" must not slide or be copied into another slot.
         o.controlFiles[0].Assign("first.dat");
         o.controlFiles[1].Clear();
       }},

      // Output name and Reports menu.
      {"OUTPUT", OUTPUTMSGPROC, IDC_OUTPUT_HELP, IDH_OUTPUT, [](OptionSet& o) { o.outputName.Assign("report"); },
       {Field(IDC_OUTPUT_NAME, "report")},
       {TypeInto(IDC_OUTPUT_NAME, "calls.cal")},
       [](OptionSet& o) { o.outputName.Assign("calls.cal"); }},
      {"FUNCTION", FUNCTIONMSGPROC, IDC_FUNCTION_HELP, IDH_FUNCTION,
       [](OptionSet& o) {
         // The chained assignments give all nine flags the value 1, matching the nine boxes
         // expected to be on. Only the path names box is clicked later, so the other eight must be
         // read from the dialog as on and stored as 1 again.
         o.functionSystemList = o.functionSummary = o.functionXref = o.functionSystemXref = 1;
         o.functionFilesIndex = o.functionFilesTag = o.summaryTree = o.detailedTree = o.treePathNames = 1;
         o.topFunction.Assign("main");
       },
       {Box(IDC_FUNCTION_SYSTEM_LIST, On), Box(IDC_FUNCTION_SUMMARY, On), Box(IDC_FUNCTION_XREF, On), Box(IDC_FUNCTION_SYSTEM_XREF, On), Box(IDC_FUNCTION_FILES_INDEX, On), Box(IDC_FUNCTION_FILES_TAG, On), Box(IDC_FUNCTION_SUMMARY_TREE, On),
        Box(IDC_FUNCTION_DETAILED_TREE, On), Box(IDC_FUNCTION_TREE_PATH_NAMES, On), Field(IDC_FUNCTION_TOP_FUNCTION, "main")},
       {ClickOn(IDC_FUNCTION_TREE_PATH_NAMES), TypeInto(IDC_FUNCTION_TOP_FUNCTION, "start")},
       [](OptionSet& o) {
         // The one click turns this flag from 1 to 0.
         o.treePathNames = 0;
         o.topFunction.Assign("start");
       }},
      {"COMMENTS", COMMENTSMSGPROC, IDC_COMMENTS_HELP, IDH_COMMENTS, [](OptionSet& o) { o.commentBlockMode = IDC_COMMENTS_EXTRACT; },
       {Box(IDC_COMMENTS_NONE, Off), Box(IDC_COMMENTS_GENERATE, Off), Box(IDC_COMMENTS_INSERT, Off), Box(IDC_COMMENTS_EXTRACT, On)},
       {ClickOn(IDC_COMMENTS_NONE)},
       [](OptionSet& o) { o.commentBlockMode = IDC_COMMENTS_NONE; }},
      {"METRICS", METRICSMSGPROC, IDC_METRICS_HELP, IDH_METRICS,
       [](OptionSet& o) { o.metricsMode = IDC_METRICS_PATHS_LOGIC, o.metricsDebugCounters = 1; },
       {Box(IDC_METRICS_NONE, Off), Box(IDC_METRICS_PATHS, Off), Box(IDC_METRICS_PATHS_LOGIC, On), Box(IDC_METRICS_DEBUG_COUNTERS, On)},
       {ClickOn(IDC_METRICS_NONE)},
       [](OptionSet& o) { o.metricsMode = IDC_METRICS_NONE; }},
      {"LIST", LISTMSGPROC, IDC_LIST_HELP, IDH_LIST, [](OptionSet& o) { o.listingMode = IDC_LIST_PLAIN; },
       {Box(IDC_LIST_NONE, Off), Box(IDC_LIST_PLAIN, On), Box(IDC_LIST_NUMBERED, Off), Box(IDC_LIST_REFORMAT, Off)},
       {ClickOn(IDC_LIST_REFORMAT)},
       [](OptionSet& o) { o.listingMode = IDC_LIST_REFORMAT; }},
      {"REFERENC", REFERENCMSGPROC, IDC_REFERENC_HELP, IDH_REFERENC,
       [](OptionSet& o) { o.identSystemList = 1, o.identFunctionSummary = 0, o.identFunctionXref = 1, o.identSystemXref = 0; },
       {Box(IDC_REFERENC_SYSTEM_LIST, On), Box(IDC_REFERENC_SUMMARY, Off), Box(IDC_REFERENC_XREF, On), Box(IDC_REFERENC_SYSTEM_XREF, Off)},
       {ClickOn(IDC_REFERENC_SUMMARY), ClickOn(IDC_REFERENC_XREF)},
       [](OptionSet& o) { o.identFunctionSummary = 1, o.identFunctionXref = 0; }},
      {"CPPTREE", CPPTREEMSGPROC, IDC_CPPTREE_HELP, IDH_CPPTREE, [](OptionSet& o) { o.classTreeMode = IDC_CPPTREE_DISABLE; },
       {Box(IDC_CPPTREE_DISABLE, On), Box(IDC_CPPTREE_ENABLE, Off)},
       {ClickOn(IDC_CPPTREE_ENABLE)},
       [](OptionSet& o) { o.classTreeMode = IDC_CPPTREE_ENABLE; }},

      // Layout menu.
      {"GRAPHICS", GRAPHICSMSGPROC, IDC_GRAPHICS_HELP, IDH_GRAPHICS,
       [](OptionSet& o) {
         // The two options belong to separate radio groups. Each group must show exactly its own
         // chosen button, and a click in one must not clear the choice in the other.
         o.treeLineStyle = IDC_GRAPHICS_EXTENDED, o.highlightMode = IDC_GRAPHICS_LASERJET;
         // The code lists are kept as text, commas included, and must show in their fields even
         // while the highlight choice is IDC_GRAPHICS_LASERJET and not IDC_GRAPHICS_USER.
         o.boldOnCodes.Assign("1,2");
         o.boldOffCodes.Assign("3,4");
       },
       {Box(IDC_GRAPHICS_ASCII, Off), Box(IDC_GRAPHICS_EXTENDED, On), Box(IDC_GRAPHICS_NORMAL, Off), Box(IDC_GRAPHICS_EPSON, Off), Box(IDC_GRAPHICS_LASERJET, On), Box(IDC_GRAPHICS_USER, Off), Field(IDC_GRAPHICS_BOLD_ON, "1,2"),
        Field(IDC_GRAPHICS_BOLD_OFF, "3,4")},
       {ClickOn(IDC_GRAPHICS_ASCII), ClickOn(IDC_GRAPHICS_USER), TypeInto(IDC_GRAPHICS_BOLD_ON, "27,69")},
       [](OptionSet& o) {
         // One click in each group moves both choices: extended to ASCII, and LaserJet to user.
         o.treeLineStyle = IDC_GRAPHICS_ASCII, o.highlightMode = IDC_GRAPHICS_USER;
         // Only the first list is retyped, so boldOffCodes must still read "3,4" after OK.
         o.boldOnCodes.Assign("27,69");
       }},
      {"REPORTS", REPORTSMSGPROC, IDC_REPORTS_HELP, IDH_REPORTS,
       [](OptionSet& o) { o.nullFunctionMode = IDC_REPORTS_NO_NULL, o.suppressFileNames = 1, o.displayTypedefs = 1; },
       {Box(IDC_REPORTS_NO_NULL, On), Box(IDC_REPORTS_SHOW_NULL, Off), Box(IDC_REPORTS_NO_FILE_NAMES, On), Box(IDC_REPORTS_NO_EXTRA_INDENT, Off), Box(IDC_REPORTS_NO_DEFINES, Off), Box(IDC_REPORTS_NO_LOCALS, Off), Box(IDC_REPORTS_SPLIT_TAGS, Off),
        Box(IDC_REPORTS_TYPEDEFS, On)},
       {ClickOn(IDC_REPORTS_SHOW_NULL), ClickOn(IDC_REPORTS_NO_FILE_NAMES), ClickOn(IDC_REPORTS_NO_EXTRA_INDENT), ClickOn(IDC_REPORTS_SPLIT_TAGS)},
       [](OptionSet& o) { o.nullFunctionMode = IDC_REPORTS_SHOW_NULL, o.suppressFileNames = 0, o.suppressExtraIndent = 1, o.splitStructTag = 1; }},
      {"PAGE", PAGEMSGPROC, IDC_PAGE_HELP, IDH_PAGE,
       [](OptionSet& o) {
         // These are numbers in the settings but text in the dialog, so 60 must appear as "60",
         // 132 as "132" and 5 as "5". The three values differ, so two swapped fields would be
         // noticed.
         o.linesPerPage = 60, o.pageWidth = 132, o.bindingMargin = 5;
         o.userTitle.Assign("Project");
       },
       {Field(IDC_PAGE_LINES, "60"), Field(IDC_PAGE_TITLE, "Project"), Field(IDC_PAGE_WIDTH, "132"), Field(IDC_PAGE_MARGIN, "5")},
       {TypeInto(IDC_PAGE_LINES, "66"), TypeInto(IDC_PAGE_TITLE, "My title"), TypeInto(IDC_PAGE_MARGIN, "-1")},
       [](OptionSet& o) {
         // The typed "-1" must be stored as the signed value -1, without the minus sign being
         // refused or dropped. The width field is not touched and must convert from 132 to text
         // and back unchanged.
         o.linesPerPage = 66, o.bindingMargin = -1;
         o.userTitle.Assign("My title");
       }},
      {"REFORMAT", REFORMATMSGPROC, IDC_REFORMAT_HELP, IDH_REFORMAT,
       [](OptionSet& o) {
         // The comment mode is one choice of three, so the kept and aligned buttons must show as
         // off while the right one is on. The other values here are independent 0 or 1 flags.
         o.actionDiagrams = 1, o.showFalsePreprocessor = 0, o.splitMultiStatements = 1, o.inlineCommentMode = IDC_REFORMAT_COMMENTS_RIGHT;
         // The two adjust flags have opposite values, so reading one box for the other would show.
         // Neither is clicked, and both must keep their value through OK.
         o.rightAdjustSingleLine = 1, o.rightAdjustMultiLine = 0, o.commentStartColumn = 30, o.commentEndColumn = 70;
         o.actionDiagramComments = 0;
       },
       {Box(IDC_REFORMAT_ACTION_DIAGRAMS, On), Box(IDC_REFORMAT_FALSE_PREPROCESSOR, Off), Box(IDC_REFORMAT_SPLIT_STATEMENTS, On), Box(IDC_REFORMAT_COMMENTS_KEPT, Off), Box(IDC_REFORMAT_COMMENTS_RIGHT, On), Box(IDC_REFORMAT_COMMENTS_ALIGNED, Off), Box(IDC_REFORMAT_SINGLE_RIGHT, On),
        Box(IDC_REFORMAT_ALL_RIGHT, Off), Field(IDC_REFORMAT_START_COLUMN, "30"), Field(IDC_REFORMAT_END_COLUMN, "70"), Box(IDC_REFORMAT_ACTION_COMMENTS, Off)},
       {ClickOn(IDC_REFORMAT_COMMENTS_ALIGNED), ClickOn(IDC_REFORMAT_ACTION_COMMENTS), ClickOn(IDC_REFORMAT_FALSE_PREPROCESSOR), TypeInto(IDC_REFORMAT_START_COLUMN, "90"), TypeInto(IDC_REFORMAT_END_COLUMN, "80")},
       [](OptionSet& o) {
         // Choosing the aligned button replaces the earlier mode, and the two clicked boxes go
         // from 0 to 1. Action diagrams and statement splitting are left out and stay at 1.
         o.inlineCommentMode = IDC_REFORMAT_COMMENTS_ALIGNED, o.actionDiagramComments = 1, o.showFalsePreprocessor = 1;
         // The start column typed here, 90, lies beyond the end column, 80. OK must still close
         // the dialog and store both numbers as typed, without swapping or limiting them.
         o.commentStartColumn = 90, o.commentEndColumn = 80;
       }},
      {"BRACES", BRACESMSGPROC, IDC_BRACES_HELP, IDH_BRACES,
       [](OptionSet& o) { o.braceAlignment = IDC_BRACES_ALIGN_RIGHT, o.indentFunctionBraces = 0, o.openingBraceMove = IDC_BRACES_OPENING_DOWN, o.closingBraceMove = IDC_BRACES_CLOSING_UP; },
       {Box(IDC_BRACES_ALIGN_LEFT, Off), Box(IDC_BRACES_ALIGN_RIGHT, On), Box(IDC_BRACES_FUNCTION_RIGHT, Off), Box(IDC_BRACES_OPENING_KEPT, Off), Box(IDC_BRACES_OPENING_DOWN, On), Box(IDC_BRACES_OPENING_UP, Off), Box(IDC_BRACES_CLOSING_KEPT, Off),
        Box(IDC_BRACES_CLOSING_DOWN, Off), Box(IDC_BRACES_CLOSING_UP, On)},
       {ClickOn(IDC_BRACES_ALIGN_LEFT), ClickOn(IDC_BRACES_FUNCTION_RIGHT), ClickOn(IDC_BRACES_OPENING_UP), ClickOn(IDC_BRACES_CLOSING_DOWN)},
       [](OptionSet& o) { o.braceAlignment = IDC_BRACES_ALIGN_LEFT, o.indentFunctionBraces = 1, o.openingBraceMove = IDC_BRACES_OPENING_UP, o.closingBraceMove = IDC_BRACES_CLOSING_DOWN; }},
      {"INDENT", INDENTMSGPROC, IDC_INDENT_HELP, IDH_INDENT,
       [](OptionSet& o) {
         // Level 3 and tab 6 differ, so each field must show its own number.
         o.spacesPerLevel = 3, o.spacesPerTab = 6, o.indentCaseLabels = 1, o.indentPreprocessor = 0;
         o.operatorSpacing = IDC_INDENT_SPACING_ADJUSTED, o.spaceBeforeParen = 1, o.spaceInsideParens = 0;
       },
       {Field(IDC_INDENT_LEVEL, "3"), Field(IDC_INDENT_TAB, "6"), Box(IDC_INDENT_CASE, On), Box(IDC_INDENT_PREPROCESSOR, Off), Box(IDC_INDENT_SPACING_KEPT, Off), Box(IDC_INDENT_SPACING_ADJUSTED, On), Box(IDC_INDENT_SPACE_BEFORE_PAREN, On),
        Box(IDC_INDENT_SPACE_INSIDE_PARENS, Off)},
       {ClickOn(IDC_INDENT_SPACING_KEPT), ClickOn(IDC_INDENT_PREPROCESSOR), ClickOn(IDC_INDENT_SPACE_INSIDE_PARENS), TypeInto(IDC_INDENT_LEVEL, "2"), TypeInto(IDC_INDENT_TAB, "0")},
       [](OptionSet& o) {
         // The spacing choice moves to the kept button and two boxes go from 0 to 1. Case labels
         // and the space before a parenthesis have no step and must stay at 1.
         o.operatorSpacing = IDC_INDENT_SPACING_KEPT, o.indentPreprocessor = 1, o.spaceInsideParens = 1;
         // A typed "0" must be stored as zero, replacing the 6, and not be taken for a blank field
         // that keeps its old value.
         o.spacesPerLevel = 2, o.spacesPerTab = 0;
       }},
  };
  return cases;
}
