// Every text the terminal build draws stays readable: the contrast ratio (WCAG 2) between the
// colours a terminal shows for its ink and paper is at least 3:1, with 256 colours (the PC values
// as the nearest palette entries) and with the 16 colours of xterm's default palette.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "helpview/viewer_colours.h"
#include "shell/shell_state.h"
#include "tests/shell/shell_fixture.h"
#include "toolkit/core/resource.h"
#include "toolkit/text/terminal_colour.h"
#include "toolkit/text/text_palette.h"

using namespace text;

extern const ResourceSet VANTOdosResources;

namespace {

// xterm's default colours 0..15.
constexpr std::uint32_t kXterm16[16] = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
                                        0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// The RGB value a terminal colour number stands for (xterm's palette for 0..255, RGB values as
// themselves).
std::uint32_t RgbOf(int colour) {
  if (colour >= kDirectColour) return static_cast<std::uint32_t>(colour & 0xFFFFFF);
  if (colour < 16) return kXterm16[colour];
  return Rgb256(colour);
}

double Luminance(std::uint32_t rgb) {
  auto channel = [](std::uint32_t v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16 & 0xFF) + 0.7152 * channel(rgb >> 8 & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

double Contrast(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of an attribute as a terminal with `colours` colours shows it.
double ContrastOn(BYTE attribute, int colours) {
  const TermStyle s = StyleOfAttribute(attribute, TermCaps{colours});
  return Contrast(RgbOf(s.fg), RgbOf(s.bg));
}

class ColourContrastTest : public ShellTest {
 protected:
  // Every attribute of a cell that shows a character, on the screen as it is now.
  void Collect() {
    const TextSurface& s = driver.Surface();
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x)
        if (s.At(x, y).ch != U' ' && s.At(x, y).attribute != s.Palette().shadow) seen_.insert(s.At(x, y).attribute);
  }
  void CollectWhileTabbing() {
    driver.Then([this] { Collect(); });
    for (int i = 0; i < 12; ++i) {
      driver.Key(VK_TAB);
      driver.Then([this] { Collect(); });
    }
  }
  std::set<BYTE> seen_;
};

TEST_F(ColourContrastTest, EveryTextIsReadableIn256ColoursAndInXtermsSixteen) {
  // The menus, each pop-up open in turn.
  driver.Key(0x4400);  // F10
  driver.Then([this] { Collect(); });
  for (int i = 0; i < 8; ++i) {
    driver.Key(0x5000);  // Down opens the pop-up
    driver.Then([this] { Collect(); });
    driver.Key(VK_ESCAPE);
    driver.Key(0x4D00);  // Right
  }
  driver.Key(VK_ESCAPE).Key(VK_ESCAPE);
  // Every dialog the menus open, focus on each of its tab stops in turn.
  const MenuTemplate& menu = VANTOdosResources.menus[0];
  for (int i = 0; i < menu.entryCount; ++i) {
    const MenuTemplateEntry& e = menu.entries[i];
    if (e.kind != MenuEntryKind::Item || e.id < 1100 || (e.id >= 1200 && e.id < 1250) || e.id == 1400 ||
        (e.id >= 8000 && e.id < 8250))
      continue;  // no dialog: New, Save, Exit, the help calls
    const WPARAM command = static_cast<WPARAM>(e.id);
    driver.Then([command] { PostMessage(shell::Shell().mainWindow, WM_COMMAND, command, 0); });
    CollectWhileTabbing();
    driver.Key(VK_ESCAPE);
  }
  CloseMain();
  ASSERT_EQ(RunShell(), 0);

  // What the shell did not draw here: the message boxes and the help viewer use these.
  const TextPalette& p = ColourPalette();
  const BYTE inks[] = {p.hotKey, p.disabled};
  for (BYTE paper : {p.dialog, p.window}) {
    seen_.insert(paper);
    for (BYTE ink : inks) seen_.insert(static_cast<BYTE>((paper & 0xF0) | (ink & 0x0F)));
  }
  for (BYTE a : {p.dialogFrame, p.dialogTitle, p.button, p.buttonFocus, p.buttonHotKey, p.edit, p.editFocus,
                 p.editSelection, p.list, p.listSelection, p.listFocusSelection, p.checkFocus, p.menu,
                 p.menuHighlight, p.menuHotKey, p.menuHighlightHotKey, p.menuGrayed, p.frame, p.title, p.scrollBar})
    seen_.insert(a);
  for (const helpview::ViewerColourEntry& e : helpview::kViewerColours) seen_.insert(e.colour);
  // Text of a control that cannot be used is dimmed on purpose (as WCAG exempts it).
  seen_.erase(p.disabled);
  seen_.erase(p.menuGrayed);
  ASSERT_GT(seen_.size(), 12u);

  for (BYTE a : seen_) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", a);
    EXPECT_GE(ContrastOn(a, 256), 3.0) << hex << " with 256 colours";
    EXPECT_GE(ContrastOn(a, 16), 3.0) << hex << " with xterm's 16 colours";
  }
}

}  // namespace
