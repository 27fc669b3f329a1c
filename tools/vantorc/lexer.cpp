/*
 * Turns script text into a flat token list in one pass from left to right. Tokenize builds a Lexer
 * whose Run loop looks at one character, hands it to the matching scanner and goes on from
 * wherever that scanner left pos_; position, line number and result are shared state. The first
 * Fail clears result_.ok, which ends the loop. A quoted include for which the reader gives text
 * starts a nested Tokenize on the directive lines of that text, and its tokens are appended to the
 * same list.
 */
#include "tools/vantorc/lexer.h"

#include <cctype>
#include <cstddef>
#include <cstdint>

namespace vantorc {

namespace {

// Keeps references to the source and the reader, so both must outlive it; Tokenize uses it as a
// temporary within one call.
class Lexer {
 public:
  Lexer(const std::string& source, const IncludeReader& include) : src_(source), include_(include) {}

  LexResult Run() {
    // Stays true across blanks and comments, since only a token or a directive clears it; a '#' is
    // taken as a directive only while it is true.
    bool lineStart = true;
    while (pos_ < src_.size() && result_.ok) {
      char c = src_[pos_];
      if (c == '\n') {
        if (inDirective_) {
          Push(TokenKind::DirectiveEnd, "");
          inDirective_ = false;
        }
        ++line_;
        ++pos_;
        lineStart = true;
        continue;
      }
      if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++pos_;
        continue;
      }
      if (c == '/' && Peek(1) == '/') {
        while (pos_ < src_.size() && src_[pos_] != '\n') ++pos_;
        continue;
      }
      if (c == '/' && Peek(1) == '*') {
        SkipBlockComment();
        continue;
      }
      if (c == '#' && lineStart && !inDirective_) {
        Directive();
        lineStart = false;
        continue;
      }
      lineStart = false;
      if (c == '"') {
        String();
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        Number();
      } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
        std::size_t start = pos_;
        while (pos_ < src_.size() &&
               (std::isalnum(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == '_'))
          ++pos_;
        Push(TokenKind::Name, src_.substr(start, pos_ - start));
      } else {
        Punctuation(c);
      }
    }
    if (result_.ok) {
      if (inDirective_) Push(TokenKind::DirectiveEnd, "");
      Push(TokenKind::EndOfFile, "");
    }
    return result_;
  }

 private:
  char Peek(std::size_t ahead) const {
    return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : '\0';
  }

  void Push(TokenKind kind, std::string text, std::uint32_t number = 0) {
    result_.tokens.push_back(Token{kind, std::move(text), number, line_});
  }

  void Fail(const std::string& message) {
    if (!result_.ok) return;
    result_.ok = false;
    result_.errorLine = line_;
    result_.error = message;
  }

  void SkipBlockComment() {
    int startLine = line_;
    // Both opening characters are passed first, so their star cannot also serve as the closing
    // one.
    pos_ += 2;
    while (pos_ < src_.size() && !(src_[pos_] == '*' && Peek(1) == '/')) {
      if (src_[pos_] == '\n') ++line_;
      ++pos_;
    }
    if (pos_ >= src_.size()) {
      line_ = startLine;
      Fail("unterminated comment");
      return;
    }
    pos_ += 2;
  }

  // "#include" lines bring in what the include reader gives for them and are skipped otherwise
  // (the compiler knows the style names itself); "#pragma" lines are skipped; "#define" lines
  // are passed on as tokens up to the end of the line.
  void Directive() {
    ++pos_;
    while (pos_ < src_.size() && (src_[pos_] == ' ' || src_[pos_] == '\t')) ++pos_;
    std::size_t start = pos_;
    while (pos_ < src_.size() && std::isalpha(static_cast<unsigned char>(src_[pos_]))) ++pos_;
    std::string word = src_.substr(start, pos_ - start);
    if (word == "include") {
      std::size_t end = pos_;
      while (end < src_.size() && src_[end] != '\n') ++end;
      Include(src_.substr(pos_, end - pos_));
      pos_ = end;
    } else if (word == "pragma") {
      while (pos_ < src_.size() && src_[pos_] != '\n') ++pos_;
    } else if (word == "define") {
      Push(TokenKind::Define, word);
      inDirective_ = true;
    } else {
      Fail("unsupported directive #" + word);
    }
  }

  // Splices in the tokens of a quoted include file the reader gives, all but its end.
  void Include(const std::string& rest) {
    std::size_t open = rest.find('"');
    // Names in angle brackets, and every include when no reader was given, are skipped here.
    if (!include_ || open == std::string::npos) return;
    std::size_t close = rest.find('"', open + 1);
    if (close == std::string::npos) {
      Fail("unterminated #include file name");
      return;
    }
    const std::string path = rest.substr(open + 1, close - open - 1);
    std::optional<std::string> text = include_(path);
    if (!text) return;
    // The same reader serves nested includes, so a reader that kept giving text for files that
    // include each other would never let this end.
    LexResult included = Tokenize(PreprocessorLines(*text), include_);
    if (!included.ok) {
      Fail(path + ":" + std::to_string(included.errorLine) + ": " + included.error);
      return;
    }
    // A successful result ends with EndOfFile, even for empty text, so there is a token to drop;
    // left in, it would end the parse at the include.
    included.tokens.pop_back();
    for (Token& t : included.tokens) t.line = line_;
    result_.tokens.insert(result_.tokens.end(), included.tokens.begin(), included.tokens.end());
  }

