/*
 * Moves function braces and comments to their columns by changing the blanks in front of them. The
 * text is lexed once, and two passes over the same tokens, braces first and comments second, each
 * add edits to a shared list. Neither pass alters the text, so offsets and columns refer to the
 * text as it came in. The edits are then sorted by offset and applied in one forward copy, which
 * needs them in that order.
 */
#include "talvo/reformat/layout_passes.h"

#include <algorithm>

#include "talvo/reformat/raw_tokens.h"

namespace talvo {
namespace {

// Offsets are into the incoming text; begin equal to end inserts blanks without removing any.
struct Edit {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t spaces = 0;  // the blanks that replace the text from begin to end
};

bool Inside(const std::vector<TextRange>& ranges, std::size_t at) {
  for (const TextRange& r : ranges) {
    if (at >= r.begin && at < r.end) return true;
  }
  return false;
}

// Gives the offset of the line break itself, or the text's size on a last line without one.
std::size_t LineEnd(std::string_view text, std::size_t offset) {
  const std::size_t newline = text.find('\n', offset);
  return newline == std::string_view::npos ? text.size() : newline;
}

bool LastOnLine(std::string_view text, std::size_t end) {
  const std::size_t stop = LineEnd(text, end);
  return text.substr(end, stop - end).find_first_not_of(" \t\r\f\v") == std::string_view::npos;
}

// Where a preprocessor directive starting at `hash` ends: the first line break not escaped.
std::size_t DirectiveEnd(std::string_view text, std::size_t hash) {
  // A backslash at the end of a line, with blanks after it ignored, carries the directive on to
  // the next line. The test for last == at stops at a blank line before text[last - 1] could look
  // behind it.
  std::size_t at = hash;
  for (;;) {
    const std::size_t stop = LineEnd(text, at);
    std::size_t last = stop;
    while (last > at && (text[last - 1] == ' ' || text[last - 1] == '\t' || text[last - 1] == '\r')) --last;
    if (stop == text.size() || last == at || text[last - 1] != '\\') return stop;
    at = stop + 1;
  }
}

bool IsAny(std::string_view text, const RawToken& t, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    if (t.Is(text, w)) return true;
  }
  return false;
}

// Declarations is file level or the inside of a namespace or record, where a function may be
// defined. Blocks nested in a function body count as Other, so their braces are not moved.
enum class Scope { Declarations, Function, Other };

struct OpenBrace {
  Scope scope;
  std::size_t brace;   // offset of "{"
  std::size_t column;  // where the declaration it belongs to begins
  bool ownLine;        // "{" stands alone on its line
};

// A function's "{" and "}" on lines of their own go to the column of its declaration, one
// level further in when the style asks for it.
void PlaceFunctionBraces(std::string_view text, const std::vector<RawToken>& tokens, const LayoutStyle& style,
                         const std::vector<TextRange>& untouched, std::vector<Edit>& edits) {
  const unsigned tab = style.format.TabWidth;
  const std::size_t level = style.functionBracesIndented ? style.format.IndentWidth : 0;
  std::vector<OpenBrace> open;
  const RawToken* previous = nullptr;
  const RawToken* declaration = nullptr;
  bool record = false, initialiser = false;
  std::size_t directiveEnd = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const RawToken& t = tokens[i];
    // Tokens inside a directive are passed over, so that a brace in a macro definition does not
    // upset the stack of open braces.
    if (t.comment || t.begin < directiveEnd) continue;
    if (t.lineStart && t.Is(text, "#")) {
      directiveEnd = DirectiveEnd(text, t.begin);
      continue;
    }
    const Scope scope = open.empty() ? Scope::Declarations : open.back().scope;
    if (scope == Scope::Declarations && declaration == nullptr) declaration = &t;
    if (scope == Scope::Declarations) {
      record = record || IsAny(text, t, {"namespace", "struct", "class", "union", "extern"});
      initialiser = initialiser || IsAny(text, t, {"=", "enum"});
    }
    if (t.Is(text, "{")) {
      Scope inner = Scope::Other;
      // `struct P f() {` has ")" before the brace and opens a function, while `struct P {` opens a
      // place for declarations. `int a[] = {` has seen "=" and becomes Other.
      if (scope == Scope::Declarations && !initialiser && previous != nullptr) {
        // "struct" may also stand in a function's result or parameters: what comes just
        // before the brace decides.
        if (IsAny(text, *previous, {")", "const", "noexcept", "override"})) inner = Scope::Function;
        else if (record) inner = Scope::Declarations;
      }
      std::size_t next = i + 1;
      while (next < tokens.size() && tokens[next].comment) ++next;
      // A comment after the brace does not count against it, but other code on the same line does.
      const bool alone = t.lineStart && (next == tokens.size() || tokens[next].lineStart);
      const std::size_t column = declaration != nullptr ? ColumnOf(text, declaration->begin, tab) : 0;
      open.push_back({inner, t.begin, column, alone});
      if (inner == Scope::Function && alone && !Inside(untouched, t.begin)) {
        edits.push_back({LineBegin(text, t.begin), t.begin, column + level});
      }
    } else if (t.Is(text, "}") && !open.empty()) {
      // The column was stored when the brace was opened, which lines the closing brace up with it
      // whatever the body contained. A "}" with no open brace is ignored.
      const OpenBrace brace = open.back();
      open.pop_back();
      if (brace.scope == Scope::Function && brace.ownLine && t.lineStart && !Inside(untouched, t.begin)) {
        edits.push_back({LineBegin(text, t.begin), t.begin, brace.column + level});
      }
    }
    // After a function's "{" the top of the stack is Function, so the declaration is held until
    // the matching "}" pops it. A namespace's "{" resets it at once, and the first member starts
    // afresh.
    if (open.empty() || open.back().scope == Scope::Declarations) {
      // Without this, the member after `public:` would take its column from the word public.
      const bool access = t.Is(text, ":") && previous != nullptr && IsAny(text, *previous, {"public", "private", "protected"});
      if (t.Is(text, ";") || t.Is(text, "{") || t.Is(text, "}") || access) {
        declaration = nullptr;
        record = initialiser = false;
      }
    }
    previous = &t;
  }
}

