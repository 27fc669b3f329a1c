// PNG files of framebuffers (8-bit RGBA).
#pragma once

#include <cstddef>

#include "toolkit/pixel/framebuffer.h"

namespace pixel {

// Writes the part of fb inside `region` (the whole buffer when null) to path; false on failure.
bool WritePng(const Framebuffer& fb, const char* path, const RECT* region = nullptr);
// Reads a PNG file into fb, replacing its contents; false when the file cannot be read.
bool ReadPng(const char* path, Framebuffer& fb);
// The same from a PNG file's bytes in memory.
bool ReadPng(const unsigned char* bytes, std::size_t size, Framebuffer& fb);

}  // namespace pixel
