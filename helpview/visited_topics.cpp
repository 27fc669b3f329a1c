/*
 * Keeps visited topics in a ring in the reader's state: remembering advances to the next slot and
 * writes it, while recalling reads the newest and steps back, giving 0 when none remain.
 */
#include "helpview/visited_topics.h"

#include "helpview/reader_state.h"

namespace helpview {

void RememberTopic(TopicRef reference) {
  if (reference == 0 || reference == Reader().visited[Reader().visitedLast]) return;
  // Slot 19 is followed by slot 0, overwriting the oldest topic.
  Reader().visitedLast = (Reader().visitedLast + 1) % kVisitedCount;
  Reader().visited[Reader().visitedLast] = reference;
  if (Reader().visitedUsable < kVisitedCount) ++Reader().visitedUsable;
}

TopicRef RecallTopic() {
  if (Reader().visitedUsable == 0) return 0;
  TopicRef r = Reader().visited[Reader().visitedLast];
  Reader().visitedLast = Reader().visitedLast == 0 ? kVisitedCount - 1 : Reader().visitedLast - 1;
  --Reader().visitedUsable;
  return r;
}

}  // namespace helpview
