#pragma once
// The ring of the last 20 visited topics.
#include "helpview/topic_ref.h"

namespace helpview {

constexpr int kVisitedCount = 20;

void RememberTopic(TopicRef reference);
TopicRef RecallTopic();

}  // namespace helpview
