/*
 * Reads words from a stream and folds them to ASCII upper case for comparison.
 */
#include "choose/answer.h"

#include <cstddef>

#include "base/ascii.h"

namespace choose {
namespace {

bool IsWhiteSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

bool ReadWord(FILE* in, std::string& word, std::size_t keep) {
  word.clear();
  int c = getc_unlocked(in);
  while (IsWhiteSpace(c)) c = getc_unlocked(in);
  if (c == EOF) return false;
  while (c != EOF && !IsWhiteSpace(c)) {
    // Bytes past `keep` are still consumed, so the tail of a long word is not read as the next
    // word.
    if (word.size() < keep) word.push_back(static_cast<char>(c));
    c = getc_unlocked(in);
  }
  if (c != EOF) ungetc(c, in);
  return true;
}

void FoldCase(char* text) {
  for (; *text; ++text) *text = base::AsciiUpper(*text);
}

void FoldCase(std::string& text) {
  for (char& c : text) c = base::AsciiUpper(c);
}

}  // namespace choose
