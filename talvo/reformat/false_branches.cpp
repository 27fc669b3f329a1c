/*
 * Parses a source held in memory with libclang and turns the ranges its preprocessor skipped into
 * byte ranges of whole lines. The text goes in as an unsaved file, so the offsets that come back
 * index `text` and not the file on disk. A failed parse gives an empty list, just as a source
 * without skipped lines does.
 */
#include "talvo/reformat/false_branches.h"

#include <clang-c/Index.h>

#include "talvo/reformat/raw_tokens.h"

namespace talvo {

std::vector<TextRange> FalseBranches(void* index, const std::string& source, const std::string& text,
                                     const std::vector<std::string>& arguments) {
  std::vector<const char*> argv;
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  CXUnsavedFile unsaved{source.c_str(), text.data(), static_cast<unsigned long>(text.size())};
  CXTranslationUnit unit = nullptr;
  // libclang has skipped ranges to report only when the detailed preprocessing record is on.
  const unsigned options = CXTranslationUnit_DetailedPreprocessingRecord | CXTranslationUnit_KeepGoing |
                           CXTranslationUnit_SkipFunctionBodies;
  std::vector<TextRange> lines;
  if (clang_parseTranslationUnit2(static_cast<CXIndex>(index), source.c_str(), argv.data(), static_cast<int>(argv.size()),
                                  &unsaved, 1, options, &unit) != CXError_Success) {
    return lines;
  }
  CXFile file = clang_getFile(unit, source.c_str());
  CXSourceRangeList* skipped = file != nullptr ? clang_getSkippedRanges(unit, file) : nullptr;
  for (unsigned i = 0; skipped != nullptr && i < skipped->count; ++i) {
    unsigned begin = 0, end = 0;
    clang_getFileLocation(clang_getRangeStart(skipped->ranges[i]), nullptr, nullptr, nullptr, &begin);
    clang_getFileLocation(clang_getRangeEnd(skipped->ranges[i]), nullptr, nullptr, nullptr, &end);
    // The range runs from the directive that opens the false branch to the one that closes
    // it; both directives are code of their own and stay with the rest.
    const std::size_t first = text.find('\n', begin);
    const std::size_t last = LineBegin(text, std::min<std::size_t>(end, text.size()));
    // With `#if 0`, `int x;` and `#endif` on three lines, first is 5 and last is 13, so 6 to 13 is
    // added; with nothing between the directives both sides are 6 and the branch is passed over.
    if (first == std::string::npos || first + 1 >= last) continue;
    lines.push_back({first + 1, last});
  }
  if (skipped != nullptr) clang_disposeSourceRangeList(skipped);
  clang_disposeTranslationUnit(unit);
  return lines;
}

}  // namespace talvo
