// The queue that hands parsed units on: everything handed over comes out once, in the order
// each thread handed it over, however small the queue; closing it ends the taking.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "talvo/work/work_queue.h"

using namespace talvo;

namespace {

TEST(WorkQueue, ItemsFromSeveralThreadsComeOutOnceInTheOrderEachHandedThemOver) {
  for (const std::size_t capacity : {1u, 3u, 64u}) {
    constexpr int kThreads = 4, kItems = 500;
    WorkQueue<std::pair<int, int>> queue(capacity);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&queue, t] {
        for (int i = 0; i < kItems; ++i) queue.Push({t, i});
      });
    }
    std::thread closer([&] {
      for (std::thread& t : threads) t.join();
      queue.Close();
    });
    std::vector<int> next(kThreads, 0);
    int taken = 0;
    while (std::optional<std::pair<int, int>> item = queue.Pop()) {
      EXPECT_EQ(item->second, next[static_cast<std::size_t>(item->first)]++) << "capacity " << capacity;
      ++taken;
    }
    closer.join();
    EXPECT_EQ(taken, kThreads * kItems) << "capacity " << capacity;
  }
}

TEST(WorkQueue, AfterCloseWhatIsLeftComesOutAndNothingWaits) {
  WorkQueue<int> queue(2);
  queue.Push(1);
  queue.Push(2);
  queue.Close();
  queue.Push(3);  // full and closed: dropped, not waited on
  EXPECT_EQ(queue.Pop(), std::optional<int>(1));
  EXPECT_EQ(queue.Pop(), std::optional<int>(2));
  EXPECT_EQ(queue.Pop(), std::nullopt);
}

}  // namespace
