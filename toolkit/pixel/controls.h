// Painters of whole controls and window parts in the Windows 3.x look, built from the frame,
// button, glyph and text primitives. Rectangles are in framebuffer pixels.
#pragma once

#include <string_view>

#include "toolkit/pixel/frames.h"
#include "toolkit/pixel/label.h"

namespace pixel {

struct ControlState {
  bool focused = false;
  bool disabled = false;
  bool pressed = false;
};

// Background of dialogs and the controls on them.
constexpr Argb kDialogBackground = kLightGrey;

void PaintPushButton(Framebuffer& fb, PixelFont& font, const RECT& r, std::string_view text, bool isDefault,
                     ControlState state);
void PaintCheckBox(Framebuffer& fb, PixelFont& font, const RECT& r, std::string_view text, bool checked,
                   ControlState state, Argb background = kDialogBackground);
void PaintRadioButton(Framebuffer& fb, PixelFont& font, const RECT& r, std::string_view text, bool checked,
                      ControlState state, Argb background = kDialogBackground);
void PaintGroupBox(Framebuffer& fb, PixelFont& font, const RECT& r, std::string_view title, GroupStyle style,
                   Argb background = kDialogBackground);
// `mark` 0 shows "&" as it stands (no-prefix statics).
void PaintStatic(Framebuffer& fb, PixelFont& font, const RECT& r, std::string_view text, Align align, ControlState state,
                 char mark = '&', Argb background = kDialogBackground);

struct EditLook {
  std::string_view text;
  int caret = -1;             // byte offset of the caret, -1 for none
  int selStart = 0, selEnd = 0;  // selected byte range
  int scrollX = 0;            // pixels scrolled off at the left
};
void PaintEdit(Framebuffer& fb, PixelFont& font, const RECT& r, const EditLook& view, ControlState state);

struct ListLook {
  const std::string_view* items = nullptr;
  int count = 0;
  int top = 0;        // first item shown
  int selected = -1;  // -1 for none
};
// Rows a list box of height r shows.
int ListBoxVisibleRows(PixelFont& font, const RECT& r);
void PaintListBox(Framebuffer& fb, PixelFont& font, const RECT& r, const ListLook& view, ControlState state);

// The sizes of the look, from the two fonts; the painters lay out menus, caption and scroll bars
// by them, and the kit's layout (menu bar titles, pop-up rows, message boxes) uses the same.
struct LookMetrics {
  int captionHeight;    // caption bar, its bottom line included
  int menuItemHeight;   // the menu bar (bottom line included) and each pop-up row, separators too
  int menuBarGap;       // added to a bar title's text width: half on each side
  int popupFrame;       // pop-up border
  int popupCheckWidth;  // room for the check mark left of a pop-up item, and as much on the right
  int buttonHeight;     // message-box push button
  int lineHeight;       // a line of message-box text (system font)
  int scrollBarSize;    // width of a vertical, height of a horizontal bar
  int modalBorder;      // dialog frame on each side
};
LookMetrics MetricsOf(PixelFont& systemFont, PixelFont& dialogFont);

int CaptionHeight(PixelFont& systemFont);
int MenuItemHeight(PixelFont& systemFont);
int ScrollBarSize(PixelFont& font);

// The rectangle of menu-bar title i of `count` in the bar r: titles from r.left, each its text
// width plus the bar gap wide.
RECT MenuBarItemRect(PixelFont& systemFont, const RECT& bar, const std::string_view* items, int count, int i);
// The menu bar filling r: white, item texts with hot keys, `highlighted` item inverted.
void PaintMenuBar(Framebuffer& fb, PixelFont& systemFont, const RECT& r, const std::string_view* items, int count,
                  int highlighted = -1);

struct MenuItemView {
  std::string_view text;  // hot key marked with "&"; empty for a separator
  bool checked = false;
  bool grayed = false;
};
// The rectangle of a pop-up menu whose top-left corner is x,y: the widest text plus twice the
// check width, one row per item, the border around.
RECT PopupMenuRect(PixelFont& systemFont, int x, int y, const MenuItemView* items, int count);
// Row i of a pop-up filling r.
RECT PopupItemRect(PixelFont& systemFont, const RECT& r, int i);
// The pop-up filling r: white, black border, check marks at the left, separators as lines,
// `highlighted` item inverted.
void PaintPopupMenu(Framebuffer& fb, PixelFont& systemFont, const RECT& r, const MenuItemView* items, int count,
                    int highlighted = -1);

}  // namespace pixel
