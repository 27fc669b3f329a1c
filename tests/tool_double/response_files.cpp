/*
 * Sorts items by their first character: "@" names a response file, "-" starts a switch, anything
 * else is a source. AddWord and ReadResponseFile call each other, so a nested file's items land at
 * the place where it is named. All results gather in the caller's ResponseItems.
 */
#include "tests/tool_double/response_files.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <sstream>

namespace {

void AddWord(const std::string& word, ResponseItems& items);

// Splits a response file into items: blank-separated words, ";" comments to the end of the line,
// and double-quoted texts that keep their blanks ("-U\"My title\"").
void ReadResponseFile(const std::string& name, ResponseItems& items) {
  if (std::find(items.filesRead.begin(), items.filesRead.end(), name) != items.filesRead.end()) return;
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    items.filesMissing.push_back(name);
    return;
  }
  // Recorded before the lines are parsed, so a file that names itself is found in the list and not
  // read again.
  items.filesRead.push_back(name);
  std::string line;
  while (std::getline(in, line)) {
    std::string word;
    bool quoted = false;
    for (std::size_t i = 0; i <= line.size(); ++i) {
      // The extra step past the end acts as a newline and finishes the last word.
      char c = i < line.size() ? line[i] : '\n';
      if (c == '"') quoted = !quoted;
      bool ends = !quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n');
      // A ";" inside a word is kept; only one at the start of a word begins a comment.
      if (!quoted && c == ';' && word.empty()) break;
      if (ends) {
        if (!word.empty()) AddWord(word, items);
        word.clear();
      } else {
        word += c;
      }
    }
  }
}

// Needs a non-empty word, which both callers check. A lone "@" is dropped.
void AddWord(const std::string& word, ResponseItems& items) {
  if (word[0] == '@') {
    if (word.size() > 1) ReadResponseFile(word.substr(1), items);
  } else if (word[0] == '-') {
    items.switches.push_back(word);
  } else {
    items.sources.push_back(word);
  }
}

}  // namespace

void AddArgument(const std::string& argument, ResponseItems& items) {
  if (!argument.empty()) AddWord(argument, items);
}
