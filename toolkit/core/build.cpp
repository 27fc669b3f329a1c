#include "toolkit/core/build.h"

#include "base/ascii.h"
#include "toolkit/core/styles.h"
#include "toolkit/core/window_api.h"
#include "toolkit/core/kit_state.h"

namespace {

// Text kit: a printable key's code is its character; extended keys are scan code x 256.
int TextCharOfKey(WPARAM key, bool) { return key >= 0x20 && key < 0x7F ? key : 0; }

// Pixel kit: letters and digits are their upper-case virtual keys; Shift picks the case.
int PixelCharOfKey(WPARAM key, bool shiftDown) {
  if (base::IsAsciiUpper(key)) return shiftDown ? key : base::AsciiLower(key);
  if (key == VK_SPACE || (key >= '0' && key <= '9')) return key;
  return 0;
}


// The text kit's style words for the main window, the help viewer (lasting and dialog form; an
// owned window with a menu bar and both scroll bars) and the viewer's one-row push buttons.
constexpr DWORD kViewerStyle =
    WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL;
const StyleAlias textAliases[] = {
    {0x10360C00, WS_OVERLAPPEDWINDOW},
    {0x19361E00, kViewerStyle},
    {0x19361C00, kViewerStyle},
    {0x19000200, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON},
};

}  // namespace

const BuildDescription TextKitBuild = {
    "text",
    {0x4800, 0x5000, 0x4B00, 0x4D00, 0x4700, 0x4F00, 0x4900, 0x5100, 0x5200, 0x5300, 0x3B00, 0x4400,
     0x0F03, 0},
    2,
    0x100,
    8,
    '~',
    TextCharOfKey,
    true,
    textAliases,
    static_cast<int>(sizeof textAliases / sizeof textAliases[0]),
};

const BuildDescription PixelKitBuild = {
    "pixel",
    {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_INSERT, VK_DELETE, VK_F1,
     VK_F10, 0, VK_SHIFT},
    4,
    8,
    -1,
    '&',
    PixelCharOfKey,
    false,
    nullptr,
    0,
    true,
};

const BuildDescription& CurrentBuild() { return *Kit().attached.build; }
void SetBuild(const BuildDescription& build) { Kit().attached.build = &build; }

DWORD TranslateStyle(DWORD style) {
  for (int i = 0; i < Kit().attached.build->styleAliasCount; ++i)
    if (Kit().attached.build->styleAliases[i].kitStyle == style) return Kit().attached.build->styleAliases[i].windowsStyle;
  return style;
}

bool IsShiftTabKey(WPARAM key) {
  const BuildKeys& k = Kit().attached.build->keys;
  if (k.shiftTab != 0) return key == k.shiftTab;
  return key == VK_TAB && k.shift != 0 && GetKeyState(k.shift) < 0;
}
