// Splits a resource script into tokens, handling comments, strings and preprocessor lines.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantorc {

enum class TokenKind {
  Name,          // identifiers and keywords (BEGIN, END, DIALOG, WS_TABSTOP, ...)
  Number,
  String,
  Comma,
  Pipe,
  Minus,
  LeftParen,
  RightParen,
  Begin,         // "{" (BEGIN arrives as a Name)
  End,           // "}"
  Define,        // "#define" at the start of a line
  DirectiveEnd,  // the end of a "#define" line
  EndOfFile,
};

struct Token {
  TokenKind kind = TokenKind::EndOfFile;
  std::string text;          // the name, or the string's value after unquoting
  std::uint32_t number = 0;  // value of a Number
  int line = 0;
};

struct LexResult {
  std::vector<Token> tokens;  // ends with EndOfFile when ok
  bool ok = true;
  int errorLine = 0;
  std::string error;
};

// Gives the text of a quoted "#include" file, or nothing for a file that is not to be read (a
// C++ header whose names the compiler knows itself). The tokens of a given text are spliced in
// where the line stood; of an included file only its preprocessor lines count.
using IncludeReader = std::function<std::optional<std::string>(const std::string& path)>;

LexResult Tokenize(const std::string& source, const IncludeReader& include = nullptr);

}  // namespace vantorc
