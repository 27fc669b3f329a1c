/*
 * Turns marked-up help text into a HelpSource and checks it as a whole. ParseSource splits a file
 * into lines, handles those starting with '.' as directives and gives the rest to a LineParser
 * made for that one line. Topics are appended to source, so several files can be parsed into one.
 * CheckSource has to run after the last of them, since a cross-reference may name a topic of a
 * later file. The first error stops either function.
 */
#include "tools/vantohelp/source_parser.h"

#include "base/ascii.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>

namespace vantohelp {
namespace {

// Topic names and link targets must both pass through here with the same flag, or equal names
// would not meet in CheckSource's map.
std::string Fold(const std::string& s, bool caseSensitive) {
  if (caseSensitive) return s;
  std::string r = s;
  for (char& c : r) c = base::AsciiUpper(c);
  return r;
}

std::string ExpandTabs(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '\t') {
      // A tab adds at least one blank and fills up to a multiple of 8: after 2 characters it adds
      // 6 blanks, after 8 it adds 8.
      do r += ' ';
      while (r.size() % 8 != 0);
    } else {
      r += c;
    }
  }
  return r;
}

// Parses one source line in a single pass: backslash escapes, [[text|target]] cross-references and
// {n:...} attribute spans. It holds references to the file name and the error, so both must
// outlive it.
class LineParser {
 public:
  LineParser(const std::string& file, int line, SourceError& error) : file_(file), line_(line), error_(error) {}

  // Turns marked-up text into a help line.
  bool Parse(const std::string& s, HelpLine& out) {
    std::size_t i = 0;
    int span = -1;
    bool inRef = false;
    std::string refText;
    std::size_t refStart = 0;
    while (i < s.size()) {
      char c = s[i];
      if (c == '\\' && i + 1 < s.size()) {
        Put(out, s[i + 1], span, inRef);
        i += 2;
        continue;
      }
      if (c == '\\') return Fail("a '\\' ends the line");
      if (!inRef && c == '[' && s.compare(i, 2, "[[") == 0) {
        inRef = true;
        // The start is an index into the output text, not the source, because markup takes up no
        // columns.
        refStart = out.text.size();
        i += 2;
        continue;
      }
      if (inRef && c == ']' && s.compare(i, 2, "]]") == 0) {
        if (!CloseRef(out, refStart)) return false;
        inRef = false;
        i += 2;
        continue;
      }
      if (inRef && c == '|') {
        std::size_t end = s.find("]]", i);
        if (end == std::string::npos) return Fail("cross-reference without \"]]\"");
        target_ = s.substr(i + 1, end - i - 1);
        hasTarget_ = true;
        // Going on at the "]]" keeps the target out of the displayed text and lets the next round
        // close the reference.
        i = end;
        continue;
      }
      // Spans neither nest nor open inside a reference; a '{' without a digit and ':' behind it is
      // plain text.
      if (span < 0 && !inRef && c == '{' && i + 2 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '9' &&
          s[i + 2] == ':') {
        int a = s[i + 1] - '0';
        if (a > 7) return Fail("display attribute " + std::to_string(a) + " is not 0 to 7");
        span = a;
        i += 3;
        continue;
      }
      if (span >= 0 && !inRef && c == '}') {
        span = -1;
        ++i;
        continue;
      }
      Put(out, c, span, inRef);
      ++i;
    }
    if (inRef) return Fail("cross-reference without \"]]\"");
    if (span >= 0) return Fail("attribute span without '}'");
    if (out.text.size() > kMaxLineText) return Fail("line longer than 254 characters");
    return true;
  }

 private:
  void Put(HelpLine& out, char c, int span, bool inRef) {
    out.text += c;
    // An open span's attribute wins over the link attribute for reference text inside it.
    int a = span >= 0 ? span : (inRef ? kLinkAttribute : 0);
    out.attrs.push_back(static_cast<std::uint8_t>(a));
  }

  bool CloseRef(HelpLine& out, std::size_t start) {
    // Without a '|' the shown text is the target. "See [[Open|file]]" has start 4 and gives
    // columns 5 to 8 with target "file".
    std::string target = hasTarget_ ? target_ : out.text.substr(start);
    // Cleared so that a later reference on the same line does not inherit this target.
    hasTarget_ = false;
    if (out.text.size() == start) return Fail("cross-reference without text");
    if (out.text.size() > 255) return Fail("cross-reference beyond column 255");
    CrossRefSpec x{};
    x.firstColumn = static_cast<std::uint8_t>(start + 1);
    x.lastColumn = static_cast<std::uint8_t>(out.text.size());
    x.sourceLine = line_;
    if (target.empty()) return Fail("cross-reference without target");
    if (target[0] == '#') {
      std::string digits = target.substr(1);
      if (digits.empty() || digits.size() > 5 ||
          !std::all_of(digits.begin(), digits.end(), [](char d) { return d >= '0' && d <= '9'; }))
        return Fail("bad context number \"" + target + "\"");
      // At most five digits get here, so the value fits a long; 0 and values above 0x7FFF are
      // refused next.
      long n = std::stol(digits);
      if (n < 1 || n > 0x7FFF) return Fail("context number " + digits + " is not 1 to 32767");
      x.isNumber = true;
      x.number = static_cast<std::uint16_t>(n);
    } else {
      if (target.find_first_of(" \t") != std::string::npos) return Fail("blank in target \"" + target + "\"");
      x.name = target;
    }
    out.refs.push_back(x);
    return true;
  }

