#pragma once
// Search of a marked text file for a ">>" line, in 512-byte windows.
#include <cstdint>

namespace helpview {

constexpr std::uint32_t kMarkedWindow = 512;
constexpr std::uint32_t kMarkedOverlap = 64;
constexpr std::uint32_t kNoMarkedLine = 0xFFFFFFFF;

// File position of the first '>' of the first ">>" line at or after from whose name matches
// (the empty name matches any), or kNoMarkedLine.
std::uint32_t FindMarkedLine(std::uint16_t slot, std::uint32_t from, const char* name);

}  // namespace helpview
