/*
 * Compiles one source text in several forms, reads the result back with the help reader and
 * compares it with what the parser recorded. Source supplies the text and Parsed turns it into the
 * structure that is both compiled and used as the expected result. A parsing mistake would
 * therefore cancel itself out in the round trip, which is why a separate test holds parsed lines
 * against literal text. The remaining tests look at file sizes, a few header fields and the error
 * messages.
 */
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpview/bytes.h"
#include "helpview/help_reader.h"
#include "tests/helpview/fixture_builder.h"
#include "tools/vantohelp/help_compiler.h"
#include "tools/vantohelp/source_parser.h"

namespace {

using namespace helpview;
using vantohelp::CompileOptions;
using vantohelp::HelpSource;
using vantohelp::SourceError;

// Topic names are numbered through the whole file: main_index, idx and 2050 are 1 to 3, keys is 4,
// numbers 5 and big 6. The number links in the text depend on this order, so a new name in front
// shifts them.
std::string Source() {
  std::string s =
      ".comment every feature once\n"
      ".database ROUNDTRIP\n"
      ".topic main_index idx 2050\n"
      "Title line with {1:one} {2:two} {3:three} {4:four} {5:five} {6:six} {7:seven}\n"
      "\n"
      "See [[the keys|keys]], [[#4]] and [[other.hlp!far]] here.\n"
      "{4:Red [[inside|keys]] red} then normal      spaced  out\n"
      "----------------------------------------\n"
      ".control a hidden control line\n"
      "Escapes: \\{1:not a span\\} \\[[not a link]] \\\\ and \\. braces { } alone\n"
      "Bytes \x11\x18\x1a in text\n"
      "\\.starts with a dot\n"
      "\tTabbed\n"
      "\n"
      "\n"
      ".topic keys\n"
      "Keys: [[back|main_index]] [[IDX]]\n"
      ".topic numbers\n"
      "[[1|#1]][[2|#2]]\n"
      ".topic big\n";
  // Enough distinct repeated words for keyword numbers above 255.
  for (int line = 0; line < 40; ++line) {
    std::string text;
    for (int w = 0; w < 12; ++w) text += "word" + std::to_string((line * 12 + w) % 400) + "xyz ";
    s += text + "\n";
  }
  return s;
}

HelpSource Parsed() {
  HelpSource source;
  SourceError error;
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that has a result.
  EXPECT_TRUE(vantohelp::ParseSource("round.src", Source(), source, error)) << error.Text();
  return source;
}

class RoundTrip : public ::testing::TestWithParam<CompileOptions> {
 protected:
  void TearDown() override {
    // Runs also when an ASSERT ended the test early, so the database may not have been opened;
    // first_ is then still 0.
    if (IsTopicRef(first_)) CloseHelpDatabase(first_);
  }
  fixture::TempDir dir_;
  // The reference to the first topic also stands for the open database in lookups and when
  // closing.
  TopicRef first_ = 0;
};

// Expected display attribute of each character, from the stored runs.
std::vector<std::uint8_t> Shown(std::uint32_t line, std::vector<std::uint8_t>& t, std::size_t length) {
  std::uint16_t attrs[600];
  // The call returns a number of bytes, and each run is two 16-bit values, attribute and length.
  std::uint32_t n = GetLineAttrs(line, sizeof attrs, attrs, t.data(), static_cast<std::uint32_t>(t.size())) / 4;
  std::vector<std::uint8_t> shown;
  // Runs of 0:6 and 3:4 become six zeros and four threes. The run marked as the rest of the line
  // has no length of its own and ends the loop.
  for (std::uint32_t i = 0; i < n && attrs[2 * i + 1] != kRestOfLine; ++i)
    shown.insert(shown.end(), attrs[2 * i + 1], static_cast<std::uint8_t>(attrs[2 * i]));
  // Characters after the last counted run get attribute 0.
  shown.resize(length, 0);
  return shown;
}

TEST_P(RoundTrip, LinesAttributesAndCrossReferences) {
  const CompileOptions options = GetParam();
  HelpSource source = Parsed();
  std::vector<std::uint8_t> bytes;
  SourceError error;
  ASSERT_TRUE(vantohelp::CompileHelp(source, options, bytes, error)) << error.Text();
  first_ = OpenHelpDatabase(dir_.Write("round.hlp", bytes).c_str());
  ASSERT_TRUE(IsTopicRef(first_));
  for (const vantohelp::HelpTopic& topic : source.topics) {
    SCOPED_TRACE(topic.names[0]);
    // The marked form stores one name for each topic, so further names cannot be looked up there.
    std::size_t names = options.marked ? 1 : topic.names.size();
    for (std::size_t n = 0; n < names; ++n)
      EXPECT_NE(LookupTopic(topic.names[n].c_str(), first_), 0u) << topic.names[n];
    TopicRef r = LookupTopic(topic.names[0].c_str(), first_);
    // Each step gives the size for the next buffer: the stored size is needed to read the topic,
    // and reading returns the size it expands to.
    std::uint32_t storedSize = CompressedSize(r);
    ASSERT_NE(storedSize, 0u);
    std::vector<std::uint8_t> stored(storedSize);
    std::uint32_t size = ReadTopic(r, stored.data(), storedSize);
    ASSERT_NE(size, 0u);
    std::vector<std::uint8_t> t(size);
    ASSERT_EQ(ExpandTopic(stored.data(), storedSize, t.data(), size, r), ExpandResult::Expanded);
    std::uint32_t line = 0;
    for (const vantohelp::HelpLine& l : topic.lines) {
      // Control lines are not shown and the reader does not number them, so they must not advance
      // the count either. Numbers start at 1.
      if (l.control) continue;
      ++line;
      SCOPED_TRACE(l.text);
      // Room for the longest line, 254 characters, and its closing zero.
      char text[256];
      ASSERT_NE(GetLine(line, sizeof text, text, t.data(), size), 0u);
      // An empty line comes back as a single blank.
      EXPECT_EQ(std::string(text), l.text.empty() ? " " : l.text);
      // For the marked form only the text is compared, not attributes or links.
      if (options.marked) continue;
      EXPECT_EQ(Shown(line, t, l.text.size()), l.attrs);
      HotspotPos refs[8];
      // ASSERT, because the loop below reads as many entries of refs as the source line has links.
      // No line of the source has more than three.
      ASSERT_EQ(GetLineHotspots(line, refs, 8, t.data(), size), l.refs.size());
      for (std::size_t i = 0; i < l.refs.size(); ++i) {
        EXPECT_EQ(refs[i].firstColumn, l.refs[i].firstColumn);
        EXPECT_EQ(refs[i].lastColumn, l.refs[i].lastColumn);
        // A target is either a number or a zero-terminated name, and has to be tested before it is
        // read as one of them.
        if (l.refs[i].isNumber) {
          ASSERT_TRUE(TargetIsNumber(refs[i].target));
          EXPECT_EQ(TargetNumber(refs[i].target), l.refs[i].number);
        } else {
          EXPECT_EQ(std::string(reinterpret_cast<const char*>(refs[i].target)), l.refs[i].name);
        }
      }
    }
    EXPECT_EQ(CountLines(t.data(), size), line);
  }
  if (!options.marked) {
    // Local number 4 is the fourth topic name: "keys".
    const char local[3] = {0, 4, 0};
    // The leading zero byte makes this an empty C string; the number follows it, low byte first.
    EXPECT_EQ(LookupTopic(local, first_), LookupTopic("keys", first_));
    // "big" is the last topic, and the topic after it is the first again.
    EXPECT_EQ(NextTopic(LookupTopic("big", first_)), first_);
  }
}

// The three flags are huffman, keywords and marked. The returned name becomes part of the test
// name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Forms, RoundTrip,
                         ::testing::Values(CompileOptions{true, true, false}, CompileOptions{false, true, false},
                                           CompileOptions{true, false, false}, CompileOptions{false, false, true}),
                         [](const ::testing::TestParamInfo<CompileOptions>& info) {
                           const CompileOptions& o = info.param;
                           if (o.marked) return std::string("MarkedText");
                           return std::string(o.huffman ? "Huffman" : "NoHuffman") + (o.keywords ? "Keywords" : "NoKeywords");
                         });

