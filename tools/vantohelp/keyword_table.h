#pragma once
// The keyword table: words whose replacement by a keyword symbol shrinks the text most.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vantohelp {

constexpr std::size_t kMaxKeywords = 1024;
constexpr std::size_t kMaxKeywordLength = 127;

struct KeywordTable {
  std::vector<std::string> entries;
  std::map<std::string, std::uint16_t> numbers;
};

// Words of a text piece: maximal runs of non-blank characters.
class KeywordCounter {
 public:
  void Add(const std::string& text);
  KeywordTable Choose(std::size_t limit = kMaxKeywords) const;

 private:
  struct Count {
    std::size_t uses = 0;
    std::size_t followedByBlank = 0;
  };
  std::map<std::string, Count> counts_;
};

}  // namespace vantohelp
