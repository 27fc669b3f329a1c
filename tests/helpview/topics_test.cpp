/*
 * Checks how topics are found, read, expanded and stepped through in compressed databases and in
 * marked and plain text files, all written to a temporary directory and opened from there. A
 * reference joins a database with a low part: in a compressed database a context number from 1 or
 * 0x8000 plus a topic number from 0, in marked text the file position divided by 4. The fixture
 * closes the collected databases after each test.
 */
#include "helpview/topics.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>

#include "helpview/bytes.h"
#include "tests/helpview/reader_fixture.h"

namespace {

using namespace helpview;
using fixture::Bytes;
using fixture::Line;
using fixture::PlainRecord;

using TopicTest = ReaderTest;

// Context k + 1 names topic map[k], so the two numberings differ by one: "beta" is context 2 and
// topic 1. Tests change the map to leave topic 0 unnamed or to point past the last topic.
fixture::Database Three() {
  fixture::Database db;
  db.contexts = {"Alpha", "beta", "gamma"};
  db.map = {0, 1, 2};
  db.records = {PlainRecord(Line("first")), PlainRecord(Line("second")), PlainRecord(Line("third"))};
  return db;
}

TEST_F(TopicTest, LookupCaseFlag) {
  fixture::Database d = Three();
  TopicRef any = Open(dir_.Write("anycase.hlp", d.Build()));
  EXPECT_EQ(LookupTopic("ALPHA", any), MakeRef(RefDatabase(any), 1));
  EXPECT_EQ(LookupTopic("Gamma", any), MakeRef(RefDatabase(any), 3));
  EXPECT_EQ(LookupTopic("gam", any), 0u);
  // Flag 1 makes the case of letters count; the file written before keeps ignoring it.
  d.flags = 1;
  TopicRef exact = Open(dir_.Write("exact.hlp", d.Build()));
  EXPECT_EQ(LookupTopic("ALPHA", exact), 0u);
  EXPECT_EQ(LookupTopic("Alpha", exact), MakeRef(RefDatabase(exact), 1));
  EXPECT_EQ(LookupTopic("beta", 0), 0u);
  EXPECT_EQ(LookupTopic("beta", kErrVersion), 0u);
}

TEST_F(TopicTest, LookupSkipsStringsBeforeTheStart) {
  fixture::Database d = Three();
  d.map = {1, 2, 0};  // topic 0 is named by context 3
  TopicRef first = Open(dir_.Write("skip.hlp", d.Build()));
  ASSERT_EQ(RefLow(first), 3);
  std::uint16_t h = RefDatabase(first);
  EXPECT_EQ(LookupTopic("gamma", first), MakeRef(h, 3));
  EXPECT_EQ(LookupTopic("alpha", first), 0u) << "strings 1 and 2 are skipped";
  EXPECT_EQ(LookupTopic("alpha", MakeRef(h, 0x8001)), MakeRef(h, 1)) << "a topic number skips none";
}

TEST_F(TopicTest, LookupWithFilePartAndLocalNumbers) {
  TopicRef main = Open(dir_.Write("main.hlp", Three().Build()));
  std::string other = dir_.Write("other.hlp", Three().Build());
  TopicRef found = LookupTopic((other + "!beta").c_str(), main);
  ASSERT_NE(found, 0u);
  EXPECT_NE(RefDatabase(found), RefDatabase(main));
  EXPECT_EQ(RefLow(found), 2);
  EXPECT_EQ(DatabasesInUse(), 2) << "the other file stays open";
  // Without this the teardown would find a database in use; a reference to one of its topics is
  // enough to close it.
  opened_.push_back(found);
  EXPECT_EQ(LookupTopic((dir_.Path() + "/absent.hlp!beta").c_str(), main), 0u);
  EXPECT_EQ(LookupTopic((other + "!").c_str(), main), 0u) << "no local numbers in another file";
  // An empty name followed by a word, low byte first. The 5 becomes the low part as it is, though
  // the database has just three contexts.
  const char local[3] = {0, 5, 0};
  EXPECT_EQ(LookupTopic(local, main), MakeRef(RefDatabase(main), 5));
  EXPECT_EQ(LookupTopic("!beta", main), 0u) << "a leading '!' is part of the name";
}

TEST_F(TopicTest, SizesAndExpansionWithKeywordsAndTree) {
  fixture::Database d;
  d.contexts = {"k"};
  d.map = {0};
  // These take indexes 0 to 257, which gives "word" index 258 = 0x102, too large for one byte:
  // 0x15 and 0x11 carry the high 1 and the byte 02 after them the rest.
  for (int k = 0; k < 258; ++k) d.keywords.insert(d.keywords.end(), {1, 'z'});
  d.keywords.insert(d.keywords.end(), {4, 'w', 'o', 'r', 'd'});
  // Codes: 1 -> 0x02, 01 -> 0x15, 001 -> 0x11, 000 -> 0x0A. The stream 0A 15 02 11 02 02 expands
  // to 0A, keyword 258 and a blank, keyword 258, 02: the bits 000 01 1 001 1 1 are 0x0C 0xE0.
  d.tree = {0x0004, 0x8002, 0x0008, 0x8015, 0x000C, 0x8011, 0x800A};
  // In the tree above, a word below 0x8000 is the byte offset to go to on bit 0, and bit 1 takes
  // the word that follows it. For the code 01, word 0 leads to offset 4, and the word after that
  // one, 0x8015, yields 0x15.
  d.records = {fixture::Record({0x0C, 0xE0}, 11)};
  Bytes file = d.Build();
  TopicRef r = Open(dir_.Write("kw.hlp", file));
  ASSERT_TRUE(IsTopicRef(r));
  EXPECT_EQ(CompressedSize(r), 4u + 4u);
  // Without a buffer the result is the stored size plus the 7 header bytes, 4 + 7. With one it is
  // the expanded size, by coincidence also 11, plus 7 and the closing 0, so 19.
  EXPECT_EQ(ReadTopic(r, nullptr, 0), 4u + 7u);
  std::vector<std::uint8_t> t = Expand(r);
  ASSERT_EQ(t.size(), 11u + 8u);
  EXPECT_EQ(t[0], '>');
  EXPECT_EQ(t[1], '>');
  EXPECT_EQ(t[2], kKindCompressed);
  EXPECT_EQ(Get16(t.data() + 3), 1);
  EXPECT_EQ(Get16(t.data() + 5), 7);
  EXPECT_EQ(std::string(t.begin() + 7, t.end()), std::string("\x0Aword word\x02\0", 12));
}

TEST_F(TopicTest, DamagedAndUnplaceableTopics) {
  fixture::Database d = Three();
  // 0x05 counts itself and promises four characters, but two follow: bytes 7 to 9 of the result
  // are filled and byte 10 gets the 0.
  d.records[1] = fixture::Record({0x05, 'a', 'b'}, 30);  // stream ends early
  d.map = {0, 1, 7};                                      // context 3 names no topic
  TopicRef r = Open(dir_.Write("bad.hlp", d.Build()));
  std::uint16_t h = RefDatabase(r);
  std::vector<std::uint8_t> t = Expand(MakeRef(h, 2), ExpandResult::Damaged);
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t[7], 0x05);
  EXPECT_EQ(t[10], 0) << "the text written so far is terminated";
  // In order: a context mapped past the last topic, no context, topic number 3 where 0 to 2 exist,
  // and a context past the third.
  EXPECT_EQ(CompressedSize(MakeRef(h, 3)), 0u);
  EXPECT_EQ(CompressedSize(MakeRef(h, 0)), 0u);
  EXPECT_EQ(CompressedSize(MakeRef(h, 0x8003)), 0u);
  EXPECT_EQ(CompressedSize(MakeRef(h, 9)), 0u);
}