TEST(Compiler, ParsedLinesAreWhatWasWritten) {
  HelpSource source = Parsed();
  ASSERT_EQ(source.topics.size(), 4u);
  const auto& lines = source.topics[0].lines;
  // The control line and the empty second line count here; the two empty lines before ".topic
  // keys" do not.
  ASSERT_EQ(lines.size(), 10u) << "trailing empty lines are dropped";
  EXPECT_EQ(lines[0].attrs[lines[0].text.find("two")], 2);
  EXPECT_EQ(lines[2].text, "See the keys, #4 and other.hlp!far here.");
  EXPECT_EQ(lines[3].attrs[0], 4);
  EXPECT_EQ(lines[3].attrs[lines[3].text.find("inside")], 4) << "a link in a span keeps the span's attribute";
  EXPECT_TRUE(lines[5].control);
  EXPECT_EQ(lines[6].text, "Escapes: {1:not a span} [[not a link]] \\ and . braces { } alone");
  EXPECT_EQ(lines[8].text, ".starts with a dot");
  // The tab at the start is widened to eight blanks.
  EXPECT_EQ(lines[9].text, "        Tabbed");
}

TEST(Compiler, KeywordsAndHuffmanShrinkTheFile) {
  HelpSource source = Parsed();
  std::vector<std::uint8_t> full, noTree, plain;
  SourceError error;
  ASSERT_TRUE(vantohelp::CompileHelp(source, CompileOptions{true, true, false}, full, error));
  ASSERT_TRUE(vantohelp::CompileHelp(source, CompileOptions{false, true, false}, noTree, error));
  ASSERT_TRUE(vantohelp::CompileHelp(source, CompileOptions{false, false, false}, plain, error));
  // The comparison relies on the repeated words of the "big" topic: a short source might not win
  // back the space its tables take.
  EXPECT_LT(full.size(), noTree.size());
  EXPECT_LT(noTree.size(), plain.size());
  EXPECT_EQ(Get16(full.data()), 0x4E4C);
  EXPECT_LE(Get16(full.data() + 2), 2);
  EXPECT_EQ(Get16(full.data() + 14), 0) << "no predefined contexts";
  // The 32-bit values from byte 34 on include one for the keyword table at 34 + 12 and one for the
  // tree at 34 + 16. Zero means the section is absent.
  EXPECT_EQ(Get32(noTree.data() + 34 + 16), 0u) << "no Huffman tree section";
  EXPECT_EQ(Get32(plain.data() + 34 + 12), 0u) << "no keyword table";
}

