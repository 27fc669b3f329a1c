/*
 * Saves framebuffers as PNG and loads them back through libpng's simplified API. Both ReadPng
 * overloads only open the header; FinishRead then decodes the pixels and frees the image.
 */
#include "toolkit/pixel/png_io.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace pixel {

namespace {

// 0xAARRGGBB words in memory order as libpng's 8-bit format names them.
constexpr png_uint_32 kFormat = PNG_FORMAT_BGRA;
// BGRA bytes match the words only in this byte order: 0xFF008080 lies in memory as 80 80 00 FF.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "framebuffer words are stored little-endian");

}  // namespace

bool WritePng(const Framebuffer& fb, const char* path, const RECT* region) {
  RECT r = region ? Intersect(*region, RECT{0, 0, fb.width(), fb.height()}) : RECT{0, 0, fb.width(), fb.height()};
  if (IsEmpty(r) || !path) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(RectWidth(r));
  image.height = static_cast<png_uint_32>(RectHeight(r));
  image.format = kFormat;
  // Starts at the region's first pixel; the stride stays that of the whole buffer, so each row
  // skips what lies outside.
  const Argb* first = fb.data() + static_cast<std::size_t>(r.top) * fb.width() + r.left;
  const int ok = png_image_write_to_file(&image, path, 0, first, fb.width() * 4, nullptr);
  png_image_free(&image);
  return ok != 0;
}

namespace {

// Reads the image whose header `image` holds into fb.
bool FinishRead(png_image& image, Framebuffer& fb) {
  image.format = kFormat;
  // Checked before allocating: at the limit the pixels already take 1 GiB.
  if (image.width > 16384 || image.height > 16384) {
    png_image_free(&image);
    return false;
  }
  // Decoded into a buffer of its own, so a failed read leaves fb as it was.
  Framebuffer result(static_cast<int>(image.width), static_cast<int>(image.height), 0);
  if (!png_image_finish_read(&image, nullptr, result.data(), static_cast<png_int_32>(image.width * 4), nullptr)) {
    png_image_free(&image);
    return false;
  }
  png_image_free(&image);
  fb = std::move(result);
  return true;
}

}  // namespace

bool ReadPng(const char* path, Framebuffer& fb) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  return FinishRead(image, fb);
}

bool ReadPng(const unsigned char* bytes, std::size_t size, Framebuffer& fb) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, size)) return false;
  return FinishRead(image, fb);
}

}  // namespace pixel
