/*
 * Checks when the owning types close, by asking the system whether a descriptor number is still
 * open, and how Close reports a write that fails.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "base/unique_fd.h"

using namespace base;

namespace {

// F_GETFD fails on a number that is not open and changes nothing on one that is.
bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

TEST(UniqueFdTest, ClosesWhatItOwnsOnce) {
  int fd = -1;
  {
    UniqueFd owner(open("/dev/null", O_RDONLY | O_CLOEXEC));
    fd = owner.Get();
    ASSERT_TRUE(owner);
    UniqueFd moved(std::move(owner));
    EXPECT_FALSE(owner);
    EXPECT_EQ(moved.Get(), fd);
    EXPECT_TRUE(IsOpen(fd));
  }
  EXPECT_FALSE(IsOpen(fd));

  UniqueFd kept(open("/dev/null", O_RDONLY | O_CLOEXEC));
  const int released = kept.Release();
  // Release gave up ownership, so Reset finds nothing to close and the test closes it itself.
  kept.Reset();
  EXPECT_TRUE(IsOpen(released));
  close(released);
}

TEST(UniqueFileTest, CloseReportsTheResultAndNothingHeldIsNoFailure) {
  UniqueFile file(std::fopen("/dev/null", "w"));
  ASSERT_TRUE(file);
  const int fd = fileno(file.Get());
  EXPECT_TRUE(file.Close());
  EXPECT_FALSE(file);
  EXPECT_FALSE(IsOpen(fd));
  EXPECT_TRUE(file.Close());

  UniqueFile full(std::fopen("/dev/full", "w"));
  if (!full) GTEST_SKIP() << "no /dev/full";
  std::fputs("x", full.Get());
  EXPECT_FALSE(full.Close());  // the buffered byte cannot be written
}

}  // namespace
