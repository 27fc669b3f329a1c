// Which parse starts when: what the parses running are expected to take stays within the
// allowance, learned per folder, yet every source is parsed, one that costs more than the
// whole allowance alone.
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "talvo/parse/parse_admission.h"

using namespace talvo;

namespace {

constexpr std::size_t kMB = std::size_t{1} << 20;

TEST(ParseAdmission, LearnsAFoldersCostFromItsLargestSourceAndStartsWhatFitsBesideThoseRunning) {
  // a/big.c is taken first; before anything has been seen it runs alone.
  ParseAdmission admission({"a/small.c", "a/big.c", "a/mid.c", "a/tiny.c"}, 100 * kMB, {5, 10, 3, 1});
  EXPECT_EQ(admission.TryNext(), 1u);
  EXPECT_EQ(admission.TryNext(), std::nullopt);
  EXPECT_TRUE(admission.Left());
  admission.Finished(1, 40 * kMB);
  // Each of the folder's others is expected to take 40 MB: two of them fit in 100.
  EXPECT_EQ(admission.Estimate(0), 40 * kMB);
  EXPECT_EQ(admission.TryNext(), 0u);
  EXPECT_EQ(admission.TryNext(), 2u);
  EXPECT_EQ(admission.TryNext(), std::nullopt);
  // One that took less lowers the estimate only a little.
  admission.Finished(0, 10 * kMB);
  EXPECT_EQ(admission.Estimate(3), 35 * kMB);
  EXPECT_EQ(admission.TryNext(), 3u);
  EXPECT_FALSE(admission.Left());
  admission.Finished(2, 1 * kMB);
  admission.Finished(3, 1 * kMB);
  EXPECT_EQ(admission.Next(), std::nullopt);
}

TEST(ParseAdmission, ASourceLargerThanTheAllowanceStillRunsAlone) {
  ParseAdmission admission({"b/1.c", "b/2.c", "b/3.c"}, 10 * kMB, {3, 2, 1});
  EXPECT_EQ(admission.Next(), 0u);
  admission.Finished(0, 50 * kMB);
  EXPECT_EQ(admission.Next(), 1u);  // nothing running: it starts whatever it is expected to take
  EXPECT_EQ(admission.TryNext(), std::nullopt);
  admission.Finished(1, 50 * kMB);
  EXPECT_EQ(admission.Next(), 2u);
  admission.Finished(2, 50 * kMB);
  EXPECT_EQ(admission.Next(), std::nullopt);
}

TEST(ParseAdmission, WhileTheProcessHoldsMoreThanItShouldNoSecondParseStarts) {
  ParseAdmission admission({"g/1.c", "g/2.c", "g/3.c"}, 100 * kMB, {3, 2, 1});
  std::size_t over = 0;
  admission.WatchOver([&] { return over; });
  EXPECT_EQ(admission.TryNext(), 0u);
  admission.Finished(0, 10 * kMB);
  EXPECT_EQ(admission.TryNext(), 1u);
  over = 85 * kMB;  // 10 running, 10 more expected: 105 MB
  EXPECT_EQ(admission.TryNext(), std::nullopt);
  over = 80 * kMB;
  EXPECT_EQ(admission.TryNext(), 2u);
}

TEST(ParseAdmission, AFoldersOthersWaitForItsFirstSourceWhileOtherFoldersGoOn) {
  ParseAdmission admission({"c/1.c", "d/1.c", "d/2.c", "e/1.c"}, 1000 * kMB, {2, 2, 1, 1});
  EXPECT_EQ(admission.TryNext(), 0u);
  admission.Finished(0, 10 * kMB);
  // A folder not seen yet is expected to take twice the average so far.
  EXPECT_EQ(admission.Estimate(1), 20 * kMB);
  EXPECT_EQ(admission.TryNext(), 1u);
  EXPECT_EQ(admission.TryNext(), 3u);  // d/2.c waits for d/1.c
  EXPECT_EQ(admission.TryNext(), std::nullopt);
  admission.Finished(1, 5 * kMB);
  EXPECT_EQ(admission.TryNext(), 2u);
}

TEST(ParseAdmission, ManyWorkersTakeEverySourceOnceWhateverTheyCost) {
  std::vector<std::string> sources;
  std::vector<std::size_t> sizes;
  for (int i = 0; i < 400; ++i) {
    sources.push_back("f" + std::to_string(i % 7) + "/" + std::to_string(i) + ".c");
    sizes.push_back(static_cast<std::size_t>(1 + i % 13));
  }
  ParseAdmission admission(sources, 64 * kMB, sizes);
  std::mutex lock;
  std::multiset<std::size_t> taken;
  std::vector<std::thread> workers;
  for (int w = 0; w < 8; ++w) {
    workers.emplace_back([&] {
      while (const std::optional<std::size_t> i = admission.Next()) {
        {
          std::lock_guard<std::mutex> hold(lock);
          taken.insert(*i);
        }
        // Some sources cost more than the whole allowance.
        admission.Finished(*i, (*i % 50 == 0 ? 100 : 2 + *i % 9) * kMB);
      }
    });
  }
  for (std::thread& t : workers) t.join();
  ASSERT_EQ(taken.size(), sources.size());
  for (std::size_t i = 0; i < sources.size(); ++i) EXPECT_EQ(taken.count(i), 1u) << i;
}

}  // namespace
