#pragma once
// Finding, reading and expanding topics, and stepping between them.
#include <cstdint>

#include "helpview/topic_ref.h"

namespace helpview {

constexpr std::uint32_t kTopicHeaderSize = 7;
constexpr std::uint32_t kPlainTopicLimit = 65524;

enum class ExpandResult {
  Failed,    // the buffer holds no topic and must not be walked
  Expanded,  // the whole topic
  Damaged,   // the file is at fault: the text up to the fault, with a topic header
};

// An empty name must be a cross-reference target: a 0 byte and a 16-bit context number.
TopicRef LookupTopic(const char* name, TopicRef start);
std::uint32_t CompressedSize(TopicRef reference);
// Reads the topic's stored bytes into buffer (capacity bytes, as CompressedSize gave); returns the
// size ExpandTopic needs. Without a buffer, the stored size + 7 (0 for a plain text file).
std::uint32_t ReadTopic(TopicRef reference, std::uint8_t* buffer, std::uint32_t capacity);
ExpandResult ExpandTopic(const std::uint8_t* stored, std::uint32_t storedSize, std::uint8_t* out, std::uint32_t outSize,
                         TopicRef reference);
TopicRef NextTopic(TopicRef reference);
TopicRef PrevTopic(TopicRef reference);

}  // namespace helpview
