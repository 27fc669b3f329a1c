// The Layout switches as the formatting library's style options, and the few things done after
// the library where it has no option of its own: one table, LayoutTable(), row by row.
#pragma once

#include <clang/Format/Format.h>

#include <vector>

#include "settings/option_set.h"
#include "talvo/reformat/source_habits.h"

namespace talvo {

enum class InlineComments { Leave, RightAdjust, Align };

struct LayoutStyle {
  clang::format::FormatStyle format = clang::format::getLLVMStyle();
  // Done by TALVO around the library:
  bool keepInlineSpacing = false;       // spaces between the tokens of one line stay as read
  bool keepSpaceBeforeParen = false;    // ... except before "(" (set by -Z 32)
  bool keepSpaceInsideParens = false;   // ... and inside "(" ")" (set by -Z 64)
  bool functionBracesIndented = false;  // a function's "{" and "}" on lines of their own, one level in
  InlineComments inlineComments = InlineComments::Align;
  unsigned commentStart = 40;  // columns from 1
  unsigned commentEnd = 80;
  bool rightAdjustSingleLine = false;  // comments alone on one line end in commentEnd
  bool rightAdjustMultiLine = false;   // so do comments of several lines, as one block
  bool keepFalseBranches = false;      // lines the preprocessor skips are left as they are
};

struct LayoutRow {
  const char* switchText;  // the switch and value, as the README's table names them
  bool (*holds)(const settings::OptionSet&);
  void (*apply)(const settings::OptionSet&, const SourceHabits&, LayoutStyle&);
};

const std::vector<LayoutRow>& LayoutTable();

// Every row that holds for `options`, applied in table order to the project's base style.
LayoutStyle LayoutStyleFor(const settings::OptionSet& options, const SourceHabits& habits);

}  // namespace talvo