// In-line comments to their columns; comments alone on their lines right-adjusted when asked.
void PlaceComments(std::string_view text, const std::vector<RawToken>& tokens, const LayoutStyle& style,
                   const std::vector<TextRange>& untouched, std::vector<Edit>& edits) {
  const unsigned tab = style.format.TabWidth;
  const std::size_t endColumn = style.commentEnd;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const RawToken& t = tokens[i];
    // A comment with code after it on its last line is left alone, since moving it would move that
    // code too.
    if (!t.comment || Inside(untouched, t.begin) || !LastOnLine(text, t.end)) continue;
    const std::string_view body = text.substr(t.begin, t.end - t.begin);
    const bool multiLine = body.find('\n') != std::string_view::npos;
    const std::size_t length = body.size();
    // A comment that follows code and spans several lines fits none of the three branches and
    // stays where it is.
    if (!t.lineStart && !multiLine && i > 0) {
      if (style.inlineComments == InlineComments::Leave) continue;
      const std::size_t codeEnd = tokens[i - 1].end;
      const std::size_t code = ColumnOf(text, codeEnd, tab);
      // The start from which the comment ends exactly in the end column, or 0 when it is too long
      // for that.
      const std::size_t rightmost = endColumn > length ? endColumn - length : 0;
      std::size_t start = style.inlineComments == InlineComments::Align
                              ? std::min<std::size_t>(style.commentStart - 1, rightmost)
                              : rightmost;
      // With commentStart 41, commentEnd 80 and a comment of 20 characters, rightmost is 60 and
      // start 40; after code ending at column 12 that makes 28 blanks. A comment of 50 starts at
      // 30 instead. Code reaching column 45 pushes it to 46, so one blank always remains.
      start = std::max(start, code + 1);
      edits.push_back({codeEnd, t.begin, start - code});
    } else if (t.lineStart && !multiLine && style.rightAdjustSingleLine) {
      const std::size_t column = ColumnOf(text, t.begin, tab);
      // Moves to the right only; a comment that already reaches the end column keeps its place.
      if (column + length < endColumn) edits.push_back({LineBegin(text, t.begin), t.begin, endColumn - length});
    } else if (t.lineStart && multiLine) {
      // A comment whose further lines each begin with "*" or "-" keeps them one column right
      // of where it starts, wherever the library moved its first line; with -~e 2 the block
      // then moves right as a whole until its longest line ends in the end column.
      struct Line {
        std::size_t begin, code, column, width;
      };
      std::vector<Line> lines;
      bool starred = true;
      const std::size_t first = ColumnOf(text, t.begin, tab);
      std::size_t widest = ColumnOf(text, std::min(LineEnd(text, t.begin), t.end), tab);
      for (std::size_t at = std::min(LineEnd(text, t.begin), t.end) + 1; at < t.end;) {
        const std::size_t stop = std::min(LineEnd(text, at), t.end);
        std::size_t code = at;
        while (code < stop && (text[code] == ' ' || text[code] == '\t')) ++code;
        // One blank line, or one beginning with anything else, clears this for the whole comment,
        // and its lines then keep their columns relative to each other.
        starred = starred && code < stop && (text[code] == '*' || text[code] == '-');
        const std::size_t column = ColumnOf(text, code, tab);
        lines.push_back({at, code, column, ColumnOf(text, stop, tab) - column});
        at = stop + 1;
      }
      if (starred) {
        for (Line& line : lines) line.column = first + 1;
      }
      for (const Line& line : lines) widest = std::max(widest, line.column + line.width);
      // For a starred comment at column 4 whose longest line ends at 60, an end column of 80 gives
      // a shift of 20: the first line goes to 24 and the others to 25.
      const std::size_t shift = style.rightAdjustMultiLine && widest < endColumn ? endColumn - widest : 0;
      if (shift > 0) edits.push_back({LineBegin(text, t.begin), t.begin, first + shift});
      for (const Line& line : lines) {
        if (line.column + shift != ColumnOf(text, line.code, tab)) edits.push_back({line.begin, line.code, line.column + shift});
      }
    }
  }
}

}  // namespace

std::string PlaceBracesAndComments(std::string_view text, const LayoutStyle& style,
                                   const std::vector<TextRange>& untouched) {
  const std::vector<RawToken> tokens = LexRaw(text);
  std::vector<Edit> edits;
  PlaceFunctionBraces(text, tokens, style, untouched, edits);
  PlaceComments(text, tokens, style, untouched, edits);
  // The comment pass appends after the brace pass, so the list is out of order until here.
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  std::size_t at = 0;
  for (const Edit& e : edits) {
    if (e.begin < at) continue;  // two passes never claim the same blanks; the first one wins
    out.append(text.substr(at, e.begin - at));
    out.append(e.spaces, ' ');
    at = e.end;
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace talvo
