// What a dialog shows of its controls' texts, checked on a live dialog of either surface: each
// text is whole, or its control reaches as far as it may (the dialog's inner edge, or a gap short
// of the next control in its rows); widening never covers a control the template kept apart, and a group box
// holds the controls inside it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "toolkit/core/kit.h"
#include "toolkit/core/resource.h"
#include "toolkit/core/surface.h"

namespace text_fit {

inline RECT ClientRectOf(HWND dlg, HWND c) {
  RECT r{};
  GetWindowRect(c, &r);
  POINT tl{r.left, r.top};
  ScreenToClient(dlg, &tl);
  return RECT{tl.x, tl.y, tl.x + (r.right - r.left), tl.y + (r.bottom - r.top)};
}

inline bool Meet(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline bool IsGroup(HWND h) {
  return GetControlKind(h) == ControlKind::Button && (GetWindowStyle(h) & BS_KINDMASK) == BS_GROUPBOX;
}

inline bool InsideGroup(const RECT& r, const RECT& box) {
  return r.left >= box.left && r.left < box.right && r.top > box.top && r.top < box.bottom;
}

// The problems found, one text each; empty when there are none.
inline std::vector<std::string> Problems(HWND dlg, const DialogTemplate& t) {
  std::vector<std::string> found;
  const Surface* s = CurrentSurface();
  RECT client{};
  GetClientRect(dlg, &client);
  std::vector<HWND> controls;
  std::vector<RECT> now, before;
  std::vector<bool> group;
  for (int i = 0; i < t.controlCount; ++i) {
    const ControlTemplate& c = t.controls[i];
    HWND h = GetDlgItem(dlg, c.id);
    if (h == 0) continue;
    controls.push_back(h);
    now.push_back(ClientRectOf(dlg, h));
    before.push_back(s->MapTemplateRect(t, RECT{c.x, c.y, c.x + c.cx, c.y + c.cy}, false));
    group.push_back(IsGroup(h));
  }
  auto name = [&](std::size_t i) {
    return std::string(t.name) + " control " + std::to_string(GetDlgCtrlID(controls[i]));
  };
  const int gap = std::max(1, s->AverageCharWidth());  // kept before the next control
  auto rowsMeet = [](const RECT& a, const RECT& b) { return a.top < b.bottom && b.top < a.bottom; };
  for (std::size_t i = 0; i < controls.size(); ++i) {
    // Each text whole, or the control as wide as it may be.
    const int need = s->ControlTextExtent(controls[i]);
    if (need > now[i].right - now[i].left && now[i].right < client.right) {
      bool blocked = false;
      for (std::size_t j = 0; j < controls.size(); ++j)
        blocked = blocked || (j != i && now[j].left <= now[i].right + gap && now[j].left >= before[i].right &&
                              rowsMeet(now[i], now[j]) && !(group[j] && InsideGroup(before[i], before[j])));
      if (!blocked) found.push_back(name(i) + " is clipped though it could be wider");
    }
    for (std::size_t j = 0; j < controls.size(); ++j) {
      if (j == i || group[i]) continue;
      // A group box holds what starts inside it, frame included, where it can.
      if (group[j] && InsideGroup(before[i], before[j])) {
        if (now[i].right >= now[j].right && now[j].right < client.right)
          found.push_back(name(i) + " runs over the frame of control " + std::to_string(GetDlgCtrlID(controls[j])));
        continue;
      }
      // No widening covers a control the template kept apart.
      if (!group[j] && Meet(now[i], now[j]) && !Meet(before[i], before[j]))
        found.push_back(name(i) + " now covers control " + std::to_string(GetDlgCtrlID(controls[j])));
    }
  }
  return found;
}

}  // namespace text_fit
