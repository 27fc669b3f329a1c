// Button faces of the Windows 3.x look: push buttons, check boxes and radio buttons.
#pragma once

#include "toolkit/pixel/framebuffer.h"

namespace pixel {

// A push button filling r: black border with cut corners (two pixels thick for the default
// button), light-grey face, two-pixel raised bevel, or a one-pixel shadow when pressed.
// Returns the rectangle for the label, moved one pixel down and right when pressed.
RECT DrawPushButton(Framebuffer& fb, const RECT& r, bool pressed, bool isDefault);

// The check-box square filling `box`: white inside a black border, an X corner to corner
// when checked; grey instead of black when disabled.
void DrawCheckBox(Framebuffer& fb, const RECT& box, bool checked, bool disabled = false);

// The radio circle filling `box`: white disc with a black ring, a black dot when checked.
void DrawRadioButton(Framebuffer& fb, const RECT& box, bool checked, bool disabled = false);

}  // namespace pixel
