/*
 * Puts a start and an end byte string around keywords in source text, one line at a time. The
 * constructor fixes both strings from the options; Mark then copies the line from left to right,
 * taking comments, quoted text and whole words as units, so that a word is looked up only outside
 * comments and quotes. Lines must come in file order with the same inComment, since a block
 * comment may stay open between calls.
 */
#include "talvo/reports/keyword_codes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace talvo {
namespace {

constexpr std::string_view kC[] = {
    "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum", "extern",
    "float", "for", "goto", "if", "inline", "int", "long", "register", "restrict", "return", "short", "signed",
    "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned", "void", "volatile", "while",
    "_Bool", "_Complex", "_Static_assert", "_Alignas", "_Alignof", "_Atomic", "_Generic", "_Noreturn",
    "_Thread_local"};
constexpr std::string_view kCpp[] = {
    "alignas", "alignof", "and", "asm", "bool", "catch", "class", "concept", "constexpr", "const_cast",
    "decltype", "delete", "dynamic_cast", "explicit", "export", "false", "friend", "mutable", "namespace",
    "new", "noexcept", "not", "nullptr", "operator", "or", "private", "protected", "public",
    "reinterpret_cast", "requires", "static_assert", "static_cast", "template", "this", "throw", "true", "try",
    "typeid", "typename", "using", "virtual", "wchar_t", "xor", "override", "final"};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

}  // namespace

std::string CodeBytes(const char* list) {
  std::string bytes;
  const char* p = list;
  while (*p != '\0') {
    char* end = nullptr;
    // Base 10 is fixed so that a leading zero does not mean octal: "027" gives 27, not 23.
    const long value = std::strtol(p, &end, 10);
    // A number out of range, such as 300, is dropped whole. Without the end != p test a stray
    // letter would add a zero byte.
    if (end != p && value >= 0 && value <= 255) bytes += static_cast<char>(value);
    p = end != p ? end : p + 1;
    while (*p == ',' || *p == ' ') ++p;
  }
  return bytes;
}

KeywordCodes::KeywordCodes(const settings::OptionSet& options, bool cpp) : cpp_(cpp) {
  switch (options.highlightMode) {
    // The literals are split because a hex escape takes in every hex digit after it, and E and F
    // are such digits.
    case 115: on_ = "\x1b" "E"; off_ = "\x1b" "F"; break;
    case 105: on_ = "\x1b(s3B"; off_ = "\x1b(s0B"; break;
    case 109:
      on_ = CodeBytes(options.boldOnCodes.c_str());
      off_ = CodeBytes(options.boldOffCodes.c_str());
      break;
    default: break;
  }
}

std::string KeywordCodes::Mark(const std::string& line, bool& inComment) const {
  std::string out;
  std::size_t i = 0;
  while (i < line.size()) {
    if (inComment) {
      const std::size_t end = line.find("*/", i);
      const std::size_t stop = end == std::string::npos ? line.size() : end + 2;
      out.append(line, i, stop - i);
      i = stop;
      if (end != std::string::npos) inComment = false;
      continue;
    }
    const char c = line[i];
    if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
      out.append(line, i, std::string::npos);
      break;
    }
    if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
      inComment = true;
      out += "/*";
      i += 2;
      continue;
    }
    if (c == '"' || c == '\'') {
      std::size_t j = i + 1;
      while (j < line.size() && line[j] != c) j += line[j] == '\\' ? 2 : 1;
      // An unclosed quote or a final backslash leaves j past the end of the line, so it is cut
      // back to the line's size.
      j = std::min(j + 1, line.size());
      out.append(line, i, j - i);
      i = j;
      continue;
    }
    if (IsWordChar(c)) {
      std::size_t j = i;
      while (j < line.size() && IsWordChar(line[j])) ++j;
      // The whole run is compared, so the "int" in "int32_t" or "print" does not match.
      const std::string_view word(line.data() + i, j - i);
      const bool keyword = !std::isdigit(static_cast<unsigned char>(c)) &&
                           (std::find(std::begin(kC), std::end(kC), word) != std::end(kC) ||
                            (cpp_ && std::find(std::begin(kCpp), std::end(kCpp), word) != std::end(kCpp)));
      if (keyword && Active()) {
        out += on_;
        out += word;
        out += off_;
      } else {
        out += word;
      }
      i = j;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace talvo