TEST_F(TopicTest, ExpansionFailsWhenTheKeywordTableCannotBeLoaded) {
  fixture::Database d = Three();
  d.keywords = {3, 'a', 'b', 'c'};
  TopicRef r = Open(dir_.Write("kwfail.hlp", d.Build()));
  std::uint32_t n = CompressedSize(r);
  std::vector<std::uint8_t> stored(n), out(64, 0xAA);
  ASSERT_NE(ReadTopic(r, stored.data(), n), 0u);
  // Just the request for 2048 + 4 bytes is refused. The allocator is set after the topic was read,
  // so the failure falls in ExpandTopic.
  SetBlockAllocator(
      BlockAllocator{[](std::size_t s) { return s == 2048u + 4u ? nullptr : std::malloc(s); }, std::free});
  EXPECT_EQ(ExpandTopic(stored.data(), n, out.data(), 64, r), ExpandResult::Failed);
}

TEST_F(TopicTest, NextAndPrevCompressed) {
  fixture::Database d = Three();
  TopicRef first = Open(dir_.Write("np.hlp", d.Build()));
  std::uint16_t h = RefDatabase(first);
  EXPECT_EQ(NextTopic(MakeRef(h, 1)), MakeRef(h, 2));
  EXPECT_EQ(NextTopic(MakeRef(h, 3)), MakeRef(h, 1)) << "last wraps to a named topic 0";
  EXPECT_EQ(PrevTopic(MakeRef(h, 1)), MakeRef(h, 1)) << "prev on topic 0 is topic 0";
  // The start is topic number 2, and the topic before it comes back by its context number, since
  // it has one.
  EXPECT_EQ(PrevTopic(MakeRef(h, 0x8002)), MakeRef(h, 2));

  // Topic 0 without a context name: next on the last goes on in the appended database.
  fixture::Database a = Three();
  // Contexts 2 and 3 both name topic 2, the last one, and none names topic 0, which is therefore
  // given as 0x8000.
  a.map = {1, 2, 2};
  Bytes chain = a.Build(), tail = Three().Build();
  chain.insert(chain.end(), tail.begin(), tail.end());
  TopicRef c = Open(dir_.Write("npchain.hlp", chain));
  std::uint16_t ch = RefDatabase(c);
  ASSERT_EQ(RefLow(c), 0x8000);
  DatabaseBlock db;
  ASSERT_TRUE(ReadDatabaseBlock(ch, db));
  EXPECT_EQ(NextTopic(MakeRef(ch, 2)), db.nextDatabase);
  EXPECT_EQ(PrevTopic(MakeRef(ch, 1)), MakeRef(ch, 0x8000));
  EXPECT_EQ(NextTopic(MakeRef(ch, 0x8000)), MakeRef(ch, 1));
  EXPECT_EQ(NextTopic(MakeRef(RefDatabase(db.nextDatabase), 3)), MakeRef(RefDatabase(db.nextDatabase), 1));

  fixture::Database lone = Three();
  lone.map = {1, 1, 2};
  TopicRef l = Open(dir_.Write("nplone.hlp", lone.Build()));
  EXPECT_EQ(NextTopic(MakeRef(RefDatabase(l), 3)), 0u) << "no appended database";
}