  // A header's text with every line that is no preprocessor line left empty.
  static std::string PreprocessorLines(const std::string& text) {
    // Emptied lines still count as lines, so an error line from the nested run matches the header,
    // while the header's ordinary declarations never reach the scanners.
    std::string kept;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::size_t first = text.find_first_not_of(" \t", start);
      if (first < end && text[first] == '#') kept.append(text, start, end - start);
      kept += '\n';
      start = end + 1;
    }
    return kept;
  }

  void String() {
    int startLine = line_;
    ++pos_;
    std::string value;
    for (;;) {
      if (pos_ >= src_.size() || src_[pos_] == '\n') {
        line_ = startLine;
        Fail("unterminated string");
        return;
      }
      char c = src_[pos_++];
      if (c == '"') {
        // A doubled quote stands for one: "a""b" gives a"b.
        if (pos_ < src_.size() && src_[pos_] == '"') {
          value += '"';
          ++pos_;
          continue;
        }
        break;
      }
      if (c == '\\') {
        char e = pos_ < src_.size() ? src_[pos_++] : '\0';
        switch (e) {
          case '\\': value += '\\'; break;
          case '"': value += '"'; break;
          case 'n': value += '\n'; break;
          case 't': value += '\t'; break;
          default:
            Fail(std::string("unknown escape \\") + (e == '\n' || e == '\0' ? ' ' : e) +
                 " in string");
            return;
        }
        continue;
      }
      value += c;
    }
    Push(TokenKind::String, value);
    result_.tokens.back().line = startLine;
  }

  // A leading zero does not mean octal: 010 is ten. In hex, 0x1F goes to 1 and then to 1 * 16 + 15
  // = 31.
  void Number() {
    std::size_t start = pos_;
    std::uint64_t value = 0;
    bool hex = src_[pos_] == '0' && (Peek(1) == 'x' || Peek(1) == 'X');
    bool any = false;
    if (hex) {
      pos_ += 2;
      while (pos_ < src_.size() && std::isxdigit(static_cast<unsigned char>(src_[pos_]))) {
        char d = static_cast<char>(std::tolower(static_cast<unsigned char>(src_[pos_++])));
        value = value * 16 + static_cast<std::uint64_t>(d <= '9' ? d - '0' : d - 'a' + 10);
        any = true;
        // Leaving at the first value past 32 bits keeps the 64-bit sum from wrapping on a long run
        // of digits.
        if (value > 0xFFFFFFFFu) break;
      }
    } else {
      while (pos_ < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_]))) {
        value = value * 10 + static_cast<std::uint64_t>(src_[pos_++] - '0');
        any = true;
        if (value > 0xFFFFFFFFu) break;
      }
    }
    if (pos_ < src_.size() && (src_[pos_] == 'L' || src_[pos_] == 'l')) ++pos_;
    bool glued = pos_ < src_.size() &&
                 (std::isalnum(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == '_');
    // Rejects "0x" without digits, a number run together with letters such as 12ab, and 4294967296
    // or more. Letters and digits that follow are skipped first so that the message shows them
    // too.
    if (!any || glued || value > 0xFFFFFFFFu) {
      while (pos_ < src_.size() && std::isalnum(static_cast<unsigned char>(src_[pos_]))) ++pos_;
      Fail("bad number " + src_.substr(start, pos_ - start));
      return;
    }
    // The text keeps the number as written, an L suffix included, because the parser uses that
    // spelling when a number names a resource.
    Push(TokenKind::Number, src_.substr(start, pos_ - start), static_cast<std::uint32_t>(value));
  }

  void Punctuation(char c) {
    TokenKind kind;
    switch (c) {
      case ',': kind = TokenKind::Comma; break;
      case '|': kind = TokenKind::Pipe; break;
      case '-': kind = TokenKind::Minus; break;
      case '(': kind = TokenKind::LeftParen; break;
      case ')': kind = TokenKind::RightParen; break;
      case '{': kind = TokenKind::Begin; break;
      case '}': kind = TokenKind::End; break;
      default:
        Fail(std::string("unexpected character '") + c + "'");
        return;
    }
    ++pos_;
    Push(kind, std::string(1, c));
  }

  const std::string& src_;
  const IncludeReader& include_;
  std::size_t pos_ = 0;
  int line_ = 1;
  bool inDirective_ = false;
  LexResult result_;
};

}  // namespace

LexResult Tokenize(const std::string& source, const IncludeReader& include) {
  return Lexer(source, include).Run();
}

}  // namespace vantorc
