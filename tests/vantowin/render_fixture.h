// The front end of either build run headless: the desktop build on the pixel surface, the
// terminal build on the text surface, with pictures of the screen written as PNG files.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "toolkit/pixel/framebuffer.h"
#include "toolkit/pixel/pixel_surface.h"
#include "toolkit/testing/headless.h"

// The menu command that opens each dialog template.
struct DialogCommand {
  const char* name;
  WPARAM command;
};
extern const DialogCommand kDialogCommands[30];

// The folder the pictures of a build go to (created).
std::string RenderFolder(const char* build);
// The layer of the window on top, as painted now.
const pixel::Framebuffer& TopLayer(pixel::PixelSurface& surface);
// The text screen drawn in character cells with a fixed-pitch font.
pixel::Framebuffer CellPicture(text::TextSurface& cells);
// The number of pixels of colour c inside r.
int CountColour(const pixel::Framebuffer& fb, const RECT& r, pixel::Argb c);
// A control's rectangle in its top-level window's layer.
RECT RectInLayer(HWND control);
