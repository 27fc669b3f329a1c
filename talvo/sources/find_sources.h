// Source discovery: names and wildcard patterns ("*", "?" in the last part of the name,
// matched case-insensitively, as the front end's file lists match) turned into the list of
// translation units, each once, in the order given (the matches of one pattern sorted).
#pragma once

#include <string>
#include <vector>

namespace talvo {

struct FoundSources {
  std::vector<std::string> files;
  std::vector<std::string> unmatched;  // patterns or names that matched no file
};

FoundSources FindSources(const std::vector<std::string>& patterns);

}  // namespace talvo
