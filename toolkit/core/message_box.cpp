// Modal message boxes: a sink when one is set, a box on the screen when a screen is attached,
// one line on standard error otherwise.
#include "toolkit/core/message_box.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "toolkit/core/build.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/driver.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_internal.h"
#include "toolkit/core/kit_state.h"

// Builds a message box out of an ordinary dialog window with static and button children.
// MessageBox picks the way to answer; on a screen, ScreenBox splits the text into lines, measures
// everything with the surface, creates and sizes the dialog, adds the children and enters the
// modal loop. BoxProc ends that loop by closing the dialog with the id of the button pressed. The
// surface must be attached before ScreenBox runs, which MessageBox checks.
int RunModalLoop(HWND dlg, bool callHook);

namespace {

struct ButtonSpec {
  const char* label;  // '#' stands for the build's hot-key mark
  int id;
};

// The buttons of a style's button set.
std::vector<ButtonSpec> ButtonsOf(UINT style) {
  UINT set = style & 0x0F;
  // The build's yes/no number is tested first, so it wins over the switch below if the two
  // overlap.
  if (set == CurrentBuild().mbYesNo) return {{"#Yes", IDYES}, {"#No", IDNO}};
  switch (set) {
    case MB_OKCANCEL: return {{"#OK", IDOK}, {"#Cancel", IDCANCEL}};
    case 2: return {{"#Abort", IDABORT}, {"#Retry", IDRETRY}, {"#Ignore", IDIGNORE}};
    case 3: return {{"#Yes", IDYES}, {"#No", IDNO}, {"#Cancel", IDCANCEL}};
    case 4: return {{"#Yes", IDYES}, {"#No", IDNO}};
    case 5: return {{"#Retry", IDRETRY}, {"#Cancel", IDCANCEL}};
    // Unknown button sets fall back to a single OK.
    default: return {{"#OK", IDOK}};
  }
}

const char* IconText(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return "X";
    case MB_ICONQUESTION: return "?";
    case MB_ICONEXCLAMATION: return "!";
    case MB_ICONASTERISK: return "i";
    // A null result makes ScreenBox create no icon and reserve no room for one.
    default: return nullptr;
  }
}

std::vector<std::string> Lines(const char* text) {
  // Starting with one line means null or empty text still takes up a row. "a\r\nb" gives two
  // lines, and a trailing newline adds an empty one.
  std::vector<std::string> lines(1);
  for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    if (*p == '\n') lines.emplace_back();
    else if (*p != '\r') lines.back() += *p;
  }
  return lines;
}

BOOL BoxProc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_COMMAND) return FALSE;
  int id = wParam;
  // With Yes and No, or Abort, Retry and Ignore, there is no OK either, so the box beeps and stays
  // open.
  if (id == IDCANCEL && GetDlgItem(dlg, IDCANCEL) == 0) {
    // Escape answers a box without Cancel only when OK is its one button.
    if (GetDlgItem(dlg, IDOK) != 0 && GetDlgItem(dlg, IDYES) == 0) EndDialog(dlg, IDOK);
    else MessageBeep(0);
    return TRUE;
  }
  // Ids without a matching child are ignored, so the result is the id of something in the box.
  if (GetDlgItem(dlg, id) != 0) EndDialog(dlg, id);
  return TRUE;
}