TEST(Compiler, SourceErrorsNameFileAndLine) {
  // Each case is wrong in one place, and line is where the message must point. The 255 characters
  // are one over the limit, and "A" after "a" shows that names are compared without regard to
  // case.
  struct Case {
    std::string text;
    int line;
    const char* message;
  } cases[] = {
      {"text first\n", 1, "text before the first .topic"},
      {".topic a\n.bogus\n", 2, "unknown directive \".bogus\""},
      {".topic a\n\n{8:x}\n", 3, "display attribute 8 is not 0 to 7"},
      {".topic a\n{1:open\n", 2, "attribute span without '}'"},
      {".topic a\n[[x|a\n", 2, "cross-reference without \"]]\""},
      {".topic a\n[[x|nowhere]]\n", 2, "unknown topic \"nowhere\""},
      {".topic a\n[[x|#2]]\n", 2, "context number 2 is beyond the 1 topic names"},
      {".topic a\n>quoted\n", 2, "a text line must not start with '>' (write a blank in front)"},
      {".topic a\n.topic A\n", 2, "topic name \"A\" also names the topic at line 1 of s.src"},
      {".topic a\n" + std::string(255, 'x') + "\n", 2, "line longer than 254 characters"},
      {".topic\n", 1, ".topic without a name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HelpSource source;
    SourceError error;
    std::vector<std::uint8_t> out;
    // Some mistakes may show only when compiling. The compiler runs only if parsing succeeded, so
    // error holds the message of whichever step failed.
    bool ok = vantohelp::ParseSource("s.src", c.text, source, error) &&
              vantohelp::CompileHelp(source, CompileOptions{}, out, error);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error.Text(), "s.src:" + std::to_string(c.line) + ": " + c.message);
  }
}

}  // namespace
