// Small glyphs of the Windows 3.x look: arrow triangles, the caret, the menu check mark.
#pragma once

#include "toolkit/pixel/framebuffer.h"

namespace pixel {

enum class ArrowDirection { Up, Down, Left, Right };

// A solid arrow triangle centred in r, its base `size` pixels wide (odd sizes are symmetric).
void DrawArrowTriangle(Framebuffer& fb, const RECT& r, ArrowDirection d, int size, Argb c = kBlack);

// Inverts the colour of every pixel in r; doing it twice restores the pixels.
void InvertRect(Framebuffer& fb, const RECT& r);

// The text caret: an inverted bar `width` pixels wide at x from top to top+height-1.
void DrawCaret(Framebuffer& fb, int x, int top, int height, int width = 1);

// The menu check mark, a tick two or three pixels thick fitted into the square of side `size`
// at x,y.
void DrawMenuCheckMark(Framebuffer& fb, int x, int y, int size, Argb c = kBlack);

}  // namespace pixel
