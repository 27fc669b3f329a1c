// The pool the reports are written on: every task runs once, on no more threads than asked
// for, and a task waiting for tasks it added never waits for ever (it runs them itself).
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "talvo/work/task_pool.h"

using namespace talvo;

namespace {

TEST(TaskPool, TasksThatAddTasksAndWaitForThemAllRunOnceOnTheThreadsGiven) {
  for (const unsigned threads : {0u, 1u, 3u, 8u}) {
    constexpr int kOuter = 12, kInner = 40;
    std::vector<std::atomic<int>> runs(kOuter * kInner);
    std::mutex seenMutex;
    std::set<std::thread::id> seen;
    std::atomic<int> outerDone{0};
    {
      TaskPool pool(threads);
      for (int o = 0; o < kOuter; ++o) {
        pool.Add([&, o] {
          std::atomic<int> innerDone{0};
          for (int i = 0; i < kInner; ++i) {
            pool.Add([&, o, i] {
              ++runs[static_cast<std::size_t>(o * kInner + i)];
              std::lock_guard<std::mutex> lock(seenMutex);
              seen.insert(std::this_thread::get_id());
              ++innerDone;
            });
          }
          pool.RunUntil([&] { return innerDone == kInner; });
          ++outerDone;
        });
      }
      pool.RunUntil([&] { return outerDone == kOuter; });
    }
    for (const auto& n : runs) EXPECT_EQ(n, 1) << threads << " threads";
    EXPECT_LE(seen.size(), threads + 1u) << threads << " threads";
  }
}

// A thread that waits without running tasks gets back as soon as its own wait is over; a
// pool without workers runs them on the waiting thread all the same.
TEST(TaskPool, WaitingWithoutRunningLeavesTheTasksToTheWorkers) {
  for (const unsigned threads : {0u, 2u}) {
    constexpr int kTasks = 200;
    std::atomic<int> done{0}, onWaiter{0};
    const std::thread::id waiter = std::this_thread::get_id();
    TaskPool pool(threads);
    for (int i = 0; i < kTasks; ++i) {
      pool.Add([&] {
        onWaiter += std::this_thread::get_id() == waiter;
        ++done;
      });
    }
    pool.WaitUntil([&] { return done == kTasks; });
    EXPECT_EQ(done, kTasks) << threads << " threads";
    EXPECT_EQ(onWaiter, threads == 0 ? kTasks : 0) << threads << " threads";
  }
}

}  // namespace
