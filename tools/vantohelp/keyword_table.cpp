/*
 * Counts the words of text pieces and picks those worth a table entry. Add gathers uses per word
 * over repeated calls. Choose then ranks the words by symbols saved and numbers them in that
 * order, so a keyword's number is its index in entries.
 */
#include "tools/vantohelp/keyword_table.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace vantohelp {

void KeywordCounter::Add(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t j = text.find(' ', i);
    if (j == std::string::npos) j = text.size();
    std::size_t n = j - i;
    // The lower bound also keeps word.size() - 2 in Choose positive.
    if (n >= 3 && n <= kMaxKeywordLength) {
      Count& c = counts_[text.substr(i, n)];
      ++c.uses;
      if (j < text.size()) ++c.followedByBlank;
    }
    i = j;
  }
}

KeywordTable KeywordCounter::Choose(std::size_t limit) const {
  struct Candidate {
    long saving;
    const std::string* word;
  };
  std::vector<Candidate> candidates;
  for (const auto& [word, c] : counts_) {
    // A keyword costs two symbols per use and its entry once; the blank form saves one more.
    long saving = static_cast<long>(c.uses * (word.size() - 2) + c.followedByBlank) -
                  static_cast<long>(word.size() + 1);
    // "the" used 5 times, 4 of them before a blank, saves 5 * 1 + 4 - 4 = 5.
    if (saving > 0) candidates.push_back(Candidate{saving, &word});
  }
  // Equal savings fall back to the spelling, which keeps the numbering repeatable.
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.saving != b.saving ? a.saving > b.saving : *a.word < *b.word;
  });
  KeywordTable table;
  for (const Candidate& c : candidates) {
    if (table.entries.size() >= limit) break;
    table.numbers[*c.word] = static_cast<std::uint16_t>(table.entries.size());
    table.entries.push_back(*c.word);
  }
  return table;
}

}  // namespace vantohelp
