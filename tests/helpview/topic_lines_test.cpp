/*
 * Checks line, attribute and hotspot lookups on expanded topics built in memory, without a help
 * file. Topic puts a 7-byte header before the line records and a 0 after them, and some tests then
 * damage single bytes to see that the lookups stop in time. Line lookups move a cache in the
 * header, so a call can depend on those before it and the buffers are not const.
 */
#include "helpview/topic_lines.h"

#include <cstdint>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpview/bytes.h"
#include "tests/helpview/fixture_builder.h"

namespace {

using namespace helpview;
using fixture::Bytes;
using fixture::Line;
using fixture::XRef;

// An expanded topic: header, records, the terminating 0.
Bytes Topic(const std::vector<Bytes>& records, std::uint8_t kind = 3, std::uint8_t control = ':') {
  Bytes t = {control, control, kind, 1, 0, 7, 0};
  for (const Bytes& r : records) t.insert(t.end(), r.begin(), r.end());
  t.push_back(0);
  return t;
}

std::uint32_t Size(const Bytes& t) { return static_cast<std::uint32_t>(t.size()); }

std::string Text(std::uint32_t line, Bytes& t, std::uint32_t capacity = 256, std::uint32_t* result = nullptr) {
  std::vector<char> out(capacity + 1, '#');
  std::uint32_t r = GetLine(line, capacity, out.data(), t.data(), Size(t));
  if (result != nullptr) *result = r;
  return r == 0 ? "<none>" : std::string(out.data());
}

TEST(TopicLines, LinesControlLinesAndTheEnd) {
  Bytes t = Topic({Line(":hidden"), Line("one"), Line(""), Line(":also hidden"), Line("three")});
  EXPECT_EQ(CountLines(t.data(), Size(t)), 3u);
  std::uint32_t r;
  EXPECT_EQ(Text(1, t), "one");
  EXPECT_EQ(Text(2, t, 256, &r), " ");
  EXPECT_EQ(r, 2u) << "an empty line";
  EXPECT_EQ(Text(3, t, 256, &r), "three");
  EXPECT_EQ(r, 6u);
  EXPECT_EQ(Get16(t.data() + 3), 3) << "the line cache follows the lookups";
  EXPECT_EQ(CountLines(t.data(), Size(t)), 3u) << "counted from the cache on";
  EXPECT_EQ(Text(1, t), "one") << "a jump back starts from the first line";
  EXPECT_EQ(Text(4, t), "<none>");
  EXPECT_EQ(Text(0, t), "<none>");
  // The result counts the closing 0, so a capacity of 3 leaves room for two characters.
  EXPECT_EQ(Text(3, t, 3, &r), "th");
  EXPECT_EQ(r, 3u);

  Bytes ended = Topic({Line("a"), Bytes{0}, Line("after the end")});
  EXPECT_EQ(CountLines(ended.data(), Size(ended)), 1u) << "a text length of 0 ends the topic";
}

TEST(TopicLines, RecordsRunningPastTheBufferEndTheTopic) {
  Bytes t = Topic({Line("good"), Line("cut")});
  t.resize(t.size() - 3);  // the attribute area length of "cut" is cut off
  EXPECT_EQ(CountLines(t.data(), Size(t)), 1u);
  Bytes longText = Topic({Line("x")});
  longText[7] = 200;  // text length beyond the buffer
  EXPECT_EQ(CountLines(longText.data(), Size(longText)), 0u);
  Bytes longArea = Topic({Line("x")});
  longArea[9] = 0xFF;  // attribute area beyond the buffer
  EXPECT_EQ(CountLines(longArea.data(), Size(longArea)), 0u);
  Bytes zeroArea = Topic({Line("x"), Line("y")});
  zeroArea[9] = 0;  // an attribute area shorter than its own length word
  EXPECT_EQ(CountLines(zeroArea.data(), Size(zeroArea)), 0u);
  Bytes tiny = {':', ':', 3};
  EXPECT_EQ(CountLines(tiny.data(), Size(tiny)), 0u);
}

TEST(TopicLines, TextKinds) {
  std::string s = ">>name\r\nfirst\r\n\r\n>control\r\nlf only\nlast";
  Bytes t = {'>', '>', 2, 1, 0, 7, 0};
  t.insert(t.end(), s.begin(), s.end());
  t.push_back(0);
  // Lines starting with '>' are not counted, and a line ends at CR LF, at LF alone or at the
  // closing 0, which leaves four.
  EXPECT_EQ(CountLines(t.data(), Size(t)), 4u);
  EXPECT_EQ(Text(1, t), "first");
  EXPECT_EQ(Text(2, t), " ");
  EXPECT_EQ(Text(3, t), "lf only");
  EXPECT_EQ(Text(4, t), "last");
  std::uint16_t attrs[4];
  EXPECT_EQ(GetLineAttrs(1, sizeof attrs, attrs, t.data(), Size(t)), 4u);
  EXPECT_EQ(attrs[1], kRestOfLine);
  HotspotPos p{1, 0, 0, nullptr};
  EXPECT_FALSE(NextHotspot(0, t.data(), Size(t), p));
}

TEST(TopicLines, Attributes) {
  Bytes t = Topic({Line("plain"), Line("runs here", {{1, 4}, {0, 1}, {5, 4}}), Line("ended", {{2, 5}}, {}, true)});
  std::uint16_t out[16];
  auto attrs = [&](std::uint32_t line, std::uint32_t capacity) {
    // The fill value shows which words were left alone. Capacities and results are in bytes, four
    // to each pair of attribute and length.
    std::fill(std::begin(out), std::end(out), 0x1234);
    std::uint32_t n = GetLineAttrs(line, capacity, out, t.data(), Size(t));
    return std::make_pair(n, std::vector<std::uint16_t>(out, out + (capacity + 1) / 2));
  };
  using V = std::vector<std::uint16_t>;
  // The closing 0xFFFF word is written when it fits but is not in the result: 6 bytes take the
  // pair and the mark, 4 just the pair.
  EXPECT_EQ(attrs(1, 6), std::make_pair(4u, V{0, 0xFFFF, 0xFFFF}));
  EXPECT_EQ(attrs(1, 4), std::make_pair(4u, V{0, 0xFFFF}));
  // The three runs cover 4 + 1 + 4 columns, all of "runs here"; a pair for the rest of the line is
  // added, so 4 pairs make 16 bytes.
  EXPECT_EQ(attrs(2, 18), std::make_pair(16u, V{1, 4, 0, 1, 5, 4, 0, 0xFFFF, 0xFFFF}));
  EXPECT_EQ(attrs(2, 8), std::make_pair(8u, V{1, 4, 0, 1}));
  EXPECT_EQ(attrs(3, 10), std::make_pair(8u, V{2, 5, 0, 0xFFFF, 0xFFFF}));
  EXPECT_EQ(attrs(9, 6), std::make_pair(4u, V{0, 0xFFFF, 0xFFFF})) << "no such line";
}

// Columns count from 1 and both ends belong to the hotspot: "Beta" takes 5 to 8, "Cat" 14 to 16
// and "bat" 19 to 21.
class Hotspots : public ::testing::Test {
 protected:
  // Line 1: "see Beta and Cat, bat" with three names; line 2: none; line 3: a local number.
  Bytes t = Topic({Line("see Beta and Cat, bat", {{0, 4}, {2, 4}}, {{5, 8, "beta"}, {14, 16, "cat"}, {19, 21, "other!bat"}}),
                   Line(":control", {}, {}), Line("nothing"), Line("go", {}, {{1, 2, "", 5}})});

