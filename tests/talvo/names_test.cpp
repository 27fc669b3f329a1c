// The table of texts the model builders share: texts numbered from many threads at once get
// one number each, every number reads back its own text, and numbers stay below Size().
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "talvo/model/names.h"

using namespace talvo;

namespace {

TEST(Names, TextsNumberedFromManyThreadsAtOnceGetOneNumberEachAndReadBack) {
  Names names;
  constexpr int kThreads = 8, kTexts = 20000;
  // Every thread numbers the same texts (an empty one, short ones, one longer than a storage
  // block) in an order of its own.
  auto text = [](int i) {
    if (i == 0) return std::string();
    if (i == 1) return std::string(40000, 'x');
    return "c:@F@name_" + std::to_string(i);
  };
  std::vector<std::vector<Names::Id>> ids(kThreads, std::vector<Names::Id>(kTexts));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int k = 0; k < kTexts; ++k) {
        const int i = (k * 7919 + t * 104729) % kTexts;
        ids[t][i] = names.Intern(text(i));
      }
    });
  }
  for (std::thread& t : threads) t.join();
  std::vector<bool> used(names.Size(), false);
  for (int i = 0; i < kTexts; ++i) {
    for (int t = 1; t < kThreads; ++t) ASSERT_EQ(ids[t][i], ids[0][i]) << text(i);
    ASSERT_LT(ids[0][i], names.Size());
    EXPECT_EQ(names.Text(ids[0][i]), text(i));
    EXPECT_FALSE(used[ids[0][i]]) << "two texts share a number: " << text(i);
    used[ids[0][i]] = true;
  }
  EXPECT_EQ(names.Intern("c:@F@name_5"), ids[0][5]);
  // The numbers are dense enough to size tables by.
  EXPECT_LT(names.Size(), 2u * kTexts);
}

TEST(Names, TextsNumberedAgainAfterTheLookupsAreForgottenKeepTheirNumbers) {
  Names names;
  std::vector<Names::Id> ids;
  for (int i = 0; i < 5000; ++i) ids.push_back(names.Intern("c:@name_" + std::to_string(i)));
  names.ForgetLookups();
  EXPECT_EQ(names.Text(ids[42]), "c:@name_42");
  for (int i = 4999; i >= 0; --i) ASSERT_EQ(names.Intern("c:@name_" + std::to_string(i)), ids[i]) << i;
  const Names::Id added = names.Intern("c:@new");
  EXPECT_EQ(std::count(ids.begin(), ids.end(), added), 0);
  EXPECT_EQ(names.Text(added), "c:@new");
}

}  // namespace
