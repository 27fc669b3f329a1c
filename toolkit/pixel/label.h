// Control texts with a hot-key mark: "&" underlines the next character, "&&" is a literal "&".
#pragma once

#include <string>
#include <string_view>

#include "toolkit/pixel/font.h"

namespace pixel {

struct Label {
  std::string text;  // what is shown, marks removed
  int hotStart = -1;  // byte range of the underlined character in `text`; -1 when none
  int hotEnd = -1;
};

// Removes the marks; the first marked character is the hot key.
Label ParseLabel(std::string_view raw, char mark = '&');

enum class Align { Left, Center, Right };

// Width of a marked text as shown.
int MeasureLabel(PixelFont& font, std::string_view raw, char mark = '&');

// Draws a marked text in r, aligned horizontally and centred vertically, clipped to r, with the
// hot key underlined one pixel below the baseline across the character's advance.
// Returns the x where the text starts.
int DrawLabel(Framebuffer& fb, PixelFont& font, const RECT& r, std::string_view raw, Argb color, Align align,
              char mark = '&');

}  // namespace pixel
