/*
 * Turns the run's option values and the habits measured in the source into one LayoutStyle. It
 * starts from a fixed base and then walks a table whose rows each pair a test on the options with
 * an action on the style. Each row that holds is applied to the same style object, so the result
 * is the base plus the sum of those actions. Rows that leave something as the source has it take
 * their value from the habits instead of the options.
 */
#include "talvo/reformat/layout_style.h"

namespace talvo {
namespace {

using clang::format::FormatStyle;

// What never changes: nothing the library could do to the program's tokens (sorted includes,
// split string literals) and nothing that rewrites comments.
LayoutStyle BaseStyle() {
  LayoutStyle style;
  FormatStyle& f = style.format;
  f.Language = FormatStyle::LK_Cpp;
  f.SortIncludes = FormatStyle::SI_Never;
  f.SortUsingDeclarations = false;
  f.BreakStringLiterals = false;
  f.ReflowComments = false;
  f.FixNamespaceComments = false;
  f.AlignTrailingComments = false;
  f.SpacesInLineCommentPrefix.Minimum = 0;
  f.SpacesBeforeTrailingComments = 1;
  // The library works out from the source which side `*` and `&` lean to; the alignment on the
  // next line is its fallback when the source does not tell.
  f.DerivePointerAlignment = true;
  f.PointerAlignment = FormatStyle::PAS_Right;
  f.MaxEmptyLinesToKeep = 2;
  f.UseTab = FormatStyle::UT_Never;
  // The separate BraceWrapping flags count under BS_Custom. They are cleared first, so a brace
  // stays on the line of its statement unless a row turns wrapping on.
  f.BreakBeforeBraces = FormatStyle::BS_Custom;
  f.BraceWrapping = {};
  f.BraceWrapping.SplitEmptyFunction = true;
  f.BraceWrapping.SplitEmptyRecord = true;
  f.BraceWrapping.SplitEmptyNamespace = true;
  // An empty body may stand as `{}` on one line, but a body with statements is spread out. The
  // rows for moving closing braces override both this and the function setting.
  f.AllowShortBlocksOnASingleLine = FormatStyle::SBS_Empty;
  f.AllowShortFunctionsOnASingleLine = FormatStyle::SFS_Empty;
  f.AllowShortEnumsOnASingleLine = false;
  return style;
}

// The control statement flag is an enumeration and not a bool like the others, so it is mapped by
// itself.
void WrapOpeningBraces(FormatStyle& f, bool wrap) {
  FormatStyle::BraceWrappingFlags& w = f.BraceWrapping;
  w.AfterFunction = w.AfterStruct = w.AfterUnion = w.AfterEnum = w.AfterClass = w.AfterNamespace = wrap;
  w.AfterExternBlock = w.AfterCaseLabel = wrap;
  w.AfterControlStatement = wrap ? FormatStyle::BWACS_Always : FormatStyle::BWACS_Never;
}

// These flags govern what follows a closing brace: true gives `}` and `else` a line each, false
// gives `} else`. The `while` is the one that ends a do loop.
void WrapClosingBraces(FormatStyle& f, bool wrap) {
  f.BraceWrapping.BeforeElse = f.BraceWrapping.BeforeCatch = f.BraceWrapping.BeforeWhile = wrap;
}

// With split set, the body of `if (a) b;` goes to a line of its own; otherwise short statements
// may share the line, an else branch included. The two bool settings are permissions, hence the
// negation.
void SplitShortStatements(FormatStyle& f, bool split) {
  f.AllowShortIfStatementsOnASingleLine = split ? FormatStyle::SIS_Never : FormatStyle::SIS_AllIfsAndElse;
  f.AllowShortLoopsOnASingleLine = !split;
  f.AllowShortCaseLabelsOnASingleLine = !split;
}

}  // namespace

const std::vector<LayoutRow>& LayoutTable() {
  using O = const settings::OptionSet&;
  using H = const SourceHabits&;
  using S = LayoutStyle&;
  // Built on the first call and shared by reference after that. Rows that write the same field
  // have tests that cannot hold together, so their order does not affect the result; a new row
  // should keep to this or be placed with care. An option value no row tests for leaves the base
  // setting: an openingBraceMove outside 104 to 106 wraps no opening brace.
  static const std::vector<LayoutRow> table = {
      // Braces.
      {"-Z 1 set: braces left-aligned with the control statement",
       [](O o) { return o.braceAlignment == 101; },
       [](O, H, S s) { s.format.BraceWrapping.IndentBraces = false; }},
      {"-Z 1 clear: braces right-indented with the code",
       [](O o) { return o.braceAlignment != 101; },
       [](O, H, S s) { s.format.BreakBeforeBraces = FormatStyle::BS_Whitesmiths; }},
      {"-Z 4 and -~z 4 clear: opening brace left where it is",
       [](O o) { return o.openingBraceMove == 104; },
       [](O, H h, S s) { WrapOpeningBraces(s.format, h.openingBraceOwnLine); }},
      {"-Z 4 set: opening brace moved down onto a new line",
       [](O o) { return o.openingBraceMove == 105; },
       [](O, H, S s) { WrapOpeningBraces(s.format, true); }},
      {"-~z 4 set: opening brace moved up onto the control line",
       [](O o) { return o.openingBraceMove == 106; },
       [](O, H, S s) { WrapOpeningBraces(s.format, false); }},
      {"-Z 2 and -~z 2 clear: closing brace left where it is",
       [](O o) { return o.closingBraceMove == 107; },
       [](O, H h, S s) { WrapClosingBraces(s.format, h.closingBraceOwnLine); }},
      {"-Z 2 set: closing brace moved down onto a new line",
       [](O o) { return o.closingBraceMove == 108; },
       [](O, H, S s) {
         WrapClosingBraces(s.format, true);
         // The flags for else, catch and while do not reach a body written on one line, so these
         // two settings forbid such lines, empty bodies included.
         s.format.AllowShortBlocksOnASingleLine = FormatStyle::SBS_Never;
         s.format.AllowShortFunctionsOnASingleLine = FormatStyle::SFS_None;
         s.format.BraceWrapping.SplitEmptyFunction = true;
       }},
      {"-~z 2 set: closing brace moved up onto the previous line",
       [](O o) { return o.closingBraceMove == 109; },
       [](O, H, S s) {
         WrapClosingBraces(s.format, false);
         // Letting short bodies join their opening line is what brings the closing brace up, as in
         // `int f() { return 1; }`. The column limit still decides whether a body fits.
         s.format.AllowShortBlocksOnASingleLine = FormatStyle::SBS_Always;
         s.format.AllowShortFunctionsOnASingleLine = FormatStyle::SFS_All;
         s.format.AllowShortEnumsOnASingleLine = true;
       }},
      {"-~z 1: function braces right-indented (set) or at the left margin (clear)",
       [](O) { return true; },
       [](O o, H, S s) { s.functionBracesIndented = o.indentFunctionBraces != 0; }},
      // Indentation.
      {"-S 1 to 8: spaces per level",
       [](O o) { return o.spacesPerLevel > 0; },
       [](O o, H, S s) { s.format.IndentWidth = static_cast<unsigned>(o.spacesPerLevel); }},
      {"-S 0: the source's own indentation kept",
       [](O o) { return o.spacesPerLevel <= 0; },
       [](O, H h, S s) { s.format.IndentWidth = h.indentStep; }},
      {"-~s: spaces per input tab",
       [](O) { return true; },
       [](O o, H, S s) { s.format.TabWidth = o.spacesPerTab > 0 ? static_cast<unsigned>(o.spacesPerTab) : 1; }},
      {"-~z 8: case labels indented under switch",
       [](O) { return true; },
       [](O o, H, S s) { s.format.IndentCaseLabels = o.indentCaseLabels != 0; }},
      {"-~k: preprocessor conditionals indented",
       [](O) { return true; },
       [](O o, H, S s) {
         // With AfterHash the "#" stays in the first column and the indentation goes between it
         // and the directive's name.
         s.format.IndentPPDirectives = o.indentPreprocessor != 0 ? FormatStyle::PPDIS_AfterHash : FormatStyle::PPDIS_None;
       }},
      // Spacing.
      {"-Z 16 set: spacing around every operator adjusted",
       [](O o) { return o.operatorSpacing == 109; },
       [](O, H, S s) { s.keepInlineSpacing = false; }},
      {"-Z 16 clear: spacing between the tokens of a line left as it is",
       [](O o) { return o.operatorSpacing != 109; },
       [](O, H, S s) { s.keepInlineSpacing = true; }},
      {"-Z 32: a space before a call's parenthesis",
       [](O) { return true; },
       [](O o, H, S s) {
         // Control statements such as `if (` get their space either way; the option decides only
         // between `f (x)` and `f(x)`. The keep flag is set exactly when the option is clear.
         s.format.SpaceBeforeParens = o.spaceBeforeParen != 0 ? FormatStyle::SBPO_Always : FormatStyle::SBPO_ControlStatements;
         s.keepSpaceBeforeParen = o.spaceBeforeParen == 0;
       }},
      {"-Z 64: spaces inside parentheses",
       [](O) { return true; },
       [](O o, H, S s) {
         const bool inside = o.spaceInsideParens != 0;
         s.format.SpacesInParentheses = s.format.SpacesInCStyleCastParentheses = inside;
         s.format.SpacesInConditionalStatement = inside;
         s.keepSpaceInsideParens = !inside;
       }},
      // Comments and the line length.
      {"-B 0: in-line comments left as they are",
       [](O o) { return o.inlineCommentMode == 105; },
       [](O, H, S s) { s.inlineComments = InlineComments::Leave; }},
      {"-B equal to -E or above: in-line comments right-adjusted to the -E column",
       [](O o) { return o.inlineCommentMode == 106; },
       [](O, H, S s) { s.inlineComments = InlineComments::RightAdjust; }},
      {"-B below -E: in-line comments aligned between the -B and -E columns",
       [](O o) { return o.inlineCommentMode == 107; },
       [](O, H, S s) { s.inlineComments = InlineComments::Align; }},
      {"-B, -E: the columns; -E is also the longest line",
       [](O) { return true; },
       [](O o, H, S s) {
         // Zero or less falls back to 1. PlaceComments subtracts one from this column to count
         // from zero, so it must not be 0.
         s.commentStart = o.commentStartColumn > 0 ? static_cast<unsigned>(o.commentStartColumn) : 1;
         s.commentEnd = o.commentEndColumn > 0 ? static_cast<unsigned>(o.commentEndColumn) : 80;
         // Never 0, which the library would take as no limit at all: a missing end column has
         // already become 80.
         s.format.ColumnLimit = s.commentEnd;
       }},
      {"-~e 1: single-line comments right-adjusted",
       [](O o) { return o.rightAdjustSingleLine != 0 || o.rightAdjustMultiLine != 0; },
       [](O, H, S s) { s.rightAdjustSingleLine = true; }},
      {"-~e 2: single-line and multi-line comments right-adjusted",
       [](O o) { return o.rightAdjustMultiLine != 0; },
       [](O, H, S s) { s.rightAdjustMultiLine = true; }},
      // Statements and the preprocessor.
      {"-Z 8: multi-statement lines split",
       [](O) { return true; },
       [](O o, H, S s) { SplitShortStatements(s.format, o.splitMultiStatements != 0); }},
      {"-K: false preprocessor branches kept as they are",
       [](O) { return true; },
       [](O o, H, S s) { s.keepFalseBranches = o.showFalsePreprocessor != 0; }},
  };
  return table;
}

LayoutStyle LayoutStyleFor(const settings::OptionSet& options, const SourceHabits& habits) {
  LayoutStyle style = BaseStyle();
  for (const LayoutRow& row : LayoutTable()) {
    // With openingBraceMove 106, for instance, the rows for 104 and 105 fail and the one for 106
    // clears the wrap flags. With spacesPerLevel 0, the row that reads habits.indentStep sets the
    // indent width.
    if (row.holds(options)) row.apply(options, habits, style);
  }
  return style;
}

}  // namespace talvo
