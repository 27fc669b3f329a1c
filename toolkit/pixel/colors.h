// The colours of the Windows 3.x look, as 0xAARRGGBB.
#pragma once

#include <cstdint>

namespace pixel {

using Argb = std::uint32_t;

constexpr Argb kBlack = 0xFF000000;
constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kLightGrey = 0xFFC0C0C0;   // button face, 3-D dialog background
constexpr Argb kDarkGrey = 0xFF808080;    // button shadow, main window background
constexpr Argb kNavy = 0xFF000080;        // active caption, selection
constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kYellow = 0xFFFFFF00;
constexpr Argb kBlue = 0xFF0000FF;

// Opaque colour from a Windows COLORREF-style red, green, blue triple.
constexpr Argb Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return 0xFF000000u | (static_cast<Argb>(r) << 16) | (static_cast<Argb>(g) << 8) | b;
}

}  // namespace pixel
