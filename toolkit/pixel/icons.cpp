/*
 * Paints each message icon as filled shapes laid from back to front, so a larger shape stays
 * visible only as a rim round the next one. DrawMessageIcon turns the corner into floats and picks
 * one painter. Apart from the octagon, the shapes use fixed offsets within the 32-pixel square and
 * do not follow a change of kIconSize.
 */
#include "toolkit/pixel/icons.h"

#include "toolkit/pixel/shapes.h"

namespace pixel {

namespace {

// A red octagon with a white rim and a white X.
void DrawStop(Framebuffer& fb, float x, float y) {
  auto octagon = [&](float inset, Argb c) {
    // k is the length cut from each corner; 0.2929 is about 1 - 1/sqrt(2), which makes all eight
    // sides equal. Inset 1 gives s 30, k 8.79 and sides of about 12.4.
    const float s = kIconSize - 2 * inset, k = s * 0.2929f;
    float ox = x + inset, oy = y + inset;
    PointF p[8] = {{ox + k, oy},     {ox + s - k, oy}, {ox + s, oy + k}, {ox + s, oy + s - k},
                   {ox + s - k, oy + s}, {ox + k, oy + s}, {ox, oy + s - k}, {ox, oy + k}};
    FillPolygon(fb, p, 8, c, true);
  };
  // The insets set the rims: one pixel of black, then two of white round the red.
  octagon(1, kBlack);
  octagon(2, kWhite);
  octagon(4, kRed);
  FillStroke(fb, {x + 10, y + 10}, {x + 22, y + 22}, 3.5f, kWhite, true);
  FillStroke(fb, {x + 22, y + 10}, {x + 10, y + 22}, 3.5f, kWhite, true);
}

// A yellow triangle with a black rim and a black exclamation mark.
void DrawExclamation(Framebuffer& fb, float x, float y) {
  PointF outer[3] = {{x + 16, y + 1}, {x + 31, y + 29}, {x + 1, y + 29}};
  PointF inner[3] = {{x + 16, y + 4.5f}, {x + 28.5f, y + 27.5f}, {x + 3.5f, y + 27.5f}};
  FillPolygon(fb, outer, 3, kBlack, true);
  FillPolygon(fb, inner, 3, kYellow, true);
  // The bar tapers from 3 pixels wide at the top to 1.6 at the bottom.
  PointF bar[4] = {{x + 14.5f, y + 10}, {x + 17.5f, y + 10}, {x + 16.8f, y + 21}, {x + 15.2f, y + 21}};
  FillPolygon(fb, bar, 4, kBlack, true);
  FillDisc(fb, x + 16, y + 24.5f, 1.6f, kBlack, true);
}

// A white disc with a black rim and a blue "i".
void DrawInformation(Framebuffer& fb, float x, float y) {
  FillDisc(fb, x + 16, y + 16, 15, kBlack, true);
  FillDisc(fb, x + 16, y + 16, 13.8f, kWhite, true);
  FillDisc(fb, x + 16, y + 8.5f, 2.3f, kBlue, true);
  // Stem, top serif and foot are whole-pixel rectangles, which keeps their edges sharp. The casts
  // lose nothing, since x and y came from integers.
  fb.FillRect(RECT{static_cast<int>(x) + 14, static_cast<int>(y) + 13, static_cast<int>(x) + 18, static_cast<int>(y) + 24}, kBlue);
  fb.FillRect(RECT{static_cast<int>(x) + 12, static_cast<int>(y) + 13, static_cast<int>(x) + 14, static_cast<int>(y) + 15}, kBlue);
  fb.FillRect(RECT{static_cast<int>(x) + 12, static_cast<int>(y) + 23, static_cast<int>(x) + 20, static_cast<int>(y) + 25}, kBlue);
}

}  // namespace

void DrawMessageIcon(Framebuffer& fb, int x, int y, MessageIcon icon) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  switch (icon) {
    case MessageIcon::Stop: DrawStop(fb, fx, fy); break;
    case MessageIcon::Exclamation: DrawExclamation(fb, fx, fy); break;
    case MessageIcon::Information: DrawInformation(fb, fx, fy); break;
  }
}

}  // namespace pixel