TEST_F(TopicTest, MarkedTextFile) {
  std::string text = ">>Intro\r\nfirst line\r\n  >>not a topic\r\n>>introduction\r\nsecond\r\n>>tabbed\tx\r\n>>Last\r\n";
  TopicRef r = Open(dir_.Write("marked.txt", text));
  std::uint16_t h = RefDatabase(r);
  TopicRef intro = LookupTopic("intro", r);
  EXPECT_EQ(intro, MakeRef(h, 0));
  TopicRef introduction = LookupTopic("INTRODUCTION", r);
  std::uint32_t pos = static_cast<std::uint32_t>(text.find(">>introduction"));
  // The mark stands at byte 38, so the low part is 38 / 4 = 9. The remainder is lost: 9 tells only
  // that the topic starts somewhere in bytes 36 to 39.
  EXPECT_EQ(introduction, MakeRef(h, static_cast<std::uint16_t>(pos / 4)));
  EXPECT_EQ(LookupTopic("not", r), 0u) << "\">>\" in the middle of a line";
  EXPECT_NE(LookupTopic("tabbed", r), 0u) << "name followed by a tab";
  EXPECT_EQ(LookupTopic("tab", r), 0u) << "name followed by a letter";
  EXPECT_EQ(LookupTopic("", r), 0u);

  std::vector<std::uint8_t> t = Expand(intro);
  EXPECT_EQ(t[2], kKindMarked);
  EXPECT_EQ(std::string(t.begin() + 7, t.end() - 1), ">>Intro\r\nfirst line\r\n  >>not a topic\r\n");
  EXPECT_EQ(ReadTopic(intro, nullptr, 0), pos + 7u);
  EXPECT_EQ(Lines(t), (std::vector<std::string>{"first line", "  >>not a topic"}));

  EXPECT_EQ(NextTopic(intro), introduction);
  TopicRef last = LookupTopic("last", r);
  EXPECT_EQ(PrevTopic(last), LookupTopic("tabbed", r));
  EXPECT_EQ(PrevTopic(intro), intro);
  EXPECT_EQ(NextTopic(last), 0u);
  std::vector<std::uint8_t> lastTopic = Expand(last);
  EXPECT_EQ(Lines(lastTopic), std::vector<std::string>{}) << "the \">>\" line is a control line";
}

