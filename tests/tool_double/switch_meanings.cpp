/*
 * Turns a switch item into a line of text by looking its letter up in a fixed table.
 * DescribeSwitch splits the item into an optional "~", a letter and a value, finds the table row,
 * and lets ValueText word the value according to the row's Kind. Plain switches match upper-case
 * rows and "~" switches match lower-case rows, so the same letter can have two meanings. Nothing
 * is changed by a call, and unknown or malformed items get a text of their own instead of an
 * error.
 */
#include "tests/tool_double/switch_meanings.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

// Decides how ValueText words the value: Number as a bare number, Bits as a list of the labels
// that are set, Choice as the one label the number selects, Text in quotes, and Unused as nothing.
enum class Kind { Number, Bits, Choice, Text, Unused };

struct SwitchMeaning {
  const char* name;  // as written, letter in upper case for plain switches, lower case after "~"
  Kind kind;
  const char* what;
  std::vector<const char*> labels;  // Bits: one per bit value 1, 2, 4, ...; Choice: one per value 0, 1, ...
};

// Built on the first call and shared afterwards. The order of rows does not matter, as no name
// occurs twice, but the order of labels does: a label's position is its meaning.
const std::vector<SwitchMeaning>& Meanings() {
  static const std::vector<SwitchMeaning> table = {
      {"A", Kind::Choice, "action diagrams", {"none", "on listings", "on listings and multi-line comments"}},
      {"B", Kind::Number, "start column of in-line comments", {}},
      {"C", Kind::Bits, "function reports", {"system list", "function summary", "function cross-reference", "system cross-reference"}},
      {"D", Kind::Choice, "log", {"append to the log", "no log file, display only", "new log"}},
      {"E", Kind::Number, "end column of in-line comments", {}},
      {"F", Kind::Bits, "function-versus-files outputs", {"index", "tag file"}},
      {"G", Kind::Choice, "tree lines", {"ASCII characters", "graphic characters"}},
      {"H", Kind::Choice, "comment blocks", {"none", "generate headings", "insert generated blocks", "extract documentation"}},
      {"I", Kind::Text, "include path", {}},
      {"J", Kind::Unused, "not used", {}},
      {"K", Kind::Choice, "false preprocessor statements", {"hidden", "shown"}},
      {"L", Kind::Choice, "listing", {"none", "without line numbers", "with line numbers", "reformat source"}},
      {"M", Kind::Text, "highest-level function", {}},
      {"N", Kind::Choice, "notices", {"files", "functions and files", "functions, files and lines", "functions, files, lines and memory"}},
      {"O", Kind::Text, "output file name", {}},
      {"P", Kind::Number, "lines per page (0: no page numbers or titles)", {}},
      {"Q", Kind::Bits, "metrics", {"line counts plus path complexity", "logic complexity too", "debug counters"}},
      {"R", Kind::Bits, "identifier references", {"system list", "function summary", "function cross-reference", "system cross-reference"}},
      {"S", Kind::Number, "spaces per logic level (0: do not change)", {}},
      {"T", Kind::Bits, "tree diagrams", {"summary tree", "detailed tree", "path names"}},
      {"U", Kind::Text, "user page title", {}},
      {"V", Kind::Bits, "verbose tracking", {"macros as functions", "library references", "extern and prototypes", "indirect references"}},
      {"W", Kind::Number, "page width in characters", {}},
      {"X", Kind::Bits, "define expansion", {"macros with parameters", "constants always", "keep expanded input"}},
      {"Y", Kind::Bits, "report layout", {"no extra indentation", "no file names", "no define constants", "no locals", "typedefs"}},
      {"Z", Kind::Bits, "layout", {"braces with control statements", "closing brace down", "opening brace down", "split multi-statements", "operator spacing", "space before parenthesis", "space inside parentheses"}},
      {"a", Kind::Bits, "non-ANSI parsing", {"nested comments", "'$' in names", "leading '_' ignored"}},
      {"b", Kind::Number, "completion beeps", {}},
      {"c", Kind::Choice, "display", {"black and white", "colour"}},
      {"d", Kind::Text, "preprocessor define", {}},
      {"e", Kind::Choice, "right-adjusted comments", {"none", "single-line comments", "single and multi-line comments"}},
      {"h", Kind::Choice, "highlighting", {"normal text", "EPSON bold", "LASERJET bold", "user bold-on codes", "user bold-off codes"}},
      {"k", Kind::Choice, "preprocessor conditionals", {"not indented", "indented"}},
      {"l", Kind::Number, "binding margin", {}},
      {"n", Kind::Choice, "(null) functions", {"not shown", "shown"}},
      {"p", Kind::Choice, "struct.tag", {"kept", "split"}},
      {"r", Kind::Choice, "C++ parsing", {"off (standard C)", "on"}},
      {"s", Kind::Number, "spaces per input tab", {}},
      {"t", Kind::Choice, "C++ class tree", {"off", "on"}},
      {"u", Kind::Choice, "Unix parsing", {"off (CR/LF)", "on (new-line only)"}},
      {"z", Kind::Bits, "braces and indentation", {"function braces indented", "closing brace up", "opening brace up", "case indented"}},
  };
  return table;
}

