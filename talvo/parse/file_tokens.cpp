/*
 * Reads a file's tokens through libclang and copies them, so that they outlive libclang's own
 * array. From the tokens the constructor marks what each line holds, which CountLines later adds
 * up, while IndexAt and Starts search them by offset. JoinTokens turns a run of them back into
 * readable text through AppendToken.
 */
#include "talvo/parse/file_tokens.h"

#include <algorithm>
#include <cctype>

namespace talvo {

std::vector<FileToken> TokensIn(CXTranslationUnit unit, CXSourceRange range) {
  CXToken* tokens = nullptr;
  unsigned count = 0;
  clang_tokenize(unit, range, &tokens, &count);
  std::vector<FileToken> result;
  result.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    FileToken t;
    t.kind = clang_getTokenKind(tokens[i]);
    const CXSourceRange extent = clang_getTokenExtent(unit, tokens[i]);
    unsigned line = 0, column = 0, offset = 0;
    clang_getFileLocation(clang_getRangeStart(extent), nullptr, &line, &column, &offset);
    t.offset = offset;
    t.line = line;
    clang_getFileLocation(clang_getRangeEnd(extent), nullptr, &line, &column, &offset);
    t.end = offset;
    t.endLine = line;
    CXString spelling = clang_getTokenSpelling(unit, tokens[i]);
    t.text = clang_getCString(spelling);
    clang_disposeString(spelling);
    result.push_back(std::move(t));
  }
  clang_disposeTokens(unit, tokens, count);
  return result;
}

FileTokens::FileTokens(CXTranslationUnit unit, CXFile file) {
  std::size_t size = 0;
  const char* text = clang_getFileContents(unit, file, &size);
  if (text == nullptr) return;
  lineCount_ = static_cast<std::uint32_t>(std::count(text, text + size, '\n'));
  // A last line without a newline still counts: "a\nb" has one newline and two lines.
  if (size > 0 && text[size - 1] != '\n') ++lineCount_;
  // Lines are numbered from 1, so entry 0 stays unused.
  lineHas_.assign(lineCount_ + 2, 0);
  tokens_ = TokensIn(unit, clang_getRange(clang_getLocationForOffset(unit, file, 0),
                                          clang_getLocationForOffset(unit, file, static_cast<unsigned>(size))));
  for (const FileToken& t : tokens_) {
    // A token over several lines, such as a block comment, marks each line it touches.
    for (std::uint32_t l = t.line; l <= t.endLine && l < lineHas_.size(); ++l) {
      // The bits add up: code followed by a comment on the same line gives 3.
      lineHas_[l] |= t.kind == CXToken_Comment ? 2 : 1;
    }
  }
}

std::size_t FileTokens::IndexAt(std::uint32_t offset) const {
  // The binary search relies on the tokens being in file order; past the last token the result is
  // the token count.
  return static_cast<std::size_t>(
      std::lower_bound(tokens_.begin(), tokens_.end(), offset,
                       [](const FileToken& t, std::uint32_t o) { return t.offset < o; }) -
      tokens_.begin());
}

bool FileTokens::Starts(std::uint32_t offset, const char* text) const {
  const std::size_t i = IndexAt(offset);
  return i < tokens_.size() && tokens_[i].offset == offset && tokens_[i].text == text;
}

FileLines FileTokens::CountLines(std::uint32_t first, std::uint32_t last) const {
  FileLines lines;
  for (std::uint32_t l = first; l <= last && l > 0; ++l) {
    ++lines.lines;
    const std::uint8_t has = l < lineHas_.size() ? lineHas_[l] : 0;
    // Code wins over comment, so a line marked 3 is a code line; lines beyond the file count as
    // blank.
    if ((has & 1) != 0) {
      ++lines.codeLines;
    } else if (has == 2) {
      ++lines.commentLines;
    } else {
      ++lines.blankLines;
    }
  }
  return lines;
}

void AppendToken(std::string& text, const std::string& token, bool paste) {
  const char last = text.empty() ? ' ' : text.back();
  const bool word = std::isalnum(static_cast<unsigned char>(last)) != 0 || last == '_' || last == ')' || last == ']';
  // The tokens int f ( int * p ) come out as "int f(int *p)": the bracket closes up to the name
  // before it, and p to the star.
  const bool tight = text.empty() || paste || last == '(' || last == '[' || last == '*' || last == '&' || last == '~' || last == '!' ||
                     token == ")" || token == "," || token == "]" || token == ";" ||
                     ((token == "(" || token == "[") && word);
  if (!tight) text += ' ';
  text += token;
}

std::string JoinTokens(const std::vector<FileToken>& tokens, std::size_t begin, std::size_t end) {
  std::string text;
  for (std::size_t i = begin; i < end && i < tokens.size(); ++i) {
    if (tokens[i].kind != CXToken_Comment) AppendToken(text, tokens[i].text, false);
  }
  return text;
}

}  // namespace talvo