TEST_F(TopicTest, MarkedLineAcrossTheWindowEdge) {
  // ">>edge_topic" is twelve bytes long: from 500 it ends at byte 511, from 508 byte 512 falls
  // within the name, and from 511 it falls between the two '>'.
  for (std::uint32_t at : {500u, 508u, 510u, 511u, 512u, 955u}) {
    SCOPED_TRACE(at);
    std::string text = ">>start\r\n";
    text += std::string(at - text.size() - 2, 'x') + "\r\n>>edge_topic\r\nbody\r\n";
    ASSERT_EQ(text.find(">>edge"), at);
    TopicRef r = Open(dir_.Write("edge" + std::to_string(at) + ".txt", text));
    TopicRef e = LookupTopic("edge_topic", r);
    EXPECT_EQ(e, MakeRef(RefDatabase(r), static_cast<std::uint16_t>(at / 4)));
    std::vector<std::uint8_t> t = Expand(e);
    EXPECT_EQ(Lines(t), std::vector<std::string>{"body"});
  }
}

TEST_F(TopicTest, PlainTextFile) {
  std::string text = "Plain help\r\n\r\nline three\n";
  text += std::string(70000, 'p');
  TopicRef r = Open(dir_.Write("plain.txt", text));
  EXPECT_EQ(LookupTopic("plain", r), 0u);
  const char empty[3] = {0, 0, 0};
  TopicRef t = LookupTopic(empty, r);
  // A file without ">>" lines is one topic with low part 1, reached by an empty name and the
  // number 0, not by words of its text.
  EXPECT_EQ(t, MakeRef(RefDatabase(r), 1));
  // The file has 25 + 70000 bytes, of which the topic keeps the first 65524.
  EXPECT_EQ(CompressedSize(t), 65524u + 4u);
  EXPECT_EQ(ReadTopic(t, nullptr, 0), 0u);
  std::vector<std::uint8_t> topic = Expand(t);
  ASSERT_EQ(topic.size(), 65524u + 8u);
  std::vector<std::string> lines = Lines(topic);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Plain help");
  EXPECT_EQ(lines[1], " ");
  EXPECT_EQ(lines[2], "line three");
  EXPECT_EQ(lines[3].size(), 255u) << "cut to the capacity";
  EXPECT_EQ(NextTopic(t), 0u);
}

}  // namespace
