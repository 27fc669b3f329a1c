// A file's hash is taken from an earlier run only while the file looks as it did then and was
// last written well before it was hashed: a file written again within the same clock tick
// keeps its size and times, and must still be seen as changed.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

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

}  // namespace
