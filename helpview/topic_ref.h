#pragma once
// Topic references, kind codes and the error codes of opening a help database.
#include <cstdint>

namespace helpview {

// High word: database handle; low word: which topic (context number, 0x8000|topic, position/4).
using TopicRef = std::uint32_t;

constexpr std::uint8_t kKindPlain = 0;
constexpr std::uint8_t kKindMarked = 2;
constexpr std::uint8_t kKindCompressed = 3;

constexpr int kErrNotFound = 1;
constexpr int kErrHeader = 2;
constexpr int kErrTableFull = 3;
constexpr int kErrNotAppended = 4;
constexpr int kErrNotHelpFile = 5;
constexpr int kErrVersion = 6;
constexpr int kErrNoMemory = 7;

constexpr std::uint16_t RefDatabase(TopicRef r) { return static_cast<std::uint16_t>(r >> 16); }
constexpr std::uint16_t RefLow(TopicRef r) { return static_cast<std::uint16_t>(r & 0xFFFFu); }
constexpr TopicRef MakeRef(std::uint16_t database, std::uint16_t low) {
  return (static_cast<TopicRef>(database) << 16) | low;
}
// Values of 10 or less are error codes, never references.
constexpr bool IsTopicRef(TopicRef r) { return r > 10; }

}  // namespace helpview
