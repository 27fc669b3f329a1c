/*
 * Writes small framebuffers to PNG files and reads them back, comparing size and pixels, then
 * makes both directions fail. The files go below the build directory and are removed at the end of
 * each test.
 */
#include <cstdint>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "toolkit/pixel/png_io.h"

using namespace pixel;

namespace {

std::string TempPath(const char* name) { return std::string(VANTO_BINARY_DIR) + "/tests/" + name; }

TEST(Png, RoundTripKeepsEveryPixelAndRegionsCut) {
  Framebuffer fb(7, 5, kWhite);
  // The three channels follow different formulas, so swapped axes or channels would show. The
  // largest values are 222, 204 and 24, so each fits a byte.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      fb.SetPixel(x, y, Rgb(static_cast<std::uint8_t>(x * 37), static_cast<std::uint8_t>(y * 51),
                            static_cast<std::uint8_t>(x * y)));
  const std::string path = TempPath("png_round_trip.png");
  ASSERT_TRUE(WritePng(fb, path.c_str()));
  Framebuffer back;
  ASSERT_TRUE(ReadPng(path.c_str(), back));
  ASSERT_EQ(back.width(), 7);
  ASSERT_EQ(back.height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(back.Pixel(x, y), fb.Pixel(x, y)) << x << "," << y;

  const RECT region{2, 1, 9, 4};  // reaches past the right edge: cut to the buffer
  ASSERT_TRUE(WritePng(fb, path.c_str(), &region));
  ASSERT_TRUE(ReadPng(path.c_str(), back));
  // Columns 2 to 6 and rows 1 to 3 survive the cut, hence 5 by 3.
  ASSERT_EQ(back.width(), 5);
  ASSERT_EQ(back.height(), 3);
  EXPECT_EQ(back.Pixel(0, 0), fb.Pixel(2, 1));
  EXPECT_EQ(back.Pixel(4, 2), fb.Pixel(6, 3));
  std::remove(path.c_str());
}

TEST(Png, FailuresAreReportedAndLeaveTheBufferAlone) {
  Framebuffer fb(3, 3, kNavy);
  const RECT outside{10, 10, 20, 20};
  EXPECT_FALSE(WritePng(fb, TempPath("png_never.png").c_str(), &outside));
  EXPECT_FALSE(WritePng(fb, "/nonexistent-dir/x.png"));
  const std::string notPng = TempPath("png_not_a_png.png");
  if (FILE* f = std::fopen(notPng.c_str(), "wb")) {
    std::fputs("not a png at all", f);
    std::fclose(f);
  }
  EXPECT_FALSE(ReadPng(notPng.c_str(), fb));
  EXPECT_FALSE(ReadPng("/nonexistent-dir/x.png", fb));
  // The failed reads must have left size and pixels as they were.
  EXPECT_EQ(fb.width(), 3);
  EXPECT_EQ(fb.Pixel(1, 1), kNavy);
  std::remove(notPng.c_str());
}

}  // namespace
