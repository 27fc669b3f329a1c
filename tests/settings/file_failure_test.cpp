#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/control_writer.h"
#include "tests/settings/settings_fixture.h"

namespace {

const std::vector<std::string> kOpenFailed = {"EXCLAIM: File could not be opened"};
const std::vector<std::string> kCloseFailed = {"EXCLAIM: File could not be closed"};

class FileFailureTest : public SettingsTest {
 protected:
  std::vector<std::string> Entries(const std::string& where = ".") {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(where)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  void Save(const char* name) {
    optionSet.openName = "before.dat";
    optionSet.saveName = name;
    SaveControlFile(0);
  }
};

// Lets writes past `bytes` fail with EFBIG for as long as it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &kept_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = kept_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &kept_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit kept_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(FileFailureTest, PathUnderARegularFileCannotBeOpened) {
  WriteFile("plain", "x");
  Save("plain/new.dat");
  EXPECT_EQ(TakeBoxes(), kOpenFailed);
  EXPECT_STREQ(optionSet.openName.c_str(), "before.dat");
  EXPECT_STREQ(optionSet.saveName.c_str(), "plain/new.dat");
  EXPECT_EQ(ReadFile("plain"), "x");
}

TEST_F(FileFailureTest, DirectoryAsTargetIsLeftAlone) {
  ASSERT_EQ(mkdir("dir.dat", 0755), 0);
  Save("dir.dat");
  EXPECT_EQ(TakeBoxes(), kOpenFailed);
  EXPECT_TRUE(std::filesystem::is_directory("dir.dat"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"dir.dat"});
}

TEST_F(FileFailureTest, UnwritableDirectoryCannotBeSavedInto) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  ASSERT_EQ(mkdir("ro", 0755), 0);
  WriteFile("ro/old.dat", "old");
  ASSERT_EQ(chmod("ro", 0555), 0);
  Save("ro/old.dat");
  EXPECT_EQ(TakeBoxes(), kOpenFailed);
  EXPECT_EQ(ReadFile("ro/old.dat"), "old");
  EXPECT_STREQ(optionSet.openName.c_str(), "before.dat");
}

TEST_F(FileFailureTest, FailedWriteKeepsTheOldFile) {
  WriteFile("old.dat", "old settings");
  {
    FileSizeLimit limit(64);
    Save("old.dat");
  }
  EXPECT_EQ(TakeBoxes(), kCloseFailed);
  EXPECT_EQ(ReadFile("old.dat"), "old settings");
  EXPECT_EQ(Entries(), std::vector<std::string>{"old.dat"});
  EXPECT_STREQ(optionSet.openName.c_str(), "before.dat");
}

TEST_F(FileFailureTest, RunGoesOnAfterTheFirstFileFailsToClose) {
  optionSet.sourceFiles[0] = "a.c";
  {
    FileSizeLimit limit(64);
    Save("$VANTO1$.tmp");
  }
  EXPECT_EQ(TakeBoxes(), kCloseFailed);
  EXPECT_EQ(ReadFile("$VANTO2$.tmp"), "a.c \r\n");
  EXPECT_STREQ(optionSet.openName.c_str(), "$VANTO1$.tmp");
}

TEST_F(FileFailureTest, FullFileSystemKeepsTheOldFile) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting needs root";
  ASSERT_EQ(mkdir("small", 0755), 0);
  if (mount("tmpfs", "small", "tmpfs", 0, "size=16k") != 0) GTEST_SKIP() << "cannot mount tmpfs";
  WriteFile("small/old.dat", "old settings");
  {
    std::FILE* filler = std::fopen("small/filler", "w");
    ASSERT_NE(filler, nullptr);
    const std::string block(1024, 'f');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
           std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }
  Save("small/old.dat");
  const std::vector<std::string> boxes = TakeBoxes();
  const std::string kept = ReadFile("small/old.dat");
  const std::vector<std::string> entries = Entries("small");
  umount2("small", MNT_DETACH);
  EXPECT_EQ(boxes, kCloseFailed);
  EXPECT_EQ(kept, "old settings");
  EXPECT_EQ(entries, (std::vector<std::string>{"filler", "old.dat"}));
  EXPECT_STREQ(optionSet.openName.c_str(), "before.dat");
}

TEST_F(FileFailureTest, LinkAtTheFirstRunFileIsNotFollowed) {
  WriteFile("victim", "precious");
  ASSERT_EQ(symlink("victim", "$VANTO1$.tmp"), 0);
  ASSERT_EQ(symlink("nowhere", "$VANTO2$.tmp"), 0);
  optionSet.sourceFiles[0] = "a.c";
  Save("$VANTO1$.tmp");
  EXPECT_EQ(TakeBoxes(), kOpenFailed);
  EXPECT_EQ(ReadFile("victim"), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink("$VANTO1$.tmp"));
  EXPECT_FALSE(Exists("nowhere"));
  EXPECT_STREQ(optionSet.openName.c_str(), "before.dat");
}

TEST_F(FileFailureTest, DanglingLinkAtASecondRunFileIsNotFollowed) {
  ASSERT_EQ(symlink("created", "$VANTO2$.tmp"), 0);
  optionSet.sourceFiles[0] = "a.c";
  Save("$VANTO1$.tmp");
  EXPECT_EQ(TakeBoxes(), kOpenFailed);
  EXPECT_FALSE(Exists("created"));
  EXPECT_EQ(ReadFile("$VANTO1$.tmp"), Written().substr(0, Written().find("a.c")));
  EXPECT_STREQ(optionSet.openName.c_str(), "before.dat");
}

TEST_F(FileFailureTest, HardLinksAtTheRunFilesAreReplacedNotWrittenThrough) {
  WriteFile("mine.txt", "precious");
  ASSERT_EQ(link("mine.txt", "$VANTO1$.tmp"), 0);
  ASSERT_EQ(link("mine.txt", "$VANTO2$.tmp"), 0);
  optionSet.sourceFiles[0] = "a.c";
  Save("$VANTO1$.tmp");
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(ReadFile("mine.txt"), "precious");
  EXPECT_EQ(ReadFile("$VANTO1$.tmp"), Written().substr(0, Written().find("a.c")));
  EXPECT_EQ(ReadFile("$VANTO2$.tmp"), "a.c \r\n");
  struct stat info;
  ASSERT_EQ(stat("mine.txt", &info), 0);
  EXPECT_EQ(info.st_nlink, 1u);
}

TEST_F(FileFailureTest, FifoAtARunFileIsRefusedWithoutWaiting) {
  ASSERT_EQ(mkfifo("$VANTO1$.tmp", 0644), 0);
  Save("$VANTO1$.tmp");
  EXPECT_EQ(TakeBoxes(), kOpenFailed);
}

}  // namespace
