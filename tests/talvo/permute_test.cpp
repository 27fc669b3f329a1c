// Sorting big model lists in place or on several threads gives what one std::sort gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "talvo/model/permute.h"

using namespace talvo;

namespace {

TEST(Permute, SortingOnThreadsGivesWhatOneSortGives) {
  std::mt19937 random(7);
  for (const std::size_t size : {std::size_t{100}, std::size_t{1} << 14, std::size_t{70001}}) {
    std::vector<std::pair<int, int>> items(size);
    // Few distinct first values, so that many items tie on them and the second decides.
    for (auto& item : items) item = {static_cast<int>(random() % 50), static_cast<int>(random() % 100000)};
    std::vector<std::pair<int, int>> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    for (const unsigned threads : {1u, 2u, 3u, 4u, 15u}) {
      std::vector<std::pair<int, int>> mine = items;
      SortOnThreads(mine, threads);
      EXPECT_EQ(mine, sorted) << size << " items, " << threads << " threads";
    }
    std::vector<std::pair<int, int>> permuted = items;
    const std::vector<std::uint32_t> order = SortInPlace(permuted, std::less<>());
    EXPECT_EQ(permuted, sorted) << size;
    for (std::size_t k = 0; k < order.size(); ++k) ASSERT_EQ(items[order[k]], permuted[k]) << k;
  }
}

}  // namespace
