/*
 * Cuts a text into tokens with clang's raw lexer and records each as offsets into the caller's
 * text. LexRaw uses LineBegin to tell whether only blanks stand before a token; ColumnOf starts
 * from the same place to count columns.
 */
#include "talvo/reformat/raw_tokens.h"

#include <clang/Basic/LangOptions.h>
#include <clang/Lex/Lexer.h>

namespace talvo {

std::vector<RawToken> LexRaw(std::string_view text) {
  clang::LangOptions language;
  language.CPlusPlus = 1;
  language.CPlusPlus11 = 1;
  language.LineComment = 1;
  language.Bool = 1;
  std::vector<RawToken> tokens;
  // The lexer wants a buffer that ends in a NUL.
  const std::string buffer(text);
  clang::Lexer lexer(clang::SourceLocation(), language, buffer.c_str(), buffer.c_str(),
                     buffer.c_str() + buffer.size());
  lexer.SetCommentRetentionState(true);
  clang::Token token;
  for (;;) {
    lexer.LexFromRawLexer(token);
    if (token.is(clang::tok::eof)) break;
    RawToken raw;
    // The lexer stands just past the token it returned, so the end is read off and the begin
    // counted back.
    raw.end = static_cast<std::size_t>(lexer.getBufferLocation() - buffer.c_str());
    raw.begin = raw.end - token.getLength();
    raw.comment = token.is(clang::tok::comment);
    const std::size_t from = LineBegin(text, raw.begin);
    raw.lineStart = text.substr(from, raw.begin - from).find_first_not_of(" \t\f\v") == std::string_view::npos;
    tokens.push_back(raw);
  }
  return tokens;
}

std::size_t LineBegin(std::string_view text, std::size_t offset) {
  // Searching from offset - 1 keeps a line break on the line it ends; at offset 0 that would wrap.
  const std::size_t newline = offset == 0 ? std::string_view::npos : text.rfind('\n', offset - 1);
  return newline == std::string_view::npos ? 0 : newline + 1;
}

std::size_t ColumnOf(std::string_view text, std::size_t offset, unsigned tabWidth) {
  std::size_t column = 0;
  for (std::size_t i = LineBegin(text, offset); i < offset; ++i) {
    // With tabs of 8, a tab at column 3 leads to (3 / 8 + 1) * 8 = 8.
    column = text[i] == '\t' && tabWidth > 0 ? (column / tabWidth + 1) * tabWidth : column + 1;
  }
  return column;
}

}  // namespace talvo
