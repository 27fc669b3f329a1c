// A file's hash is taken from an earlier run only while the file looks as it did then and was
// last written well before it was hashed: a file written again within the same clock tick
// keeps its size and times, and must still be seen as changed.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "talvo/store/file_hashes.h"

using namespace talvo;

namespace {

namespace fs = std::filesystem;

class FileHashesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char scratch[] = "/tmp/file_hashes.XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    dir_ = scratch;
    path_ = (dir_ / "unit.c").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& text) {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << text;
  }
  // The hash a run finds, given what an earlier run found.
  std::string HashWith(const FileFacts& earlier) {
    FileHashes hashes;
    hashes.Remember(path_, earlier);
    return hashes.Of(path_).hash;
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(FileHashesTest, AFileRewrittenWithTheSameSizeRightAfterItWasHashedIsReadAgain) {
  Write("int a;\n");
  const FileFacts first = FileHashes{}.Of(path_);
  ASSERT_TRUE(first.present);
  Write("int b;\n");  // within a tick of the hashing, most likely with the very same times
  const FileFacts now = FileHashes{}.Of(path_);
  ASSERT_EQ(now.size, first.size);
  ASSERT_EQ(now.inode, first.inode);
  ASSERT_NE(now.hash, first.hash);
  EXPECT_EQ(HashWith(first), now.hash);
  // Where the file system's clock is coarser, the rewrite keeps the times the first run saw.
  FileFacts sameTimes = first;
  sameTimes.mtime = now.mtime;
  sameTimes.ctime = now.ctime;
  EXPECT_EQ(HashWith(sameTimes), now.hash);
}

TEST_F(FileHashesTest, AnEarlierHashIsTakenOnlyWhileSizeTimesAndInodeAreTheSameAndWellBeforeTheHashing) {
  Write("int a;\n");
  const FileFacts now = FileHashes{}.Of(path_);
  ASSERT_TRUE(now.present);
  FileFacts earlier = now;
  earlier.hash = "feedfacefeedface";  // what only the earlier run can have told
  earlier.hashedAt = std::max(now.mtime, now.ctime) + kRacyNanoseconds + 1;
  struct Case {
    const char* what;
    std::function<void(FileFacts&)> change;
    bool taken;
  };
  const Case cases[] = {
      {"the same, hashed well after the last write", [](FileFacts&) {}, true},
      {"hashed in the tick of the last write", [&](FileFacts& f) { f.hashedAt = now.ctime; }, false},
      {"hashed just too soon after it", [&](FileFacts& f) { f.hashedAt = std::max(now.mtime, now.ctime) + kRacyNanoseconds; }, false},
      {"another size", [](FileFacts& f) { ++f.size; }, false},
      {"another mtime", [](FileFacts& f) { --f.mtime; }, false},
      {"another ctime", [](FileFacts& f) { --f.ctime; }, false},
      {"another inode", [](FileFacts& f) { ++f.inode; }, false},
      {"hashed without its times", [](FileFacts& f) { f.hashedAt = 0; }, false},
  };
  for (const Case& c : cases) {
    FileFacts f = earlier;
    c.change(f);
    EXPECT_EQ(HashWith(f), c.taken ? earlier.hash : now.hash) << c.what;
  }
  fs::remove(path_);
  FileHashes gone;
  gone.Remember(path_, earlier);
  EXPECT_FALSE(gone.Of(path_).present);
}

// Asked all at once on several threads, each file gets the facts it gets asked alone, and the
// files read are those changed or not known before.
TEST_F(FileHashesTest, FilesAskedAtOnceOnThreadsGetTheFactsEachGetsAlone) {
  std::vector<std::string> paths;
  FileHashes earlier;
  for (int i = 0; i < 300; ++i) {
    paths.push_back((dir_ / ("f" + std::to_string(i) + ".c")).string());
    if (i % 5 == 4) continue;  // looked for in vain
    std::ofstream(paths.back()) << "int f" << i << ";\n" << std::string(i % 7, '\n');
    earlier.Of(paths.back());
  }
  FileHashes later;
  std::set<std::string> read;  // those not remembered, and those changed since
  for (int i = 0; i < 300; ++i) {
    FileFacts facts = earlier.Of(paths[i]);
    if (i % 5 == 4) {
      read.insert(paths[i]);
      continue;
    }
    facts.hashedAt = std::max(facts.mtime, facts.ctime) + kRacyNanoseconds + 1;  // well after the write
    if (i % 3 == 0) {
      facts.hash = "feedfacefeedface";  // what only the earlier run can have told
    } else if (i % 3 == 1) {
      ++facts.size;
      read.insert(paths[i]);
    } else {
      read.insert(paths[i]);
      continue;  // not remembered
    }
    later.Remember(paths[i], facts);
  }
  later.Prefetch(paths, 4);
  const std::vector<std::string> hashed = later.Hashed();
  EXPECT_EQ(std::set<std::string>(hashed.begin(), hashed.end()), read);
  EXPECT_EQ(hashed.size(), read.size());
  for (int i = 0; i < 300; ++i) {
    const FileFacts& facts = later.Of(paths[i]);
    EXPECT_EQ(facts.present, i % 5 != 4) << paths[i];
    EXPECT_EQ(facts.hash, i % 5 == 4 ? "" : i % 3 == 0 ? "feedfacefeedface" : earlier.Of(paths[i]).hash) << paths[i];
    EXPECT_EQ(facts.lines, i % 5 == 4 ? 0u : 1u + i % 7) << paths[i];
  }
  EXPECT_EQ(later.Hashed().size(), read.size());  // nothing read twice
}

}  // namespace
