/*
 * Separates a marked text into the bytes to show and the range to underline. Measuring and drawing
 * both go through ParseLabel, so a width never counts the marks.
 */
#include "toolkit/pixel/label.h"

#include <cstddef>

namespace pixel {

Label ParseLabel(std::string_view raw, char mark) {
  Label label;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != mark) {
      label.text += raw[i];
      continue;
    }
    // A mark at the very end has nothing to underline and is dropped.
    if (i + 1 >= raw.size()) break;
    if (raw[i + 1] == mark) {
      label.text += mark;
      ++i;
      continue;
    }
    // Only the character's length is taken here; the next turn of the loop appends it. "E&xit"
    // gives "Exit" with range 1..2.
    if (label.hotStart < 0) {
      std::size_t next = i + 1;
      NextCharacter(raw, next);
      label.hotStart = static_cast<int>(label.text.size());
      label.hotEnd = label.hotStart + static_cast<int>(next - (i + 1));
    }
  }
  return label;
}

int MeasureLabel(PixelFont& font, std::string_view raw, char mark) { return font.Measure(ParseLabel(raw, mark).text); }

int DrawLabel(Framebuffer& fb, PixelFont& font, const RECT& r, std::string_view raw, Argb color, Align align, char mark) {
  const Label label = ParseLabel(raw, mark);
  const int width = font.Measure(label.text);
  int x = r.left;
  // A text wider than r starts left of it, and the clip cuts both ends evenly.
  if (align == Align::Center) x = r.left + (RectWidth(r) - width) / 2;
  if (align == Align::Right) x = r.right - width;
  const int top = r.top + (RectHeight(r) - font.Metrics().height) / 2;
  ClipScope clip(fb, r);
  font.Draw(fb, x, top, label.text, color);
  if (label.hotStart >= 0) {
    std::string_view shown(label.text);
    const int from = x + font.Measure(shown.substr(0, label.hotStart));
    const int to = x + font.Measure(shown.substr(0, label.hotEnd));
    // With a descent of 1 the extra pixel would fall below the text line.
    const int y = top + font.Metrics().ascent + (font.Metrics().descent > 1 ? 1 : 0);
    if (to > from) fb.HLine(from, to - 1, y, color);
  }
  return x;
}

}  // namespace pixel