  bool Search(int direction, std::uint16_t line, std::uint16_t column, HotspotPos& p) {
    p = HotspotPos{line, column, 0, nullptr};
    return NextHotspot(direction, t.data(), Size(t), p);
  }
};

TEST_F(Hotspots, Forward) {
  HotspotPos p;
  ASSERT_TRUE(Search(0, 1, 6, p));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.target)), "beta") << "from inside finds the same one";
  EXPECT_EQ(p.firstColumn, 5);
  EXPECT_EQ(p.lastColumn, 8);
  // The letter is compared with the text on the line, in either case, and not with the target,
  // which here begins with 'o'.
  ASSERT_TRUE(Search('B', 1, 9, p));
  EXPECT_EQ(p.firstColumn, 19) << "passes over 'C' and finds 'b'";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.target)), "other!bat");
  ASSERT_TRUE(Search(0, 1, 22, p));
  EXPECT_EQ(p.line, 3) << "the next line from column 0, control lines not counted";
  EXPECT_TRUE(TargetIsNumber(p.target));
  EXPECT_EQ(TargetNumber(p.target), 5);
  EXPECT_FALSE(Search(0, 3, 3, p));
  EXPECT_FALSE(Search(0, 0, 1, p));
  EXPECT_FALSE(Search('Z', 1, 0, p));
}

