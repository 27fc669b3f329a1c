/*
 * Checks how databases are opened, chained, shared and closed, and how their sections are loaded
 * into memory blocks. Most tests build an image, write it to dir_, open it and read the internal
 * entry with ReadDatabaseBlock. Loaded sections act as a cache: they fill blocks on demand and are
 * given up when handles or memory run out, after which the database must still be usable. Some
 * tests swap the block allocator for one that fails or counts.
 */
#include "helpview/help_databases.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>

#include "helpview/bytes.h"
#include "tests/helpview/reader_fixture.h"

namespace {

using namespace helpview;
using fixture::Bytes;

// The image has 113 bytes: the index at 70, names at 82, map at 93 and text at 97, with two
// records of 8 bytes. Several tests below rest on this layout.
fixture::Database TwoTopics() {
  fixture::Database db;
  db.contexts = {"alpha", "beta"};
  db.map = {0, 1};
  db.records = {fixture::PlainRecord(fixture::Line("one")), fixture::PlainRecord(fixture::Line("two"))};
  return db;
}

using DatabaseTest = ReaderTest;

TEST_F(DatabaseTest, ErrorCodes) {
  fixture::Database v3 = TwoTopics();
  v3.version = 3;
  // Version 9 passes with this signature, while version 3 is refused under "LN".
  fixture::Database alt = TwoTopics();
  alt.signature = 0x928B;
  alt.version = 9;
  struct Case {
    const char* what;
    Bytes bytes;
    TopicRef expected;  // 0: a reference
  } cases[] = {
      {"empty file", {}, kErrHeader},
      {"top bit in the first byte", {0x80, 0x41, 'x'}, kErrNotHelpFile},
      {"top bit in the second byte", {0x41, 0x80, 'x'}, kErrNotHelpFile},
      {"LN version 3", v3.Build(), kErrVersion},
      {"other signature, any version", alt.Build(), 0},
      {"two ASCII letters: plain text", {'A', 'b', 'c'}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same path is used for each case, so a database left open would be found again in place
    // of the new contents.
    std::string path = dir_.Write("case.hlp", c.bytes);
    TopicRef r = Open(path);
    if (c.expected == 0)
      EXPECT_TRUE(IsTopicRef(r));
    else
      EXPECT_EQ(r, c.expected);
    if (IsTopicRef(r)) {
      CloseHelpDatabase(r);
      // The reference has just been closed, so it is taken off the fixture's list.
      opened_.clear();
    }
    // Holds after failures too: a refused file may leave neither a database entry nor a block
    // behind.
    EXPECT_EQ(DatabasesInUse(), 0);
    EXPECT_EQ(BlocksInUse(), 0);
  }
  EXPECT_EQ(Open(dir_.Path() + "/missing.hlp"), static_cast<TopicRef>(kErrNotFound));
}

TEST_F(DatabaseTest, KindsAndFirstTopics) {
  TopicRef plain = Open(dir_.Write("plain.txt", std::string("Hello\r\n")));
  TopicRef marked = Open(dir_.Write("marked.txt", std::string(">>a\r\ntext\r\n")));
  fixture::Database named = TwoTopics();
  // Context numbers start at 1, so "beta" is context 2. It leads to topic 0, and the low part of
  // the first reference is 2.
  named.map = {1, 0};  // topic 0 is named by context 2
  TopicRef second = Open(dir_.Write("second.hlp", named.Build()));
  fixture::Database unnamed = TwoTopics();
  // Both names lead to topic 1. Topic 0 has no context number, and its reference has 0x8000 in the
  // low part instead.
  unnamed.map = {1, 1};
  TopicRef none = Open(dir_.Write("none.hlp", unnamed.Build()));
  DatabaseBlock db;
  ASSERT_TRUE(ReadDatabaseBlock(RefDatabase(plain), db));
  EXPECT_EQ(db.kind, kKindPlain);
  EXPECT_EQ(db.header.ControlCharacter(), 0xFF);
  EXPECT_EQ(RefLow(plain), 0);
  ASSERT_TRUE(ReadDatabaseBlock(RefDatabase(marked), db));
  EXPECT_EQ(db.kind, kKindMarked);
  EXPECT_EQ(db.header.ControlCharacter(), '>');
  EXPECT_STREQ(db.baseName, "marked.txt");
  ASSERT_TRUE(ReadDatabaseBlock(RefDatabase(second), db));
  EXPECT_EQ(db.kind, kKindCompressed);
  EXPECT_EQ(db.firstTopic, second);
  EXPECT_EQ(RefLow(second), 2);
  EXPECT_EQ(RefLow(none), 0x8000);
}

TEST_F(DatabaseTest, SameFileTwiceIsOneEntry) {
  fixture::Database d = TwoTopics();
  d.name = "Sample";
  std::string path = dir_.Write("same.hlp", d.Build());
  TopicRef a = Open(path);
  ASSERT_TRUE(IsTopicRef(a));
  EXPECT_EQ(OpenHelpDatabase(path.c_str()), a);
  EXPECT_EQ(OpenHelpDatabase("SAME.HLP"), a) << "base name, without regard to case";
  // No file called "sample" is written; the name matches the one in the header, again without
  // regard to case.
  EXPECT_EQ(OpenHelpDatabase("sample"), a) << "database name in the header";
  EXPECT_EQ(DatabasesInUse(), 1);
}

TEST_F(DatabaseTest, AppendedChainOpensAndClosesTogether) {
  Bytes first = TwoTopics().Build();
  fixture::Database second = TwoTopics();
  second.contexts = {"gamma", "delta"};
  Bytes file = first;
  Bytes tail = second.Build();
  file.insert(file.end(), tail.begin(), tail.end());
  // Bytes behind the last image are no error: the databases before them stay open.
  file.insert(file.end(), {'j', 'u', 'n', 'k'});  // not a database: ends the chain quietly
  TopicRef r = OpenHelpDatabase(dir_.Write("chain.hlp", file).c_str());
  ASSERT_TRUE(IsTopicRef(r));
  EXPECT_EQ(DatabasesInUse(), 2);
  DatabaseBlock db;
  ASSERT_TRUE(ReadDatabaseBlock(RefDatabase(r), db));
  ASSERT_TRUE(IsTopicRef(db.nextDatabase));
  DatabaseBlock next;
  ASSERT_TRUE(ReadDatabaseBlock(RefDatabase(db.nextDatabase), next));
  // The second image begins where the first ends, at byte 113.
  EXPECT_EQ(next.startOffset, first.size());
  EXPECT_STREQ(next.baseName, "");
  // The chained database shares the file slot and has no base name of its own.
  EXPECT_EQ(next.fileSlot, db.fileSlot);
  EXPECT_EQ(next.nextDatabase, 0u);
  // A lookup from the first database goes on along the chain; "delta" is the second context of the
  // second one.
  EXPECT_EQ(LookupTopic("delta", r), MakeRef(RefDatabase(db.nextDatabase), 2));
  // Closing the head must release the whole chain, or the count below would stay at 1.
  CloseHelpDatabase(r);
  EXPECT_EQ(DatabasesInUse(), 0);
}

TEST_F(DatabaseTest, FullTableGivesThree) {
  // One file of 101 appended databases fills the table; the last one ends the chain quietly.
  Bytes one = TwoTopics().Build(), file;
  // The bound is inclusive, which gives one image more than the table can hold.
  for (int i = 0; i <= kDatabaseCount; ++i) file.insert(file.end(), one.begin(), one.end());
  ASSERT_TRUE(IsTopicRef(Open(dir_.Write("many.hlp", file))));
  EXPECT_EQ(DatabasesInUse(), kDatabaseCount);
  std::uint16_t before = 0;
  // The comparison adds 1 for each slot with a path, so the sum is the number of slots in use.
  for (std::uint16_t s = 1; s <= kFileSlotCount; ++s) before += FileSlotPath(s) != nullptr;
  EXPECT_EQ(OpenHelpDatabase(dir_.Write("extra.txt", std::string("text")).c_str()),
            static_cast<TopicRef>(kErrTableFull));
  std::uint16_t after = 0;
  for (std::uint16_t s = 1; s <= kFileSlotCount; ++s) after += FileSlotPath(s) != nullptr;
  EXPECT_EQ(after, before) << "the slot taken for the file is given back";
}

// Refuses just the size of a database block, so requests of other sizes still succeed.
void* FailSmall(std::size_t size) { return size == kDatabaseBlockSize ? nullptr : std::malloc(size); }

TEST_F(DatabaseTest, NoMemoryForTheDatabaseBlockGivesSeven) {
  SetBlockAllocator(BlockAllocator{FailSmall, std::free});
  EXPECT_EQ(OpenHelpDatabase(dir_.Write("m.hlp", TwoTopics().Build()).c_str()), static_cast<TopicRef>(kErrNoMemory));
}

TEST_F(DatabaseTest, LoadSection) {
  fixture::Database d = TwoTopics();
  d.keywords = {3, 'o', 'n', 'e', 1, 'x', 5, 'l', 'o', 'n'};  // the last entry runs past the end
  Bytes bytes = d.Build();
  TopicRef r = Open(dir_.Write("s.hlp", bytes));
  std::uint16_t h = RefDatabase(r);
  // 0 means that the file has no such section; kSectionUnavailable means that it has one that
  // could not be loaded.
  EXPECT_EQ(LoadSection(h, kSectionHuffman), 0) << "absent";
  std::uint16_t k = LoadSection(h, kSectionKeywords);
  ASSERT_NE(k, 0);
  ASSERT_NE(k, kSectionUnavailable);
  EXPECT_EQ(LoadSection(h, kSectionKeywords), k) << "already loaded";
  // The loader puts a table of 1,024 two-byte offsets in front of the 10 bytes from the file.
  EXPECT_EQ(BlockSize(k), 2048u + 10u);
  const std::uint8_t* p = BlockAddress(k);
  // The entries take 4 and 2 bytes, so they start at 2048, 2052 and 2054. The third claims five
  // characters with three left and still gets its offset; the next place stays 0.
  EXPECT_EQ(Get16(p + 0), 2048);
  EXPECT_EQ(Get16(p + 2), 2052);
  EXPECT_EQ(Get16(p + 4), 2054);
  EXPECT_EQ(Get16(p + 6), 0);
  // The byte at 2048 is the length 3, and the text follows it.
  EXPECT_EQ(p[2048 + 1], 'o');
  DropSections();
  DatabaseBlock db;
  ASSERT_TRUE(ReadDatabaseBlock(h, db));
  for (std::uint16_t s : db.sections) EXPECT_EQ(s, 0);
  // The block that remains is the database's own entry, which dropping sections must not touch.
  EXPECT_EQ(BlocksInUse(), 1);

  // A section beyond the end of the file cannot be read.
  Bytes cut(bytes.begin(), bytes.begin() + 80);
  TopicRef c = Open(dir_.Write("cut.hlp", cut));
  EXPECT_EQ(LoadSection(RefDatabase(c), kSectionKeywords), kSectionUnavailable);
  ASSERT_TRUE(ReadDatabaseBlock(RefDatabase(c), db));
  // The failed load leaves no handle behind, so the section does not pass for a loaded one.
  EXPECT_EQ(db.sections[kSectionKeywords], 0);
}

int allocations = 0;
void* CountedAllocate(std::size_t size) {
  ++allocations;
  return std::malloc(size);
}

// A section that starts past the end of the file is refused at once on every query, without a
// block made, cleared and freed for it each time.
TEST_F(DatabaseTest, ASectionPastTheEndOfTheFileTakesNoBlock) {
  fixture::Database d = TwoTopics();
  d.keywords = {3, 'o', 'n', 'e'};
  Bytes bytes = d.Build();
  TopicRef c = Open(dir_.Write("cut.hlp", Bytes(bytes.begin(), bytes.begin() + 80)));
  // Installed after the file is open, so that the blocks needed for opening are not counted.
  SetBlockAllocator(BlockAllocator{CountedAllocate, std::free});
  allocations = 0;
  for (int query = 0; query < 3; ++query) EXPECT_EQ(LoadSection(RefDatabase(c), kSectionKeywords), kSectionUnavailable);
  EXPECT_EQ(allocations, 0);
}

// The search for a 16-bit number (or a byte) only takes matches at even offsets.
TEST(BytesTest, SearchesTakeEvenOffsetsOnly) {
  // Read low byte first, the words are 0x1234, 0x3412, 0x1200 and 0x1234. The result is a word
  // index, or the count when nothing matches.
  const std::uint8_t words[] = {0x34, 0x12, 0x12, 0x34, 0x00, 0x12, 0x34, 0x12};
  EXPECT_EQ(FindWord16(words, 4, 0x1234), 0u);
  EXPECT_EQ(FindWord16(words, 4, 0x3412), 1u) << "the bytes 12 34 at offset 2";
  EXPECT_EQ(FindWord16(words, 4, 0x1200), 2u);
  EXPECT_EQ(FindWord16(words, 4, 0x0012), 4u) << "none: 12 00 stands at an odd offset";
  EXPECT_EQ(FindWord16(words, 3, 0x1234), 0u);
  EXPECT_EQ(FindWord16(words + 2, 2, 0x1234), 2u) << "the next word is outside the count";
  // The 0xFF at offset 1 is passed over for the one at offset 4. With a length of 4 that one lies
  // outside, and the result is the length.
  const std::uint8_t pairs[] = {1, 0xFF, 2, 3, 0xFF};
  EXPECT_EQ(FindAtEvenOffset(pairs, 5, 0xFF, -1), 4u);
  EXPECT_EQ(FindAtEvenOffset(pairs, 4, 0xFF, -1), 4u);
}

TEST_F(DatabaseTest, BlockHandlesAndExhaustion) {
  std::vector<std::uint16_t> handles;
  std::uint16_t first = NewBlock(4);
  // Handles run from 1 to kBlockCount, and 0 means that no block was made.
  EXPECT_EQ(first, kBlockCount) << "taken from the last entry down";
  EXPECT_EQ(NewBlock(0), 0);
  EXPECT_EQ(BlockAddress(0), nullptr);
  EXPECT_EQ(BlockAddress(kBlockCount + 1), nullptr);
  FreeBlock(first);

  TopicRef r = Open(dir_.Write("x.hlp", TwoTopics().Build()));
  std::uint16_t h = RefDatabase(r);
  ASSERT_NE(LoadSection(h, kSectionTopicIndex), kSectionUnavailable);
  // The database entry and the loaded topic index already hold blocks, so the loop fills what is
  // left of the table.
  while (BlocksInUse() < kBlockCount) {
    std::uint16_t b = NewBlock(1);
    ASSERT_NE(b, 0);
    handles.push_back(b);
  }
  // With the table full, NewBlock drops the loaded sections and takes one of the entries set free.
  std::uint16_t extra = NewBlock(8);
  EXPECT_NE(extra, 0) << "dropping the loaded sections freed entries";
  DatabaseBlock db;
  ASSERT_TRUE(ReadDatabaseBlock(h, db));
  for (std::uint16_t s : db.sections) EXPECT_EQ(s, 0);
  handles.push_back(extra);
  while (BlocksInUse() < kBlockCount) handles.push_back(NewBlock(1));
  EXPECT_EQ(NewBlock(8), 0) << "nothing left to drop";
  for (std::uint16_t b : handles) FreeBlock(b);
}

int failures = 0;
// Fails as often as failures says and then allocates normally, so a test can choose which attempt
// succeeds.
void* FailTimes(std::size_t size) {
  if (failures > 0) {
    --failures;
    return nullptr;
  }
  return std::malloc(size);
}

TEST_F(DatabaseTest, FailedAllocationDropsSectionsAndRetries) {
  TopicRef r = Open(dir_.Write("y.hlp", TwoTopics().Build()));
  std::uint16_t h = RefDatabase(r);
  ASSERT_NE(LoadSection(h, kSectionContextStrings), kSectionUnavailable);
  // Installed after the section is loaded, so that the failure strikes the call under test.
  SetBlockAllocator(BlockAllocator{FailTimes, std::free});
  // The first attempt fails, the sections are dropped, and the second attempt succeeds.
  failures = 1;
  std::uint16_t b = NewBlock(16);
  EXPECT_NE(b, 0);
  DatabaseBlock db;
  ASSERT_TRUE(ReadDatabaseBlock(h, db));
  EXPECT_EQ(db.sections[kSectionContextStrings], 0);
  FreeBlock(b);
  failures = 2;
  EXPECT_EQ(NewBlock(16), 0);
  // Set afresh, so that the outcome does not depend on how many failures the last call used up.
  // LoadSection passes the lack of memory on as an unavailable section.
  failures = 2;
  EXPECT_EQ(LoadSection(h, kSectionContextStrings), kSectionUnavailable);
}

}  // namespace
