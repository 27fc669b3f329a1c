#include "choose/answer.h"

namespace {

bool IsWhiteSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char Fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool ReadWord(FILE* in, std::string& word, std::size_t keep) {
  word.clear();
  int c = getc_unlocked(in);
  while (IsWhiteSpace(c)) c = getc_unlocked(in);
  if (c == EOF) return false;
  while (c != EOF && !IsWhiteSpace(c)) {
    if (word.size() < keep) word.push_back(static_cast<char>(c));
    c = getc_unlocked(in);
  }
  if (c != EOF) ungetc(c, in);
  return true;
}

void FoldCase(char* text) {
  for (; *text; ++text) *text = Fold(*text);
}

void FoldCase(std::string& text) {
  for (char& c : text) c = Fold(c);
}
