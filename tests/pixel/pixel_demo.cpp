// A sample of the pixel look: the main window with its menu bar and a settings dialog laid out
// from dialog units. `pixel_demo --png FILE [--focus ID]` writes the screen to a PNG (focus on
// OK unless another control is named); without arguments it opens X11 windows and prints the
// decoded input until Escape or the close box.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "toolkit/core/resource.h"
#include "toolkit/core/styles.h"
#include "toolkit/pixel/controls.h"
#include "toolkit/pixel/dialog_units.h"
#include "toolkit/pixel/icons.h"
#include "toolkit/pixel/png_io.h"
#include "toolkit/pixel/virtual_keys.h"
#include "toolkit/pixel/window_frame.h"
#include "toolkit/pixel/x11_presenter.h"

using namespace pixel;

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The row order matters: it is the painting order and the order in which Tab visits the controls,
// and DemoState::focus is an index into it. A row inserted before OK shifts the default focus.
// Positions and sizes are in dialog units, not pixels.
const ControlTemplate kControls[] = {
    {300, "CPCanvas", "C++ parsing", kChild | BS_GROUPBOX, 6, 4, 212, 44},
    {101, "CPRadioButton", "Enable C++ parsing and keywords", kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 16, 170, 10},
    {103, "CPRadioButton", "Disable C++ parsing (standard C)", kChild | BS_AUTORADIOBUTTON, 14, 30, 170, 10},
    {201, "CPCheckBox", "Allow Nested Comments", kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 8, 54, 104, 10},
    {202, "CPCheckBox", "Allow '$' in names", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 118, 54, 100, 10},
    {109, "CPStatic", "File &Name:", kChild | SS_LEFT, 8, 74, 44, 9},
    {110, "Edit", "SAMPLE.DAT", kChild | ES_AUTOHSCROLL | WS_TABSTOP, 54, 72, 92, 12},
    {104, "CPStatic", "Files", kChild | SS_LEFT, 8, 90, 40, 9},
    {102, "ListBox", "", kChild | LBS_STANDARD | WS_TABSTOP, 8, 100, 100, 40},
    {1, "Button", "OK", kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 164, 72, 52, 14},
    {2, "Button", "Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 164, 94, 52, 14},
    {108, "Button", "&Help", kChild | BS_PUSHBUTTON | WS_TABSTOP, 164, 116, 52, 14},
};

// The control count is computed from the array, so an added row is painted and reached by Tab
// without a change here.
const DialogTemplate kSample = {"SAMPLE", "Sample Settings", "CPDialog", "Helv", 6,
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 150, 30, 224, 146,
                                kControls, static_cast<int>(sizeof kControls / sizeof kControls[0])};

const std::string_view kFiles[] = {"BRACES.DAT", "CPP.DAT", "DEFAULT.DAT", "LAYOUT.DAT",
                                   "METRICS.DAT", "REPORTS.DAT", "SAMPLE.DAT"};
const std::string_view kMenuBar[] = {"&File", "&Parsing", "&Messages", "&Inputs", "&Output", "&Reports", "&Layout", "&Help"};
const MenuItemView kParsingMenu[] = {{"&C++...", true}, {"Non &ansi..."}, {"&Unix...", true}, {"&Verbose..."},
                                     {""}, {"Define e&xpansion...", false, true}};

constexpr const char* kMainTitle = "VANTOwin  ( Windows based HELP for TALVO )";
constexpr int kMainWidth = 720, kMainHeight = 440;

struct DemoState {
  int focus = 9;  // index in kControls of the focused control
  // Index in kFiles; 6 is SAMPLE.DAT, the same name the edit control shows.
  int selectedFile = 6;
};

// The checks are fixed by control id and do not change while the demo runs.
bool IsChecked(int id) { return id == 101 || id == 201; }

// Paints one control of the sample dialog whose client area starts at origin.
void PaintControl(Framebuffer& fb, FontSet& fonts, const POINT& origin, int index, const DemoState& s) {
  const ControlTemplate& c = kControls[index];
  PixelFont& font = fonts.ForTemplate(kSample);
  // ControlRect answers in pixels relative to the dialog's client area; the next line moves the
  // rectangle to where that area lies in the framebuffer.
  RECT r = fonts.ControlRect(kSample, c);
  r = RECT{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
  ControlState state;
  state.focused = index == s.focus;
  // As string_views the class names are compared by their characters; == on the raw pointers would
  // compare addresses.
  const std::string_view cls = c.className, text = c.text;
  // The button kind shares the style word with flags such as WS_TABSTOP, so it is masked out
  // before the comparison with BS_DEFPUSHBUTTON.
  const DWORD kind = c.style & BS_KINDMASK;
  if (cls == "CPCanvas") {
    PaintGroupBox(fb, font, r, text, GroupStyle::Etched);
  } else if (cls == "CPRadioButton") {
    PaintRadioButton(fb, font, r, text, IsChecked(c.id), state);
  } else if (cls == "CPCheckBox") {
    PaintCheckBox(fb, font, r, text, IsChecked(c.id), state);
  } else if (cls == "CPStatic") {
    PaintStatic(fb, font, r, text, Align::Left, state);
  } else if (cls == "Edit") {
    EditLook view{text, static_cast<int>(text.size()), 0, 0, 0};
    if (state.focused) view.selStart = 0, view.selEnd = 0;
    PaintEdit(fb, font, r, view, state);
  } else if (cls == "ListBox") {
    const int count = static_cast<int>(sizeof kFiles / sizeof kFiles[0]);
    const int rows = ListBoxVisibleRows(font, r);
    // Scrolls just far enough to make the selected file the last visible row. With 5 rows and file
    // 6 selected, top is 2 and rows 2 to 6 show; with 7 rows or more it stays 0.
    const int top = s.selectedFile >= rows ? s.selectedFile - rows + 1 : 0;
    PaintListBox(fb, font, r, ListLook{kFiles, count, top, s.selectedFile}, state);
  } else if (cls == "Button") {
    PaintPushButton(fb, font, r, text, kind == BS_DEFPUSHBUTTON, state);
  }
}

// The outer rectangle of the sample dialog when the main window's client area starts at origin.
RECT SampleOuterRect(FontSet& fonts, const POINT& origin) {
  // The template's rectangle is taken as the client area, so the frame is added around it.
  // PaintDialog takes the frame off again with the same font and style; if the two differed, the
  // controls would no longer fit their client area.
  RECT client = fonts.TemplateRect(kSample);
  client = RECT{client.left + origin.x, client.top + origin.y, client.right + origin.x, client.bottom + origin.y};
  return OuterFromClient(fonts.SystemFont(), client, FrameStyleOf(kSample.style, false));
}

void PaintDialog(Framebuffer& fb, FontSet& fonts, const RECT& outer, const DemoState& s) {
  const FrameStyle style = FrameStyleOf(kSample.style, false);
  const FrameParts parts = LayoutFrame(fonts.SystemFont(), outer, style);
  PaintFrame(fb, fonts.SystemFont(), parts, style, kSample.caption, true);
  // The fill comes before the controls and wipes the whole client area, which also removes the old
  // focus mark when the dialog is repainted after a Tab.
  fb.FillRect(parts.client, kDialogBackground);
  const POINT origin{parts.client.left, parts.client.top};
  for (int i = 0; i < kSample.controlCount; ++i) PaintControl(fb, fonts, origin, i, s);
}

// Paints the main window filling fb; returns the top-left corner of its client area.
POINT PaintMainWindow(Framebuffer& fb, FontSet& fonts) {
  PixelFont& sys = fonts.SystemFont();
  const FrameStyle style = FrameStyleOf(WS_OVERLAPPEDWINDOW, true);
  const FrameParts parts = LayoutFrame(sys, RECT{0, 0, fb.width(), fb.height()}, style);
  PaintFrame(fb, sys, parts, style, kMainTitle, false);
  const int items = static_cast<int>(sizeof kMenuBar / sizeof kMenuBar[0]);
  PaintMenuBar(fb, sys, parts.menuBar, kMenuBar, items, 1);
  const RECT& client = parts.client;
  // The client area has to be filled before the popup menu is drawn, because the menu hangs over
  // it and would be painted out.
  fb.FillRect(client, kDarkGrey);
  RECT parsing = MenuBarItemRect(sys, parts.menuBar, kMenuBar, items, 1);
  const int count = static_cast<int>(sizeof kParsingMenu / sizeof kParsingMenu[0]);
  // The popup starts at the left edge of bar item 1, &Parsing, and one pixel above the bar's
  // bottom, so the two share a row.
  PaintPopupMenu(fb, sys, PopupMenuRect(sys, parsing.left, parts.menuBar.bottom - 1, kParsingMenu, count), kParsingMenu,
                 count, 0);
  const MessageIcon icons[3] = {MessageIcon::Stop, MessageIcon::Exclamation, MessageIcon::Information};
  // The icons stand in a row 16 pixels from the left and bottom edges, with left offsets of 16, 60
  // and 104.
  for (int i = 0; i < 3; ++i) DrawMessageIcon(fb, client.left + 16 + i * 44, client.bottom - 16 - kIconSize, icons[i]);
  return POINT{client.left, client.top};
}

// The index of the control with this id in the sample dialog, -1 when there is none.
int ControlIndex(int id) {
  for (int i = 0; i < kSample.controlCount; ++i)
    if (kControls[i].id == id) return i;
  return -1;
}

// Returns the process exit code: 0 when the file is written, 1 when no font loads or the file
// cannot be written. The dialog is painted after the main window because both share one
// framebuffer and the dialog lies on top.
int WritePngMode(const char* path, int focusId) {
  FontSet fonts;
  if (!fonts.Load()) {
    std::fprintf(stderr, "pixel_demo: no font found\n");
    return 1;
  }
  Framebuffer fb(kMainWidth, kMainHeight, kDarkGrey);
  DemoState state;
  // Zero means that no control was named, and an unknown id leaves the focus on OK. The control
  // need not be a tab stop.
  if (focusId && ControlIndex(focusId) >= 0) state.focus = ControlIndex(focusId);
  const POINT origin = PaintMainWindow(fb, fonts);
  PaintDialog(fb, fonts, SampleOuterRect(fonts, origin), state);
  if (!WritePng(fb, path)) {
    std::fprintf(stderr, "pixel_demo: cannot write %s\n", path);
    return 1;
  }
  return 0;
}

const char* KindName(PixelEventKind k) {
  // The names are looked up by the enumerator's value without a range check, so they must keep the
  // order of PixelEventKind, and a new kind needs a name here.
  static const char* const kNames[] = {"keydown", "keyup",  "buttondown", "buttonup", "doubleclick", "mousemove",
                                       "resize",  "close",  "focusin",    "focusout", "expose"};
  return kNames[static_cast<int>(k)];
}

// Prints a decoded event and its messages; key events also tell GetKeyState's view of the key.
void PrintEvent(const PixelEvent& e, const X11Presenter& x11) {
  KitMessage m[2];
  const int n = ToKitMessages(e, m);
  // For a resize the x and y columns carry the new width and height.
  std::printf("event %s window=%d vk=0x%02X ch=0x%02X mods=%u x=%d y=%d msgs=", KindName(e.kind), e.window, e.vk,
              static_cast<unsigned>(e.ch), e.modifiers, e.kind == PixelEventKind::Resize ? e.width : e.x,
              e.kind == PixelEventKind::Resize ? e.height : e.y);
  // Messages are printed as number:wParam, separated by commas; an unmodified A key gives
  // msgs=256:0x41,258:0x61.
  for (int i = 0; i < n; ++i) std::printf("%s%u:0x%X", i ? "," : "", m[i].message, m[i].wParam);
  if (e.kind == PixelEventKind::KeyDown || e.kind == PixelEventKind::KeyUp)
    std::printf(" keystate=%s", x11.KeyState(e.vk) < 0 ? "down" : "up");
  std::printf("\n");
  // Flushed for each event, since stdout is usually block-buffered when it goes to a pipe or file,
  // and a reader there would otherwise see the lines late.
  std::fflush(stdout);
}

// Moves the focus to the next (or previous) tab stop of the sample dialog.
void MoveFocus(DemoState& s, bool back) {
  const int n = kSample.controlCount;
  // Running up to n steps visits each other control once and then the current one, so the loop
  // ends even when nothing else is a tab stop.
  for (int step = 1; step <= n; ++step) {
    // The extra + n is needed because % keeps the sign of a negative left side. Going back from
    // index 1, step 1 reaches 0, the group box, which is no tab stop; step 2 gives -1, which wraps
    // to 11, the Help button.
    const int i = ((s.focus + (back ? -step : step)) % n + n) % n;
    if (kControls[i].style & WS_TABSTOP) {
      s.focus = i;
      return;
    }
  }
}

// Paints the whole picture once, opens two windows onto it and then handles events until the user
// quits. Returns 0 after Escape or a close, and 1 when the start fails or the event loop loses its
// connection.
int X11Mode() {
  FontSet fonts;
  if (!fonts.Load()) {
    std::fprintf(stderr, "pixel_demo: no font found\n");
    return 1;
  }
  auto x11 = X11Presenter::Open();
  if (!x11) {
    std::fprintf(stderr, "pixel_demo: cannot open the X display\n");
    return 1;
  }
  // One screen for both windows, as the kit paints it; each window shows its part.
  DemoState state;
  Framebuffer screen(kMainWidth, kMainHeight, kDarkGrey);
  const POINT origin = PaintMainWindow(screen, fonts);
  const RECT outer = SampleOuterRect(fonts, origin);
  PaintDialog(screen, fonts, outer, state);
  if (!x11->CreateWindow(1, kMainTitle, 0, 0, kMainWidth, kMainHeight) ||
      !x11->CreateWindow(2, kSample.caption, outer.left, outer.top, RectWidth(outer), RectHeight(outer), 1)) {
    std::fprintf(stderr, "pixel_demo: cannot create windows\n");
    return 1;
  }
  x11->Attach(1, &screen);
  // The offset makes the dialog's window show the framebuffer from the dialog's outer corner, so
  // both windows draw on the same pixels and nothing is copied between them.
  x11->Attach(2, &screen, POINT{outer.left, outer.top});
  x11->Show(1, true);
  x11->Show(2, true);
  x11->Sync();
  std::printf("window 1 0x%lx\nwindow 2 0x%lx\n", x11->NativeWindow(1), x11->NativeWindow(2));
  std::fflush(stdout);
  PixelEvent e{PixelEventKind::Exposed};
  while (x11->NextEvent(e, -1)) {
    // These two kinds are dropped before printing to keep the output to keys, buttons and window
    // changes.
    if (e.kind == PixelEventKind::Exposed || e.kind == PixelEventKind::MouseMove) continue;
    PrintEvent(e, *x11);
    if (e.kind == PixelEventKind::Close || (e.kind == PixelEventKind::KeyDown && e.vk == VK_ESCAPE)) {
      std::printf("quit %s\n", e.kind == PixelEventKind::Close ? "close" : "escape");
      return 0;
    }
    // Tab acts in the dialog's window alone, and Shift reverses it. The order is fixed: move the
    // focus, repaint the shared framebuffer, then present the dialog's area and flush it out.
    if (e.kind == PixelEventKind::KeyDown && e.vk == VK_TAB && e.window == 2) {
      MoveFocus(state, (e.modifiers & kModShift) != 0);
      PaintDialog(screen, fonts, outer, state);
      x11->PresentArea(&screen, outer);
      x11->Flush();
    }
  }
  std::fprintf(stderr, "pixel_demo: the X connection broke\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 3 || argc == 5) && std::strcmp(argv[1], "--png") == 0) {
    // Zero marks a wrong option name: it skips the PNG mode, fails the argc == 1 test as well, and
    // so ends at the usage text with exit code 2.
    if (argc == 5 && std::strcmp(argv[3], "--focus") != 0) argc = 0;
    if (argc) return WritePngMode(argv[2], argc == 5 ? std::atoi(argv[4]) : 0);
  }
  if (argc == 1) return X11Mode();
  std::fprintf(stderr, "usage: pixel_demo [--png FILE [--focus CONTROL-ID]]\n");
  return 2;
}