TEST_F(Hotspots, Backward) {
  HotspotPos p;
  ASSERT_TRUE(Search(-1, 1, 19, p));
  EXPECT_EQ(p.firstColumn, 14) << "the last one before the column";
  ASSERT_TRUE(Search(-1, 3, 1, p));
  EXPECT_EQ(p.line, 1);
  EXPECT_EQ(p.firstColumn, 19) << "previous lines from column 127";
  ASSERT_TRUE(Search(-'B', 3, 1, p));
  EXPECT_EQ(p.firstColumn, 19);
  ASSERT_TRUE(Search(-'B', 1, 19, p));
  EXPECT_EQ(p.firstColumn, 5);
  EXPECT_FALSE(Search(-1, 1, 5, p));
  EXPECT_FALSE(Search(-1, 9, 1, p)) << "a line that does not exist";
}

TEST_F(Hotspots, At) {
  HotspotPos p{1, 16, 0, nullptr};
  const std::uint8_t* target = HotspotAt(t.data(), Size(t), p);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(target)), "cat");
  // The search runs on from column 10 to "Cat" at 14, which does not cover 10, hence the null. A
  // caller that still needs the old position must keep a copy.
  p = HotspotPos{1, 10, 0, nullptr};
  EXPECT_EQ(HotspotAt(t.data(), Size(t), p), nullptr);
  EXPECT_EQ(p.firstColumn, 14) << "the position is overwritten by the search";
  p = HotspotPos{2, 1, 0, nullptr};
  EXPECT_EQ(HotspotAt(t.data(), Size(t), p), nullptr) << "found on a later line only";

  HotspotPos all[4];
  EXPECT_EQ(GetLineHotspots(1, all, 4, t.data(), Size(t)), 3u);
  EXPECT_EQ(all[2].firstColumn, 19);
}

TEST(TopicLines, MalformedCrossReferencesStayInside) {
  Bytes name = Topic({Line("abc", {}, {{1, 3, "target"}})});
  // The 0 that ends the topic comes right after this byte, so a search that left the area would
  // still find a terminated name.
  name[name.size() - 2] = 'X';  // the name loses its 0 byte inside the area
  HotspotPos p{1, 0, 0, nullptr};
  EXPECT_FALSE(NextHotspot(0, name.data(), Size(name), p));
  Bytes number = Topic({Line("abc", {}, {{1, 3, "", 7}})});
  number[11] = 6;  // the area ends one byte into the number
  p = HotspotPos{1, 0, 0, nullptr};
  EXPECT_FALSE(NextHotspot(0, number.data(), Size(number), p));
  Bytes odd = Topic({Line("abc", {{1, 1}}, {})});
  odd.insert(odd.begin() + 14, 0x01);
  // 5 covers the length word's 2 bytes, the pair 1, 1 and the inserted byte.
  odd[11] = 5;  // a run list with a stray byte and no 0xFF
  p = HotspotPos{1, 0, 0, nullptr};
  EXPECT_FALSE(NextHotspot(0, odd.data(), Size(odd), p));
}

}  // namespace
