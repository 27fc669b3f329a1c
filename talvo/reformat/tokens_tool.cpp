// talvo_tokens ORIGINAL RESULT: whether RESULT holds the same tokens as ORIGINAL, comments and
// blanks aside, as TALVO checks every reformatted source. Exit status 0 when they do, 1 when
// not (the first difference is told), 2 when a file cannot be read.
#include <clang-c/Index.h>

#include <cstdio>

#include "talvo/parse/parse_rules.h"
#include "base/text_file.h"
#include "talvo/reformat/token_check.h"

using namespace talvo;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: talvo_tokens ORIGINAL RESULT\n", stderr);
    return 2;
  }
  std::string original, result;
  if (!base::ReadTextFile(argv[1], original) || !base::ReadTextFile(argv[2], result)) {
    std::fprintf(stderr, "talvo_tokens: %s or %s cannot be read\n", argv[1], argv[2]);
    return 2;
  }
  CXIndex index = clang_createIndex(0, 0);
  const TokenComparison check = CompareTokens(index, argv[1], original, result, ArgumentsFor(ParseRules{}, argv[1]));
  clang_disposeIndex(index);
  if (!check.same) std::printf("%s: %s\n", argv[2], check.difference.c_str());
  return check.same ? 0 : 1;
}