  bool Fail(const std::string& message) {
    error_ = SourceError{file_, line_, message};
    return false;
  }

  const std::string& file_;
  int line_;
  SourceError& error_;
  std::string target_;
  bool hasTarget_ = false;
};

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> r;
  std::string w;
  while (in >> w) r.push_back(w);
  return r;
}

// Drops the blank lines that separate a topic from the next .topic or the end of the file; a
// control line stops the trimming.
void TrimTrailingEmpty(HelpTopic& t) {
  while (!t.lines.empty() && !t.lines.back().control && t.lines.back().text.empty()) t.lines.pop_back();
}

}  // namespace

std::string SourceError::Text() const { return file + ":" + std::to_string(line) + ": " + message; }

bool ParseSource(const std::string& file, const std::string& text, HelpSource& source, SourceError& error) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  // Null at the start of each file, so a file cannot add lines to the last topic of the one
  // before.
  HelpTopic* topic = nullptr;
  auto fail = [&](const std::string& message) {
    error = SourceError{file, number, message};
    return false;
  };
  while (std::getline(in, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string line = ExpandTabs(raw);
    // A text line that begins with '.' has to be written with a backslash in front, which does not
    // match here.
    if (line.size() > 0 && line[0] == '.') {
      std::vector<std::string> words = Words(line);
      const std::string& d = words[0];
      if (d == ".comment") continue;
      if (d == ".topic") {
        if (words.size() < 2) return fail(".topic without a name");
        if (topic != nullptr) TrimTrailingEmpty(*topic);
        source.topics.push_back(HelpTopic{});
        // push_back may move the topics, so the pointer is taken anew after each one.
        topic = &source.topics.back();
        topic->names.assign(words.begin() + 1, words.end());
        topic->file = file;
        topic->sourceLine = number;
        for (const std::string& n : topic->names) {
          if (n.find('!') != std::string::npos) return fail("topic name \"" + n + "\" holds a '!'");
          if (n[0] == '#') return fail("topic name \"" + n + "\" starts with '#'");
        }
        continue;
      }
      if (d == ".control") {
        if (topic == nullptr) return fail("control line before the first .topic");
        HelpLine l;
        l.control = true;
        // The directive and the blank behind it are 9 characters; the rest is kept as it stands.
        l.text = line.size() > 9 ? line.substr(9) : "";
        if (!l.text.empty() && l.text[0] == kControlCharacter) return fail("control text starts with '>'");
        // The extra 1 is the '>' that EncodeLineRecords puts in front.
        if (l.text.size() + 1 > kMaxLineText) return fail("line longer than 254 characters");
        topic->lines.push_back(l);
        continue;
      }
      if (d == ".case") {
        source.caseSensitive = true;
        continue;
      }
      if (d == ".database") {
        if (words.size() != 2 || words[1].size() > 13) return fail(".database needs one name of at most 13 characters");
        source.databaseName = words[1];
        continue;
      }
      return fail("unknown directive \"" + d + "\"");
    }
    if (topic == nullptr) {
      if (line.find_first_not_of(' ') == std::string::npos) continue;
      return fail("text before the first .topic");
    }
    HelpLine l;
    LineParser parser(file, number, error);
    if (!parser.Parse(line, l)) return false;
    // Tested after parsing, so an escaped '>' is refused too: in the record it would look like a
    // control line.
    if (!l.text.empty() && l.text[0] == kControlCharacter)
      return fail("a text line must not start with '>' (write a blank in front)");
    topic->lines.push_back(l);
  }
  if (topic != nullptr) TrimTrailingEmpty(*topic);
  return true;
}

bool CheckSource(const HelpSource& source, SourceError& error) {
  if (source.topics.empty()) {
    error = SourceError{"", 0, "no topics"};
    return false;
  }
  std::map<std::string, const HelpTopic*> names;
  std::size_t contexts = 0;
  for (const HelpTopic& t : source.topics) {
    for (const std::string& n : t.names) {
      // Context numbers run over the names of all topics, so two topics with 2 and 1 names allow
      // #1 to #3.
      ++contexts;
      // On a duplicate emplace keeps the earlier entry, so it->second is the topic that used the
      // name first, as the message needs.
      auto [it, fresh] = names.emplace(Fold(n, source.caseSensitive), &t);
      if (!fresh) {
        error = SourceError{t.file, t.sourceLine,
                            "topic name \"" + n + "\" also names the topic at line " +
                                std::to_string(it->second->sourceLine) + " of " + it->second->file};
        return false;
      }
    }
  }
  for (const HelpTopic& t : source.topics) {
    for (const HelpLine& l : t.lines) {
      for (const CrossRefSpec& x : l.refs) {
        if (x.isNumber && x.number > contexts) {
          error = SourceError{t.file, x.sourceLine, "context number " + std::to_string(x.number) +
                                                        " is beyond the " + std::to_string(contexts) +
                                                        " topic names"};
          return false;
        }
        // A name with '!' points into a named file and is accepted without a lookup.
        if (!x.isNumber && x.name.find('!') == std::string::npos &&
            names.find(Fold(x.name, source.caseSensitive)) == names.end()) {
          error = SourceError{t.file, x.sourceLine, "unknown topic \"" + x.name + "\""};
          return false;
        }
      }
    }
  }
  return true;
}

}  // namespace vantohelp
