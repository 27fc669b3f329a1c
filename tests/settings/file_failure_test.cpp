/*
 * Checks what a save leaves behind when the file system refuses it or the writer dies halfway.
 * Each test sets up one obstacle, saves through the shared optionSet and then looks at the message
 * boxes, the folder and the old file's content. Two results recur: a target that cannot be opened
 * and one whose data cannot be completed, each with its own message. The names $VANTO1$.tmp and
 * $VANTO2$.tmp form a pair, the switches going to the first and the source files to the second.
 */
#include <sys/mount.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/control_writer.h"
#include "settings/output_file.h"
#include "tests/settings/settings_fixture.h"

using namespace settings;

namespace {

const std::vector<std::string> kOpenFailed = {"EXCLAIM: File could not be opened"};
const std::vector<std::string> kCloseFailed = {"EXCLAIM: File could not be closed"};

class FileFailureTest : public SettingsTest {
 protected:
  // Lists the names in a folder, hidden ones included, so leftover new files show up. The
  // directory iterator gives no fixed order, hence the sort.
  std::vector<std::string> Entries(const std::string& where = ".") {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(where)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // openName gets a marker that a successful save would replace, so a test can tell from it
  // whether the save was taken as done.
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
    // Going over the limit raises SIGXFSZ, which ends the process by default. It has to be ignored
    // before the limit is lowered, so that the write returns an error instead.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = kept_;
    // Only the soft limit is lowered, because an ordinary process may raise that again up to the
    // hard limit, as the destructor does.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // Undone in reverse order: the signal gets its old handling back only once writes are no
    // longer limited.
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
  // The directory must neither be replaced nor gain a neighbour from the attempt.
  EXPECT_TRUE(std::filesystem::is_directory("dir.dat"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"dir.dat"});
}

TEST_F(FileFailureTest, UnwritableDirectoryCannotBeSavedInto) {
  // Root may write regardless of the mode set below, so the save would succeed.
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  ASSERT_EQ(mkdir("ro", 0755), 0);
  WriteFile("ro/old.dat", "old");
  ASSERT_EQ(chmod("ro", 0555), 0);
  // The old file itself is writable, but a save puts a new file in its place, and that needs write
  // permission on the folder.
  Save("ro/old.dat");
  EXPECT_EQ(TakeBoxes(), kOpenFailed);
  EXPECT_EQ(ReadFile("ro/old.dat"), "old");
  EXPECT_STREQ(optionSet.openName.c_str(), "before.dat");
}

TEST_F(FileFailureTest, FailedWriteKeepsTheOldFile) {
  WriteFile("old.dat", "old settings");
  {
    // The default settings take 35 lines of at least 6 bytes, so no less than 210 bytes, and
    // cannot fit in 64. The scope ends the limit before the results are read.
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
  // This file needs only 6 bytes and stays below the limit. A first file that fails to close does
  // not stop the second, and openName still moves on.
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
    // Each block is flushed at once, so a full file system is noticed here and the loop ends. The
    // old file was written before, while there was room.
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
           std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }
  Save("small/old.dat");
  // All results are gathered before the unmount and checked after it, since the files are out of
  // reach once the mount is gone.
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
  // The second link points nowhere; had the run gone on and followed it, a file of that name would
  // have appeared.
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
  // The first file is complete by the time the second is refused. It holds the written text up to
  // the first source file, a.c, where the second file would begin.
  EXPECT_EQ(ReadFile("$VANTO1$.tmp"), Written().substr(0, Written().find("a.c")));
  EXPECT_STREQ(optionSet.openName.c_str(), "before.dat");
}

// A save killed after writing its new file but before putting it in place.
TEST_F(FileFailureTest, SaveKilledBeforeTheRenameLeavesNothingBehind) {
  // An unnamed file disappears with its last open descriptor, even when its process is killed. The
  // test depends on that, so it first asks whether the file system can make one.
  const int probe = open(".", O_TMPFILE | O_WRONLY, 0600);
  if (probe < 0) GTEST_SKIP() << "this file system has no unnamed files";
  close(probe);
  WriteFile("x.dat", "old settings");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    OutputFile file;
    // The child leaves with _exit on failure, so that it does not run the test program's own exit
    // work. The parent sees a normal exit instead of a signal and reports that.
    if (!file.Open("x.dat", OutputFile::Mode::Replace)) _exit(1);
    std::fputs("new settings", file.Stream());
    // Pushes the text out to the new file, so the kill comes after the writing. SIGKILL cannot be
    // caught, so no destructor gets to clean up.
    std::fflush(file.Stream());
    raise(SIGKILL);
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not write";
  EXPECT_EQ(Entries(), std::vector<std::string>{"x.dat"});
  EXPECT_EQ(ReadFile("x.dat"), "old settings");
}

// New files of our naming whose writer has ended are removed by the next save into their
// folder; the rest (a live writer's, other names, a directory) stays.
TEST_F(FileFailureTest, NextSaveRemovesNewFilesOfEndedWriters) {
  const pid_t ended = fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) _exit(0);
  // Until it has been waited for, an ended child still holds its process number and would look
  // alive.
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const std::string dead = std::to_string(ended), live = std::to_string(getppid());
  // The pattern is a dot, the target's name, the writer's process number, a counter and .new. The
  // target may be any file, so saving y.dat also clears these two.
  const std::vector<std::string> stale = {".x.dat." + dead + ".0.new", ".other one.dat." + dead + ".17.new"};
  // Each name misses the pattern in one way: a live writer, no numbers, a field that is not a
  // number, no leading dot, another ending, an empty target name.
  std::vector<std::string> kept = {".x.dat." + live + ".0.new", ".x.dat.new", ".x.dat.1a." + dead + ".new",
                                   "x.dat." + dead + ".0.new", ".x.dat." + dead + ".0.old", "..1.0.new"};
  for (const std::string& name : stale) WriteFile(name, "half");
  for (const std::string& name : kept) WriteFile(name, "other");
  const std::string directory = ".d.dat." + dead + ".0.new";
  ASSERT_EQ(mkdir(directory.c_str(), 0755), 0);
  kept.push_back(directory);
  kept.push_back("y.dat");
  std::sort(kept.begin(), kept.end());

  Save("y.dat");

  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(Entries(), kept);
}

TEST_F(FileFailureTest, HardLinksAtTheRunFilesAreReplacedNotWrittenThrough) {
  // Both run files and mine.txt are one file with three names. Writing in place would change them
  // all; putting new files in place takes two names away and leaves a link count of 1.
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
  // Opening a pipe for writing normally waits for a reader, and there is none here, so a plain
  // open would hang the test.
  ASSERT_EQ(mkfifo("$VANTO1$.tmp", 0644), 0);
  Save("$VANTO1$.tmp");
  EXPECT_EQ(TakeBoxes(), kOpenFailed);
}

}  // namespace
