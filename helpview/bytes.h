#pragma once
// Little-endian reads and writes of the help file's numbers.
#include <cstdint>
#include <cstring>

namespace helpview {

inline std::uint16_t Get16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t Get32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Offset of the first byte equal to `value` at an even offset among the `length` bytes at p,
// and followed by `next` unless that is -1; `length` when there is none. Searched with memchr,
// for a long run of other bytes (a section read short and cleared) is common.
inline std::uint32_t FindAtEvenOffset(const std::uint8_t* p, std::uint32_t length, std::uint8_t value, int next) {
  for (std::uint32_t from = 0; from < length;) {
    const void* hit = std::memchr(p + from, value, length - from);
    if (hit == nullptr) break;
    const std::uint32_t at = static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(hit) - p);
    if (at % 2 == 0 && (next < 0 || (at + 1 < length && p[at + 1] == next))) return at;
    from = at + 1;
  }
  return length;
}

// Index of the first of the `count` 16-bit numbers at p that equals value; count when none.
inline std::uint32_t FindWord16(const std::uint8_t* p, std::uint32_t count, std::uint16_t value) {
  return FindAtEvenOffset(p, 2 * count, static_cast<std::uint8_t>(value), value >> 8) / 2;
}

}  // namespace helpview
