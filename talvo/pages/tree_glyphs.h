// The characters trees and diagrams are drawn with (-G): ASCII, or UTF-8 box drawing.
#pragma once

namespace talvo {

struct TreeGlyphs {
  const char* branch;  // an entry with more entries after it
  const char* last;    // the last entry of its level
  const char* down;    // the line passing a deeper level
  const char* blank;   // no line
};

inline constexpr TreeGlyphs kAsciiGlyphs{"+-- ", "`-- ", "|   ", "    "};
inline constexpr TreeGlyphs kLineGlyphs{"\u251C\u2500\u2500 ", "\u2514\u2500\u2500 ", "\u2502   ", "    "};

// -G 0 (control 114) ASCII, -G 1 (102) line drawing.
inline const TreeGlyphs& GlyphsFor(int treeLineStyle) {
  return treeLineStyle == 102 ? kLineGlyphs : kAsciiGlyphs;
}

}  // namespace talvo