// An empty result tells DescribeSwitch to leave out the colon and the value.
std::string ValueText(const SwitchMeaning& m, const std::string& value) {
  if (m.kind == Kind::Text) return "\"" + value + "\"";
  if (m.kind == Kind::Unused) return "";
  // A missing value counts as 0 and is shown without a label. A value that does not start with a
  // digit is returned as written, so the conversion below always has a digit to start on.
  if (value.empty() || !std::isdigit(static_cast<unsigned char>(value[0]))) return value.empty() ? "0" : value;
  // Conversion stops at the first non-digit, so "3,027,071" gives 3.
  long v = std::strtol(value.c_str(), nullptr, 10);
  std::string out = std::to_string(v);
  if (m.kind == Kind::Choice) {
    // A number past the last label is shown alone: "-A2" gives "2 (on listings and multi-line
    // comments)", "-A7" just "7".
    if (v >= 0 && static_cast<std::size_t>(v) < m.labels.size()) out += " (" + std::string(m.labels[v]) + ")";
  } else if (m.kind == Kind::Bits) {
    std::string on;
    // Label n belongs to bit value 1 << n. For "-C5", 5 = 1 + 4 picks the first and third labels:
    // "5 (system list, function cross-reference)".
    for (std::size_t bit = 0; bit < m.labels.size(); ++bit)
      if (v & (1L << bit)) on += (on.empty() ? "" : ", ") + std::string(m.labels[bit]);
    out += " (" + (on.empty() ? std::string("none") : on) + ")";
  }
  return out;
}

}  // namespace

// The character at position 0 is taken to be the "-" and is not looked at. "-~r1" gives the letter
// "r" with the value "1".
std::string DescribeSwitch(const std::string& item) {
  std::size_t pos = 1;
  bool tilde = item.size() > pos && item[pos] == '~';
  if (tilde) ++pos;
  if (item.size() <= pos || !std::isalpha(static_cast<unsigned char>(item[pos]))) return "not a switch";
  // Case in the item itself does not matter: "-a2" is looked up as "A", and "-~R1" as "r".
  char letter = static_cast<char>(tilde ? std::tolower(static_cast<unsigned char>(item[pos]))
                                        : std::toupper(static_cast<unsigned char>(item[pos])));
  std::string value = item.substr(pos + 1);
  // Response files keep the quotes around a text. They come off here because ValueText puts its
  // own pair on, which would otherwise show doubled.
  if (!value.empty() && value[0] == '"') {
    value.erase(0, 1);
    if (!value.empty() && value.back() == '"') value.pop_back();
  }
  for (const SwitchMeaning& m : Meanings()) {
    if (m.name[0] != letter || (m.name[0] >= 'a') != tilde) continue;
    std::string text = m.what;
    std::string v = ValueText(m, value);
    if (!v.empty()) text += ": " + v;
    return text;
  }
  return "unknown switch";
}
