/*
 * Compares two texts token by token through libclang. Tokens parses each text under the source's
 * own name and collects its tokens without comments; CompareTokens then walks both lists in step
 * and describes the first place where they part. Line breaks inside a token that a backslash joins
 * are taken out first, so moving such a break makes no difference.
 */
#include "talvo/reformat/token_check.h"

#include <clang-c/Index.h>

namespace talvo {
namespace {

// Only kind and spelling are compared; line serves the message, as layout may move a token to
// another line.
struct Token {
  CXTokenKind kind;
  std::string spelling;
  unsigned line;
};

// Copies the text before disposing of the string that owns it, and turns a null into an empty
// string.
std::string Take(CXString s) {
  const char* text = clang_getCString(s);
  std::string result = text != nullptr ? text : "";
  clang_disposeString(s);
  return result;
}

// A token as the compiler reads it after joining lines: a backslash that ends a line (blanks
// after it allowed) goes with its line break.
std::string Spliced(std::string spelling) {
  std::size_t at = 0;
  // After an erase, at stays put, so a second joined line directly behind the first is found too.
  // A backslash with no line break after it, as in an escape, is kept and stepped over.
  while ((at = spelling.find('\\', at)) != std::string::npos) {
    std::size_t end = at + 1;
    while (end < spelling.size() && (spelling[end] == ' ' || spelling[end] == '\t' || spelling[end] == '\r')) ++end;
    if (end < spelling.size() && spelling[end] == '\n') spelling.erase(at, end + 1 - at);
    else ++at;
  }
  return spelling;
}

// The tokens of `text` as the lexer reads them. The parse stops at the first missing header
// (no system headers are searched), which is all a token stream needs.
bool Tokens(CXIndex index, const std::string& source, std::string_view text, const std::vector<std::string>& language,
            std::vector<Token>& out) {
  std::vector<const char*> argv;
  for (const std::string& a : language) argv.push_back(a.c_str());
  for (const char* a : {"-nostdinc", "-w", "-ferror-limit=1"}) argv.push_back(a);
  // The text stands in for the file on disk, so original and result can both be parsed under one
  // name and with the same arguments.
  CXUnsavedFile unsaved{source.c_str(), text.data(), static_cast<unsigned long>(text.size())};
  CXTranslationUnit unit = nullptr;
  if (clang_parseTranslationUnit2(index, source.c_str(), argv.data(), static_cast<int>(argv.size()), &unsaved, 1,
                                  CXTranslationUnit_Incomplete | CXTranslationUnit_SkipFunctionBodies, &unit) != CXError_Success) {
    return false;
  }
  CXFile file = clang_getFile(unit, source.c_str());
  const CXSourceRange whole = clang_getRange(clang_getLocationForOffset(unit, file, 0),
                                             clang_getLocationForOffset(unit, file, static_cast<unsigned>(text.size())));
  CXToken* tokens = nullptr;
  unsigned count = 0;
  clang_tokenize(unit, whole, &tokens, &count);
  out.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    const CXTokenKind kind = clang_getTokenKind(tokens[i]);
    if (kind == CXToken_Comment) continue;
    unsigned line = 0;
    clang_getFileLocation(clang_getTokenLocation(unit, tokens[i]), nullptr, &line, nullptr, nullptr);
    out.push_back({kind, Spliced(Take(clang_getTokenSpelling(unit, tokens[i]))), line});
  }
  // The tokens belong to the unit, so they go first; the spellings in out are already copies.
  clang_disposeTokens(unit, tokens, count);
  clang_disposeTranslationUnit(unit);
  return true;
}

}  // namespace

TokenComparison CompareTokens(void* index, const std::string& source, std::string_view original,
                              std::string_view result, const std::vector<std::string>& language) {
  TokenComparison comparison;
  std::vector<Token> before, after;
  if (!Tokens(static_cast<CXIndex>(index), source, original, language, before) ||
      !Tokens(static_cast<CXIndex>(index), source, result, language, after)) {
    comparison.difference = "the compiler could not read it";
    return comparison;
  }
  comparison.tokens = before.size();
  std::size_t i = 0;
  while (i < before.size() && i < after.size() && before[i].kind == after[i].kind && before[i].spelling == after[i].spelling) ++i;
  if (i == before.size() && i == after.size()) {
    comparison.same = true;
    return comparison;
  }
  const std::string was = i < before.size() ? "`" + before[i].spelling + "`" : "the end";
  const std::string now = i < after.size() ? "`" + after[i].spelling + "`" : "the end";
  // The line is the original's; past its last token that token's line is used, or 1 when it has no
  // tokens.
  const unsigned line = i < before.size() ? before[i].line : (before.empty() ? 1 : before.back().line);
  comparison.difference = "line " + std::to_string(line) + ": " + was + " became " + now;
  return comparison;
}

}  // namespace talvo
