// choose WORD...: asks for one of the words and ends with its position as the exit status.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "choose/answer.h"

namespace {

// Exit statuses above this wrap on Linux, so no more words than this can be offered.
constexpr int kMaxWords = 255;

void Prompt(int count, char** words) {
  std::fputs("What is your choice:  ", stdout);
  for (int i = 0; i < count; ++i) std::printf("%s ", words[i]);
  std::fputs("  ?  ", stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc - 1;
  char** words = argv + 1;
  if (count > kMaxWords) {
    std::printf("choose: at most %d words can be offered\n", kMaxWords);
    return 0;
  }
  // An answer longer than every word matches none, so no more of it than that is kept.
  std::size_t keep = 1;
  for (int i = 0; i < count; ++i) keep = std::max(keep, std::strlen(words[i]) + 1);
  std::string answer;
  for (;;) {
    Prompt(count, words);
    if (!choose::ReadWord(stdin, answer, keep)) {
      std::fputs("\n", stdout);
      return 0;
    }
    choose::FoldCase(answer);
    for (int i = 0; i < count; ++i) {
      choose::FoldCase(words[i]);
      if (answer == words[i]) {
        std::fflush(stdin);  // a seekable input is left just after the answer
        return i + 1;
      }
    }
  }
}
