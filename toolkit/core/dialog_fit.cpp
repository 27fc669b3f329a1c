// Controls of a dialog made from a template whose texts do not fit are widened to their texts.
#include <algorithm>
#include <vector>

#include "toolkit/core/control_view.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/window_api.h"

namespace {

struct Placed {
  HWND hwnd;
  RECT rect;  // in the dialog's client co-ordinates
  bool group;
};

bool IsGroupBox(HWND h) {
  return GetControlKind(h) == ControlKind::Button && (GetWindowStyle(h) & BS_KINDMASK) == BS_GROUPBOX;
}

// A control belongs to a group box when it starts inside the box, below the box's top line.
bool Inside(const RECT& r, const RECT& box) {
  return r.left >= box.left && r.left < box.right && r.top > box.top && r.top < box.bottom;
}

bool RowsMeet(const RECT& a, const RECT& b) { return a.top < b.bottom && b.top < a.bottom; }

// How far right `c` may reach: the dialog's inner edge, and a gap short of every control that
// shares its rows and starts at or right of its right edge (a group box that holds it aside), so
// that a widened text never runs into the next one.
int RightLimit(const std::vector<Placed>& all, const Placed& c, int innerRight, int gap) {
  int limit = innerRight;
  for (const Placed& o : all) {
    if (o.hwnd == c.hwnd || !RowsMeet(o.rect, c.rect)) continue;
    if (o.group && Inside(c.rect, o.rect)) continue;
    if (o.rect.left >= c.rect.right) limit = std::min(limit, static_cast<int>(o.rect.left) - gap);
  }
  return limit;
}

void SetWidth(Placed& c, int width) {
  c.rect.right = c.rect.left + width;
  MoveWindow(c.hwnd, c.rect.left, c.rect.top, width, c.rect.bottom - c.rect.top, FALSE);
}

}  // namespace

// First every static and button whose text does not fit is widened to its text as far as its
// limit allows; then every group box to hold the controls inside it, frame included. Positions
// and heights stay as the template gives them.
void FitControlsToTheirTexts(HWND dlg) {
  const Surface* s = CurrentSurface();
  if (s == nullptr) return;
  RECT client{};
  GetClientRect(dlg, &client);
  std::vector<Placed> all;
  for (HWND c = GetWindow(dlg, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(c, &r);
    POINT tl{r.left, r.top};
    ScreenToClient(dlg, &tl);
    all.push_back({c, RECT{tl.x, tl.y, tl.x + (r.right - r.left), tl.y + (r.bottom - r.top)}, IsGroupBox(c)});
  }
  const int gap = std::max(1, s->AverageCharWidth());
  for (Placed& c : all) {
    const int need = s->ControlTextExtent(c.hwnd);
    const int width = c.rect.right - c.rect.left;
    if (need <= width) continue;
    const int room = RightLimit(all, c, client.right, gap) - c.rect.left;
    if (room > width) SetWidth(c, std::min(need, room));
  }
  const int frame = std::max(1, (s->AverageCharWidth() + 1) / 2);
  for (Placed& g : all) {
    if (!g.group) continue;
    int need = g.rect.right;
    for (const Placed& c : all)
      if (!c.group && Inside(c.rect, g.rect)) need = std::max(need, static_cast<int>(c.rect.right) + frame);
    if (need <= g.rect.right) continue;
    const int reach = std::min(need, RightLimit(all, g, client.right, 0));
    if (reach > g.rect.right) SetWidth(g, reach - g.rect.left);
  }
}
