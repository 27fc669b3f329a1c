#pragma once
// The viewer's colour table: one PC text attribute per display attribute number.
#include "toolkit/core/types.h"

namespace helpview {

constexpr int kSelectionColour = 8;

struct ViewerColourEntry {
  BYTE colour;
  BYTE monochrome;
};

constexpr ViewerColourEntry kViewerColours[] = {
    {0x70, 0x07}, {0x07, 0x70}, {0x71, 0x70}, {0x09, 0x70}, {0x74, 0x87},
    {0x0C, 0xF0}, {0x05, 0xF0}, {0x0D, 0xF0}, {0x1F, 0x7F},
};

// The attribute a display attribute number is drawn in on this screen (numbers above 8 draw as 0).
inline BYTE ViewerColour(int attribute, bool monochrome) {
  const ViewerColourEntry& e = kViewerColours[attribute >= 0 && attribute <= kSelectionColour ? attribute : 0];
  return monochrome ? e.monochrome : e.colour;
}

}  // namespace helpview
