#include "helpview/visited_topics.h"

namespace helpview {
namespace {

TopicRef ring[kVisitedCount];
int lastWritten = 0;
int usable = 0;

}  // namespace

void RememberTopic(TopicRef reference) {
  if (reference == 0 || reference == ring[lastWritten]) return;
  lastWritten = (lastWritten + 1) % kVisitedCount;
  ring[lastWritten] = reference;
  if (usable < kVisitedCount) ++usable;
}

TopicRef RecallTopic() {
  if (usable == 0) return 0;
  TopicRef r = ring[lastWritten];
  lastWritten = lastWritten == 0 ? kVisitedCount - 1 : lastWritten - 1;
  --usable;
  return r;
}

}  // namespace helpview
