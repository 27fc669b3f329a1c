/*
 * Decodes the embedded PNG files in table order and copies the pixels of each into an icon image;
 * one that cannot be decoded makes the whole result empty, not shorter.
 */
#include "shell/win_icon.h"

#include <cstddef>

#include "toolkit/pixel/png_io.h"

namespace shell {

std::vector<pixel::IconImage> ProgramIcon() {
  std::vector<pixel::IconImage> sizes;
  for (int i = 0; i < kProgramIconFileCount; ++i) {
    pixel::Framebuffer fb;
    if (!pixel::ReadPng(kProgramIconFiles[i].bytes, kProgramIconFiles[i].size, fb)) return {};
    pixel::IconImage image;
    image.width = fb.width(), image.height = fb.height();
    image.pixels.assign(fb.data(), fb.data() + static_cast<std::size_t>(fb.width()) * fb.height());
    sizes.push_back(std::move(image));
  }
  return sizes;
}

}  // namespace shell
