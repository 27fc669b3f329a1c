/*
 * Measures a source's layout in one pass over its raw tokens, counting indentation steps and brace
 * positions, then takes the most frequent of each. Comments are left out of the counts, and lines
 * that begin with "#" out of the indentation.
 */
#include "talvo/reformat/source_habits.h"

#include <map>
#include <vector>

#include "talvo/reformat/raw_tokens.h"

namespace talvo {

SourceHabits FindHabits(std::string_view text, unsigned tabWidth) {
  SourceHabits habits;
  const std::vector<RawToken> tokens = LexRaw(text);
  int openOwn = 0, openJoined = 0, closeOwn = 0, closeJoined = 0;
  std::map<std::size_t, int> steps;
  std::size_t lastIndent = 0;
  bool inDirective = false;
  const RawToken* previous = nullptr;  // the last token that is not a comment
  for (const RawToken& t : tokens) {
    if (t.lineStart) inDirective = t.Is(text, "#");
    if (t.lineStart && !t.comment && !inDirective) {
      const std::size_t indent = ColumnOf(text, t.begin, tabWidth);
      // Only steps inward count: lines at columns 0, 4, 8, 4, 8 give step 4 three times.
      if (indent > lastIndent) ++steps[indent - lastIndent];
      lastIndent = indent;
    }
    if (t.comment) continue;
    if (previous != nullptr && t.Is(text, "{") && previous->Is(text, ")")) (t.lineStart ? openOwn : openJoined)++;
    if (previous != nullptr && previous->Is(text, "}") &&
        (t.Is(text, "else") || t.Is(text, "while") || t.Is(text, "catch"))) {
      (t.lineStart ? closeOwn : closeJoined)++;
    }
    previous = &t;
  }
  int best = 0;
  // The map runs from small to large, so a tie goes to the smaller step. Steps above 8 are passed
  // over, and with none left the default stays.
  for (const auto& [step, count] : steps) {
    if (step <= 8 && count > best) {
      best = count;
      habits.indentStep = static_cast<unsigned>(step);
    }
  }
  habits.openingBraceOwnLine = openOwn > openJoined;
  habits.closingBraceOwnLine = closeOwn > closeJoined;
  return habits;
}

}  // namespace talvo
