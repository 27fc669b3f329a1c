#include "tests/dialogs/dialog_cases.h"

#include "dialogs/settings_dialogs.h"

const std::vector<DialogCase>& DialogCases() {
  static const std::vector<DialogCase> cases = {
      // Parsing menu.
      {"CPP", CPPMSGPROC, 104, 12000, [](OptionSet& o) { o.cppParsing = 101; },
       {Box(101, On), Box(103, Off)},
       {ClickOn(103)},
       [](OptionSet& o) { o.cppParsing = 103; }},
      {"NONANSI", NONANSIMSGPROC, 105, 13000,
       [](OptionSet& o) { o.allowNestedComments = 1, o.allowDollarInNames = 0, o.ignoreLeadingUnderscore = 0; },
       {Box(101, On), Box(102, Off), Box(103, Off)},
       {ClickOn(102), ClickOn(101)},
       [](OptionSet& o) { o.allowNestedComments = 0, o.allowDollarInNames = 1; }},
      {"UNIX", UNIXMSGPROC, 105, 14000, [](OptionSet& o) { o.unixParsing = 106; },
       {Box(106, On), Box(102, Off)},
       {ClickOn(102)},
       [](OptionSet& o) { o.unixParsing = 102; }},
      {"VERBOSE", VERBOSEMSGPROC, 105, 15000,
       [](OptionSet& o) {
         o.trackMacroFunctions = 0, o.trackLibraryRefs = 1, o.trackExternPrototypes = 1, o.trackIndirectRefs = 0;
       },
       {Box(209, Off), Box(208, On), Box(207, On), Box(204, Off)},
       {ClickOn(209), ClickOn(207), ClickOn(204)},
       [](OptionSet& o) { o.trackMacroFunctions = 1, o.trackExternPrototypes = 0, o.trackIndirectRefs = 1; }},
      {"DEFINE", DEFINEMSGPROC, 206, 16000,
       [](OptionSet& o) { o.macroExpansion = 106, o.expandConstantsAlways = 1, o.keepExpandedInput = 0; },
       {Box(106, On), Box(205, Off), Box(108, On), Box(104, Off)},
       {ClickOn(205), ClickOn(104)},
       [](OptionSet& o) { o.macroExpansion = 205, o.keepExpandedInput = 1; }},

      // Messages menu.
      {"DISPLAY", DISPLAYMSGPROC, 105, 20000, [](OptionSet& o) { o.logMode = 103; },
       {Box(101, Off), Box(102, Off), Box(103, On)},
       {ClickOn(101)},
       [](OptionSet& o) { o.logMode = 101; }},
      {"BEEPS", BEEPSMSGPROC, 105, 17000, [](OptionSet& o) { o.beepCount = 5; },
       {Field(101, "5")},
       {TypeInto(101, "7")},
       [](OptionSet& o) { o.beepCount = 7; }},
      {"COLOR", COLORMSGPROC, 104, 18000, [](OptionSet& o) { o.colorMode = 102; },
       {Box(101, Off), Box(102, On)},
       {ClickOn(101)},
       [](OptionSet& o) { o.colorMode = 101; }},
      {"NOTICES", NOTICESMSGPROC, 108, 19000, [](OptionSet& o) { o.noticeLevel = 103; },
       {Box(106, Off), Box(107, Off), Box(103, On), Box(105, Off)},
       {ClickOn(106)},
       [](OptionSet& o) { o.noticeLevel = 106; }},

      // Inputs menu.
      {"INCLUDES", INCLUDESMSGPROC, 113, 30000,
       [](OptionSet& o) {
         o.useIncludeVariable = 0;
         o.includePaths[0].Assign("/usr/include");
         o.includePaths[2].Assign("src");
       },
       {Box(117, Off), Field(101, "/usr/include"), Field(102, ""), Field(103, "src"), Field(105, "")},
       {ClickOn(117), TypeInto(102, "lib"), TypeInto(101, "")},
       [](OptionSet& o) {
         o.useIncludeVariable = 1;
         o.includePaths[0].Clear();
         o.includePaths[1].Assign("lib");
       }},
      {"DEFINES", DEFINESMSGPROC, 115, 31000,
       [](OptionSet& o) {
         o.defines[0].Assign("DEBUG");
         o.defines[4].Assign("X=1");
       },
       {Field(102, "DEBUG"), Field(105, ""), Field(108, ""), Field(111, ""), Field(106, "X=1")},
       {TypeInto(106, "LEVEL=2"), TypeInto(111, "Y")},
       [](OptionSet& o) {
         o.defines[4].Assign("LEVEL=2");
         o.defines[3].Assign("Y");
       }},
      {"FILES", FILESMSGPROC, 113, 32000, [](OptionSet& o) { o.sourceFiles[4].Assign("last.c"); },
       {Field(101, ""), Field(103, ""), Field(105, "last.c")},
       {TypeInto(103, "*.c")},
       [](OptionSet& o) { o.sourceFiles[2].Assign("*.c"); }},
      {"CONTROLS", CONTROLSMSGPROC, 105, 33000, [](OptionSet& o) { o.controlFiles[1].Assign("more.dat"); },
       {Field(101, ""), Field(102, "more.dat"), Field(103, "")},
       {TypeInto(101, "first.dat"), TypeInto(102, "")},
       [](OptionSet& o) {
         o.controlFiles[0].Assign("first.dat");
         o.controlFiles[1].Clear();
       }},

      // Output name and Reports menu.
      {"OUTPUT", OUTPUTMSGPROC, 109, 24000, [](OptionSet& o) { o.outputName.Assign("report"); },
       {Field(111, "report")},
       {TypeInto(111, "calls.cal")},
       [](OptionSet& o) { o.outputName.Assign("calls.cal"); }},
      {"FUNCTION", FUNCTIONMSGPROC, 105, 21000,
       [](OptionSet& o) {
         o.functionSystemList = o.functionSummary = o.functionXref = o.functionSystemXref = 1;
         o.functionFilesIndex = o.functionFilesTag = o.summaryTree = o.detailedTree = o.treePathNames = 1;
         o.topFunction.Assign("main");
       },
       {Box(112, On), Box(111, On), Box(103, On), Box(104, On), Box(101, On), Box(201, On), Box(114, On),
        Box(115, On), Box(119, On), Field(204, "main")},
       {ClickOn(119), TypeInto(204, "start")},
       [](OptionSet& o) {
         o.treePathNames = 0;
         o.topFunction.Assign("start");
       }},
      {"COMMENTS", COMMENTSMSGPROC, 107, 22000, [](OptionSet& o) { o.commentBlockMode = 104; },
       {Box(101, Off), Box(102, Off), Box(103, Off), Box(104, On)},
       {ClickOn(101)},
       [](OptionSet& o) { o.commentBlockMode = 101; }},
      {"METRICS", METRICSMSGPROC, 109, 23000,
       [](OptionSet& o) { o.metricsMode = 103, o.metricsDebugCounters = 1; },
       {Box(101, Off), Box(102, Off), Box(103, On), Box(105, On)},
       {ClickOn(101)},
       [](OptionSet& o) { o.metricsMode = 101; }},
      {"LIST", LISTMSGPROC, 107, 25000, [](OptionSet& o) { o.listingMode = 102; },
       {Box(101, Off), Box(102, On), Box(103, Off), Box(104, Off)},
       {ClickOn(104)},
       [](OptionSet& o) { o.listingMode = 104; }},
      {"REFERENC", REFERENCMSGPROC, 108, 26000,
       [](OptionSet& o) { o.identSystemList = 1, o.identFunctionSummary = 0, o.identFunctionXref = 1, o.identSystemXref = 0; },
       {Box(102, On), Box(106, Off), Box(103, On), Box(104, Off)},
       {ClickOn(106), ClickOn(103)},
       [](OptionSet& o) { o.identFunctionSummary = 1, o.identFunctionXref = 0; }},
      {"CPPTREE", CPPTREEMSGPROC, 101, 38000, [](OptionSet& o) { o.classTreeMode = 202; },
       {Box(202, On), Box(201, Off)},
       {ClickOn(201)},
       [](OptionSet& o) { o.classTreeMode = 201; }},

      // Layout menu.
      {"GRAPHICS", GRAPHICSMSGPROC, 101, 27000,
       [](OptionSet& o) {
         o.treeLineStyle = 102, o.highlightMode = 105;
         o.boldOnCodes.Assign("1,2");
         o.boldOffCodes.Assign("3,4");
       },
       {Box(114, Off), Box(102, On), Box(103, Off), Box(115, Off), Box(105, On), Box(109, Off), Field(110, "1,2"),
        Field(111, "3,4")},
       {ClickOn(114), ClickOn(109), TypeInto(110, "27,69")},
       [](OptionSet& o) {
         o.treeLineStyle = 114, o.highlightMode = 109;
         o.boldOnCodes.Assign("27,69");
       }},
      {"REPORTS", REPORTSMSGPROC, 107, 28000,
       [](OptionSet& o) { o.nullFunctionMode = 101, o.suppressFileNames = 1, o.displayTypedefs = 1; },
       {Box(101, On), Box(102, Off), Box(122, On), Box(118, Off), Box(119, Off), Box(120, Off), Box(104, Off),
        Box(117, On)},
       {ClickOn(102), ClickOn(122), ClickOn(118), ClickOn(104)},
       [](OptionSet& o) { o.nullFunctionMode = 102, o.suppressFileNames = 0, o.suppressExtraIndent = 1, o.splitStructTag = 1; }},
      {"PAGE", PAGEMSGPROC, 110, 29000,
       [](OptionSet& o) {
         o.linesPerPage = 60, o.pageWidth = 132, o.bindingMargin = 5;
         o.userTitle.Assign("Project");
       },
       {Field(101, "60"), Field(104, "Project"), Field(107, "132"), Field(109, "5")},
       {TypeInto(101, "66"), TypeInto(104, "My title"), TypeInto(109, "-1")},
       [](OptionSet& o) {
         o.linesPerPage = 66, o.bindingMargin = -1;
         o.userTitle.Assign("My title");
       }},
      {"REFORMAT", REFORMATMSGPROC, 115, 34000,
       [](OptionSet& o) {
         o.actionDiagrams = 1, o.showFalsePreprocessor = 0, o.splitMultiStatements = 1, o.inlineCommentMode = 106;
         o.rightAdjustSingleLine = 1, o.rightAdjustMultiLine = 0, o.commentStartColumn = 30, o.commentEndColumn = 70;
         o.actionDiagramComments = 0;
       },
       {Box(101, On), Box(103, Off), Box(104, On), Box(105, Off), Box(106, On), Box(107, Off), Box(113, On),
        Box(102, Off), Field(108, "30"), Field(109, "70"), Box(114, Off)},
       {ClickOn(107), ClickOn(114), ClickOn(103), TypeInto(108, "90"), TypeInto(109, "80")},
       [](OptionSet& o) {
         o.inlineCommentMode = 107, o.actionDiagramComments = 1, o.showFalsePreprocessor = 1;
         o.commentStartColumn = 90, o.commentEndColumn = 80;
       }},
      {"BRACES", BRACESMSGPROC, 114, 35000,
       [](OptionSet& o) { o.braceAlignment = 102, o.indentFunctionBraces = 0, o.openingBraceMove = 105, o.closingBraceMove = 109; },
       {Box(101, Off), Box(102, On), Box(103, Off), Box(104, Off), Box(105, On), Box(106, Off), Box(107, Off),
        Box(108, Off), Box(109, On)},
       {ClickOn(101), ClickOn(103), ClickOn(106), ClickOn(108)},
       [](OptionSet& o) { o.braceAlignment = 101, o.indentFunctionBraces = 1, o.openingBraceMove = 106, o.closingBraceMove = 108; }},
      {"INDENT", INDENTMSGPROC, 108, 36000,
       [](OptionSet& o) {
         o.spacesPerLevel = 3, o.spacesPerTab = 6, o.indentCaseLabels = 1, o.indentPreprocessor = 0;
         o.operatorSpacing = 109, o.spaceBeforeParen = 1, o.spaceInsideParens = 0;
       },
       {Field(101, "3"), Field(111, "6"), Box(103, On), Box(110, Off), Box(106, Off), Box(109, On), Box(104, On),
        Box(105, Off)},
       {ClickOn(106), ClickOn(110), ClickOn(105), TypeInto(101, "2"), TypeInto(111, "0")},
       [](OptionSet& o) {
         o.operatorSpacing = 106, o.indentPreprocessor = 1, o.spaceInsideParens = 1;
         o.spacesPerLevel = 2, o.spacesPerTab = 0;
       }},
  };
  return cases;
}
