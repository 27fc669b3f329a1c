#pragma once
// Lines, display attributes and cross-references of an expanded topic.
//
// An expanded topic is the buffer ExpandTopic filled (topic header, text, 0 byte) together with
// its size; every walk stays inside that size, and the line cache in the header is updated.
#include <cstdint>

namespace helpview {

constexpr std::uint16_t kRestOfLine = 0xFFFF;
constexpr std::uint16_t kEndOfAttrs = 0xFFFF;

// A cross-reference position. On input to the searches, line and firstColumn give where to
// search from; on output, the cross-reference found and its target inside the topic buffer
// (a zero-terminated name, or a 0 byte followed by a 16-bit context number).
struct HotspotPos {
  std::uint16_t line;
  std::uint16_t firstColumn;
  std::uint16_t lastColumn;
  const std::uint8_t* target;
};

std::uint32_t CountLines(std::uint8_t* topic, std::uint32_t size);
// Copies line's text (capacity counts the terminating 0); returns its length + 1, 0 for no line.
std::uint32_t GetLine(std::uint32_t line, std::uint32_t capacity, char* out, std::uint8_t* topic, std::uint32_t size);
// Writes (attribute, count) entries and the closing items; returns the bytes written, not
// counting the final 0xFFFF word.
std::uint32_t GetLineAttrs(std::uint32_t line, std::uint32_t capacity, std::uint16_t* out, std::uint8_t* topic,
                           std::uint32_t size);
bool NextHotspot(int direction, std::uint8_t* topic, std::uint32_t size, HotspotPos& pos);
const std::uint8_t* HotspotAt(std::uint8_t* topic, std::uint32_t size, HotspotPos& pos);
// The cross-references of one line in stored order: up to capacity are written, all are counted.
std::uint32_t GetLineHotspots(std::uint32_t line, HotspotPos* out, std::uint32_t capacity, std::uint8_t* topic,
                              std::uint32_t size);

// Whether a cross-reference target is a local context number, and that number.
inline bool TargetIsNumber(const std::uint8_t* target) { return target[0] == 0; }
inline std::uint16_t TargetNumber(const std::uint8_t* target) {
  return static_cast<std::uint16_t>(target[1] | (target[2] << 8));
}

}  // namespace helpview
