// The message-box icons, drawn from shapes: stop, exclamation and information.
#pragma once

#include "toolkit/pixel/framebuffer.h"

namespace pixel {

enum class MessageIcon { Stop, Exclamation, Information };

constexpr int kIconSize = 32;

// Draws the icon into the kIconSize square whose top-left corner is x,y.
void DrawMessageIcon(Framebuffer& fb, int x, int y, MessageIcon icon);

}  // namespace pixel
