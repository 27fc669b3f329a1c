#pragma once
// A help source as parsed: topics with their names, lines, attributes and cross-references.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantohelp {

constexpr char kControlCharacter = '>';
constexpr std::size_t kMaxLineText = 254;
constexpr std::uint8_t kLinkAttribute = 2;

struct CrossRefSpec {
  std::uint8_t firstColumn;  // 1-based, inclusive
  std::uint8_t lastColumn;
  bool isNumber;        // a local context number instead of a name
  std::uint16_t number;
  std::string name;     // a topic name or file!name
  int sourceLine;
};

struct HelpLine {
  std::string text;
  std::vector<std::uint8_t> attrs;  // one display attribute per character
  std::vector<CrossRefSpec> refs;
  bool control = false;
};

struct HelpTopic {
  std::vector<std::string> names;
  std::vector<HelpLine> lines;
  std::string file;
  int sourceLine = 0;
};

struct HelpSource {
  std::vector<HelpTopic> topics;
  bool caseSensitive = false;
  std::string databaseName;
};

// An error in a source, reported as "FILE:LINE: message".
struct SourceError {
  std::string file;
  int line = 0;
  std::string message;
  std::string Text() const;
};

}  // namespace vantohelp
