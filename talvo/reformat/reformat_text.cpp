#include "talvo/reformat/reformat_text.h"

#include <clang/Tooling/Core/Replacement.h>

#include <cctype>

#include "talvo/reformat/layout_passes.h"

namespace talvo {
namespace {

bool StartsComment(std::string_view text, std::size_t at) {
  return at + 1 < text.size() && text[at] == '/' && (text[at + 1] == '/' || text[at + 1] == '*');
}

// Blanks between the "#" that starts a line and the directive's name.
bool AfterHash(std::string_view text, std::size_t at) {
  const std::size_t newline = at == 0 ? std::string_view::npos : text.rfind('\n', at - 1);
  const std::string_view head = text.substr(newline == std::string_view::npos ? 0 : newline + 1);
  const std::size_t hash = head.find_first_not_of(" \t");
  return hash != std::string_view::npos && head[hash] == '#' &&
         head.substr(hash + 1, at - (text.size() - head.size()) - hash - 1).find_first_not_of(" \t") == std::string_view::npos;
}

bool TouchesUntouched(const clang::tooling::Replacement& change, const std::vector<TextRange>& untouched) {
  const std::size_t begin = change.getOffset();
  const std::size_t end = begin + change.getLength();
  for (const TextRange& skip : untouched) {
    // The line break before an untouched line starts the blanks of that line.
    const std::size_t from = skip.begin > 0 ? skip.begin - 1 : 0;
    if (begin < skip.end && (end > from || begin >= from)) return true;
  }
  return false;
}

// Whether a change of the blanks between two tokens of one line is kept: the library's choice
// stands unless the style leaves such spacing as it was read.
bool KeepSpacingChange(std::string_view text, const clang::tooling::Replacement& change, const LayoutStyle& style) {
  const std::size_t begin = change.getOffset();
  const std::size_t end = begin + change.getLength();
  if (text.substr(begin, end - begin).find('\n') != std::string_view::npos) return true;
  if (change.getReplacementText().contains('\n')) return true;
  if (AfterHash(text, begin)) return true;
  if (StartsComment(text, end)) return style.inlineComments != InlineComments::Leave;
  if (!style.keepInlineSpacing) return true;
  const char before = begin > 0 ? text[begin - 1] : '\n';
  const char after = end < text.size() ? text[end] : '\n';
  // A name's parenthesis: a call, a declaration, a control statement.
  const bool name = std::isalnum(static_cast<unsigned char>(before)) != 0 || before == '_';
  if (after == '(' && name && !style.keepSpaceBeforeParen) return true;
  if ((before == '(' || after == ')') && !style.keepSpaceInsideParens) return true;
  return false;
}

}  // namespace

Reformatted ReformatText(std::string_view text, const std::string& fileName, const LayoutStyle& style,
                         const std::vector<TextRange>& untouched) {
  Reformatted result;
  // The library formats the lines its ranges touch; a range stops short of the line break
  // before an untouched line, whose blanks belong to that line.
  std::vector<clang::tooling::Range> ranges;
  std::size_t from = 0;
  for (const TextRange& skip : untouched) {
    const std::size_t to = skip.begin > 0 ? skip.begin - 1 : 0;
    if (to > from) ranges.emplace_back(static_cast<unsigned>(from), static_cast<unsigned>(to - from));
    from = skip.end;
  }
  if (text.size() > from) ranges.emplace_back(static_cast<unsigned>(from), static_cast<unsigned>(text.size() - from));

  const clang::tooling::Replacements all = clang::format::reformat(style.format, llvm::StringRef(text.data(), text.size()), ranges, fileName);
  clang::tooling::Replacements kept;
  for (const clang::tooling::Replacement& change : all) {
    if (TouchesUntouched(change, untouched) || !KeepSpacingChange(text, change, style)) continue;
    if (llvm::Error error = kept.add(change)) {
      result.error = llvm::toString(std::move(error));
      return result;
    }
  }
  llvm::Expected<std::string> applied = clang::tooling::applyAllReplacements(llvm::StringRef(text.data(), text.size()), kept);
  if (!applied) {
    result.error = llvm::toString(applied.takeError());
    return result;
  }
  std::vector<TextRange> moved;
  for (const TextRange& skip : untouched) {
    moved.push_back({kept.getShiftedCodePosition(static_cast<unsigned>(skip.begin)),
                     kept.getShiftedCodePosition(static_cast<unsigned>(skip.end))});
  }
  result.text = PlaceBracesAndComments(*applied, style, moved);
  result.ok = true;
  return result;
}

}  // namespace talvo
