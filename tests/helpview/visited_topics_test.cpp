/*
 * Checks that visited topics come back newest first and leave the ring as they are recalled. The
 * ring belongs to the program-wide reader state, so the test clears that state first.
 */
#include "helpview/visited_topics.h"

#include <gtest/gtest.h>

#include "helpview/reader_state.h"

namespace {

using namespace helpview;

TEST(VisitedTopics, RingOfTwentyNewestFirst) {
  Reader() = ReaderState{};
  RememberTopic(0);
  EXPECT_EQ(RecallTopic(), 0u);
  for (TopicRef r = 0x10001; r <= 0x10019; ++r) {
    RememberTopic(r);
    RememberTopic(r);  // the same reference twice in a row is stored once
  }
  // From 0x10019 down to 0x10006; the five oldest have been dropped.
  for (TopicRef r = 0x10019; r > 0x10019 - 20; --r) EXPECT_EQ(RecallTopic(), r);
  EXPECT_EQ(RecallTopic(), 0u) << "only the last 20 of 25";
  RememberTopic(0x20001);
  RememberTopic(0x20002);
  RememberTopic(0x20001);
  EXPECT_EQ(RecallTopic(), 0x20001u);
  EXPECT_EQ(RecallTopic(), 0x20002u);
  EXPECT_EQ(RecallTopic(), 0x20001u);
  EXPECT_EQ(RecallTopic(), 0u);
}

}  // namespace
