// The tokens of one file as written (the preprocessor not run), with comments, and what each
// line holds: code, comment, or nothing.
#pragma once

#include <clang-c/Index.h>

#include <cstdint>
#include <string>
#include <vector>

#include "talvo/model/structure.h"

namespace talvo {

struct FileToken {
  std::uint32_t offset = 0;
  std::uint32_t end = 0;  // offset after its last character
  std::uint32_t line = 0;
  std::uint32_t endLine = 0;
  CXTokenKind kind = CXToken_Punctuation;
  std::string text;
};

class FileTokens {
 public:
  FileTokens(CXTranslationUnit unit, CXFile file);

  const std::vector<FileToken>& All() const { return tokens_; }
  // The first token at or after `offset`.
  std::size_t IndexAt(std::uint32_t offset) const;
  // Whether a token starts exactly at `offset` with this text.
  bool Starts(std::uint32_t offset, const char* text) const;
  // Lines from `first` to `last` counted as code, comment and blank.
  FileLines CountLines(std::uint32_t first, std::uint32_t last) const;
  std::uint32_t LineCount() const { return lineCount_; }

 private:
  std::vector<FileToken> tokens_;
  std::vector<std::uint8_t> lineHas_;  // per line: 1 code, 2 comment
  std::uint32_t lineCount_ = 0;
};

// The tokens of one range (a macro's definition, say), without reading the whole file.
std::vector<FileToken> TokensIn(CXTranslationUnit unit, CXSourceRange range);

// A token added to a text as a reader writes it; `paste` joins it without a blank.
void AppendToken(std::string& text, const std::string& token, bool paste);
// Tokens joined as a reader writes them: blanks between words, none inside brackets.
std::string JoinTokens(const std::vector<FileToken>& tokens, std::size_t begin, std::size_t end);

}  // namespace talvo