int ScreenBox(HWND owner, const char* text, const char* caption, UINT style) {
  Surface* s = CurrentSurface();
  SurfaceMetrics m = s->Metrics();
  std::vector<std::string> lines = Lines(text);
  std::vector<ButtonSpec> buttons = ButtonsOf(style);
  const char* icon = IconText(style);
  char mark = CurrentBuild().hotKeyMark;
  int textWidth = 0;
  for (const std::string& l : lines) textWidth = std::max(textWidth, s->TextWidth(l.c_str(), false));
  // A surface that reports no icon size gets the width of a short text instead.
  int iconSide = icon != nullptr ? (m.iconSize > 0 ? m.iconSize : s->TextWidth("(!)", false)) : 0;
  int iconWidth = icon != nullptr ? iconSide + 2 * s->AverageCharWidth() : 0;
  std::vector<std::string> labels;
  int buttonsWidth = 0;
  int gap = 2 * s->AverageCharWidth();
  int buttonWidth = 0;
  for (const ButtonSpec& b : buttons) {
    std::string l = b.label;
    // The placeholder is swapped before measuring: with a mark of '&', "#Yes" becomes "&Yes".
    l[0] = mark;
    labels.push_back(l);
    // Buttons share the width of the widest label, which keeps the row even.
    buttonWidth = std::max(buttonWidth, s->TextWidth(l.c_str(), true) + 4 * s->AverageCharWidth());
  }
  // Three buttons of 80 with gaps of 16 take 3 * 80 + 2 * 16 = 272.
  buttonsWidth = static_cast<int>(buttons.size()) * buttonWidth + (static_cast<int>(buttons.size()) - 1) * gap;
  const char* title = caption != nullptr ? caption : DefaultMessageBoxCaption();
  int margin = 2 * s->AverageCharWidth();
  int inner = std::max({iconWidth + textWidth, buttonsWidth, s->TextWidth(title, false) + 2 * margin});
  int lineH = m.lineHeight;
  int textH = std::max(static_cast<int>(lines.size()) * lineH, icon != nullptr ? std::max(lineH, m.iconSize) : 0);
  // One line height is left above the text, between text and buttons, and below the buttons.
  int clientH = lineH + textH + lineH + m.buttonHeight + lineH;
  // Created without a size because the frame insets are asked of an existing window; the real size
  // follows.
  HWND dlg = CreateDialogWindow(owner, 0, 0, 0, 0, title, 255, WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, BoxProc, 0);
  if (dlg == 0) return IDOK;
  FrameInsets in = s->NonClientInsets(dlg);
  // Capped at the screen, so the client width is worked out again below from the final width.
  int width = std::min(s->Width(), inner + 2 * margin + in.left + in.right);
  int height = std::min(s->Height(), clientH + in.top + in.bottom);
  MoveWindow(dlg, 0, 0, width, height, FALSE);
  CenterOnScreen(dlg);
  int clientW = width - in.left - in.right;
  int x = margin;
  if (icon != nullptr) {
    // The gap is part of iconWidth and is taken off here, leaving the icon's own side.
    CreateWindow("Static", icon, WS_CHILD | WS_VISIBLE | SS_ICON, x, lineH, iconWidth - gap, std::max(lineH, m.iconSize), dlg,
                 0xFFFF, 0, nullptr);
    x += iconWidth;
  }
  // With a text area 32 high and one line of 16, the text starts 8 lower. Without an icon the
  // difference is 0.
  int textTop = lineH + (textH - static_cast<int>(lines.size()) * lineH) / 2;  // beside a tall icon, centred
  for (std::size_t i = 0; i < lines.size(); ++i)
    CreateWindow("Static", lines[i].c_str(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX, x, textTop + lineH * static_cast<int>(i),
                 clientW - x, lineH, dlg, 0xFFFF, 0, nullptr);
  int bx = (clientW - buttonsWidth) / 2;
  int by = lineH + textH + lineH;
  // A requested second or third default counts when the set has that many buttons; otherwise the
  // first is the default.
  int defaultIndex = (style & 0x0F00) == 0x100 && buttons.size() > 1 ? 1 : (style & 0x0F00) == 0x200 && buttons.size() > 2 ? 2 : 0;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // WS_GROUP on the first button starts a new group, so the buttons belong together for arrow
    // keys.
    DWORD bs = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
               (static_cast<int>(i) == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    CreateWindow("Button", labels[i].c_str(), bs, bx, by, buttonWidth, m.buttonHeight, dlg,
                 static_cast<HMENU>(buttons[i].id), 0, nullptr);
    bx += buttonWidth + gap;
  }
  ShowWindow(dlg, SW_SHOW);
  // Focus goes to the default button, so the keyboard starts on it.
  SetFocus(GetDlgItem(dlg, buttons[defaultIndex].id));
  return RunModalLoop(dlg, false);
}

}  // namespace

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
  // The previous sink is returned so that a caller can put it back afterwards.
  MessageBoxSink before = Kit().attached.messageBoxSink;
  Kit().attached.messageBoxSink = sink;
  return before;
}

const char* DefaultMessageBoxCaption() { return "Error"; }

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  // The sink comes before the screen and receives the arguments unchanged, so it has to cope with
  // a null text or caption.
  if (Kit().attached.messageBoxSink != nullptr) return Kit().attached.messageBoxSink(owner, text, caption, style);
  if (CurrentSurface() != nullptr && CurrentDriver() != nullptr) return ScreenBox(owner, text, caption, style);
  // Without a screen, a box is one line on standard error and answers OK.
  std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : DefaultMessageBoxCaption(),
               text != nullptr ? text : "");
  return IDOK;
}
