#pragma once
// Lines, display attributes and cross-references of an expanded topic.
//
// An expanded topic is the buffer ExpandTopic filled (topic header, text, 0 byte) together with
// its size; every walk stays inside that size, and the line cache in the header is updated.
#include <cstdint>

namespace helpview {

constexpr uint16_t kRestOfLine = 0xFFFF;
constexpr uint16_t kEndOfAttrs = 0xFFFF;

// A cross-reference position. On input to the searches, line and firstColumn give where to
// search from; on output, the cross-reference found and its target inside the topic buffer
// (a zero-terminated name, or a 0 byte followed by a 16-bit context number).
struct HotspotPos {
  uint16_t line;
  uint16_t firstColumn;
  uint16_t lastColumn;
  const uint8_t* target;
};

uint32_t CountLines(uint8_t* topic, uint32_t size);
// Copies line's text (capacity counts the terminating 0); returns its length + 1, 0 for no line.
uint32_t GetLine(uint32_t line, uint32_t capacity, char* out, uint8_t* topic, uint32_t size);
// Writes (attribute, count) entries and the closing items; returns the bytes written, not
// counting the final 0xFFFF word.
uint32_t GetLineAttrs(uint32_t line, uint32_t capacity, uint16_t* out, uint8_t* topic, uint32_t size);
bool NextHotspot(int direction, uint8_t* topic, uint32_t size, HotspotPos& pos);
const uint8_t* HotspotAt(uint8_t* topic, uint32_t size, HotspotPos& pos);
// The cross-references of one line in stored order: up to capacity are written, all are counted.
uint32_t GetLineHotspots(uint32_t line, HotspotPos* out, uint32_t capacity, uint8_t* topic, uint32_t size);

// Whether a cross-reference target is a local context number, and that number.
inline bool TargetIsNumber(const uint8_t* target) { return target[0] == 0; }
inline uint16_t TargetNumber(const uint8_t* target) {
  return static_cast<uint16_t>(target[1] | (target[2] << 8));
}

}  // namespace helpview
