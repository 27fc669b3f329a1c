// The desktop help window: one lasting window with Index, Back, <<, >> and a search field over the
// topic's lines; cross-references are drawn as links, followed with Enter or a click on one.
#include "helpview/desktop_help.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/ascii.h"
#include "helpview/dialog_topics.h"
#include "helpview/help_databases.h"
#include "helpview/help_file_name.h"
#include "helpview/topic_lines.h"
#include "helpview/topics.h"
#include "toolkit/core/build.h"
#include "toolkit/core/cell_api.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/help_commands.h"
#include "toolkit/core/message_box.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_api.h"

namespace helpview {
namespace {

constexpr std::size_t kBackLimit = 20;
constexpr const char* kClassName = "VANTOhelp";

// Where a cross-reference leads: a topic name (maybe "file!name") or a local context number.
struct Link {
  bool isNumber = false;
  std::uint16_t number = 0;
  std::string name;
  std::uint16_t first = 0, last = 0;  // its columns in the line, from 1
};

struct HelpState {
  HWND window = 0;
  HWND asker = 0;  // the program's window that asked for help last
  HWND focusBefore = 0;
  TopicRef file = 0;
  std::string fileName;
  TopicRef current = 0;
  std::vector<TopicRef> back;
  std::vector<std::string> lines;
  std::vector<std::vector<Link>> links;  // per line
  std::size_t chosen = 0;                     // the link of the selected line that Enter follows
  int marked = -1;                       // the line listed with its chosen link, -1 for none
};

// The help window and what it shows: the one record of the desktop help.
HelpState& DesktopHelp() {
  static HelpState state;
  return state;
}

// The window a box of the help belongs to: the help window, else the window that asked.
HWND BoxOwner() { return IsWindow(DesktopHelp().window) ? DesktopHelp().window : DesktopHelp().asker; }

constexpr WPARAM kCtrlB = 2, kCtrlN = 14, kCtrlP = 16, kCtrlS = 19;

bool SameName(const std::string& a, const std::string& b) { return base::EqualIgnoringAsciiCase(a, b); }

std::string BaseName(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void CloseFile() {
  if (DesktopHelp().file != 0) CloseHelpDatabase(DesktopHelp().file);
  DesktopHelp().file = 0;
  DesktopHelp().fileName.clear();
}

// Opens the named help file unless it is open already; false when it cannot be opened.
bool UseFile(const std::string& name) {
  if (DesktopHelp().file != 0 && (SameName(name, DesktopHelp().fileName) || SameName(BaseName(name), BaseName(DesktopHelp().fileName))))
    return true;
  std::string withSuffix = name;
  if (NeedsHelpSuffix(withSuffix.c_str())) withSuffix += ".hlp";
  // The file shown so far stays open when the other one cannot be had.
  TopicRef r = OpenHelpDatabase(withSuffix.c_str());
  if (!IsTopicRef(r)) return false;
  if (DesktopHelp().file != 0) CloseHelpDatabase(DesktopHelp().file);
  DesktopHelp().current = 0;
  DesktopHelp().file = r;
  DesktopHelp().fileName = withSuffix;
  DesktopHelp().back.clear();
  return true;
}

// A topic by name in the open file ("file!name" opens that file first); 0 when not found.
TopicRef FindTopic(const std::string& name) {
  std::string topic = name;
  std::size_t bang = name.find('!');
  if (bang != std::string::npos) {
    if (!UseFile(name.substr(0, bang))) return 0;
    topic = name.substr(bang + 1);
  }
  if (DesktopHelp().file == 0 || topic.empty()) return 0;
  return LookupTopic(topic.c_str(), DesktopHelp().file);
}

TopicRef FindLink(const Link& link) {
  if (!link.isNumber) return FindTopic(link.name);
  const char target[4] = {0, static_cast<char>(link.number & 0xFF), static_cast<char>(link.number >> 8), 0};
  return DesktopHelp().file != 0 ? LookupTopic(target, DesktopHelp().file) : 0;
}

// Reads and expands a topic; false when it cannot be read.
bool Expand(TopicRef r, std::vector<std::uint8_t>& topic) {
  std::uint32_t n = CompressedSize(r);
  if (n == 0) return false;
  std::vector<std::uint8_t> stored(n);
  std::uint32_t m = ReadTopic(r, stored.data(), n);
  if (m == 0) return false;
  topic.assign(m, 0);
  return ExpandTopic(stored.data(), n, topic.data(), m, r) != ExpandResult::Failed;
}

// The title a topic shows: its first line without the blanks around it.
std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string TopicTitle(TopicRef r) {
  std::vector<std::uint8_t> topic;
  char text[256] = {};
  if (!Expand(r, topic) || GetLine(1, sizeof text, text, topic.data(), static_cast<std::uint32_t>(topic.size())) == 0)
    return "";
  return Trimmed(text);
}

// A topic by its name, or else by the title the user sees ("Completion Beeps"), in any case.
TopicRef FindTopicOrTitle(const std::string& text) {
  if (TopicRef r = FindTopic(text)) return r;
  const std::string wanted = Trimmed(text);
  for (TopicRef r = DesktopHelp().file; r != 0 && !wanted.empty(); r = NextTopic(r))
    if (SameName(TopicTitle(r), wanted)) return r;
  return 0;
}

// Reads and expands a topic into the lines and links; false when it cannot be read.
bool LoadTopic(TopicRef r) {
  DropSections();
  std::vector<std::uint8_t> topic;
  if (!Expand(r, topic)) return false;
  const std::uint32_t m = static_cast<std::uint32_t>(topic.size());
  DesktopHelp().lines.clear();
  DesktopHelp().links.clear();
  std::uint32_t count = CountLines(topic.data(), m);
  char text[256];
  HotspotPos spots[16];
  for (std::uint32_t k = 1; k <= count; ++k) {
    if (GetLine(k, sizeof text, text, topic.data(), m) == 0) break;
    DesktopHelp().lines.push_back(text);
    std::vector<Link> links;
    std::uint32_t found = std::min<std::uint32_t>(GetLineHotspots(k, spots, 16, topic.data(), m), 16);
    for (std::uint32_t i = 0; i < found; ++i) {
      Link link;
      const std::uint8_t* target = spots[i].target;
      if (target == nullptr) continue;
      if (TargetIsNumber(target)) {
        link.isNumber = true;
        link.number = TargetNumber(target);
      } else {
        link.name = reinterpret_cast<const char*>(target);
      }
      link.first = spots[i].firstColumn;
      link.last = spots[i].lastColumn;
      links.push_back(link);
    }
    DesktopHelp().links.push_back(links);
  }
  return true;
}

HWND Lines() { return GetDlgItem(DesktopHelp().window, IDC_HELP_LINES); }

// A line as listed: a mark in the gutter when it leads somewhere and, on a selected line with
// several cross-references, brackets around the one Enter follows; with where each
// cross-reference stands in it, so the list draws them as links.
struct ShownLine {
  std::string text;
  std::vector<ListLinkSpan> spans;
};

ShownLine Shown(std::size_t i, bool selected) {
  const std::string& line = DesktopHelp().lines[i];
  const std::vector<Link>& links = DesktopHelp().links[i];
  const bool brackets = selected && links.size() > 1 && DesktopHelp().chosen < links.size();
  ShownLine shown;
  shown.text = links.empty() ? "   " : "\xE2\x86\x92 ";
  std::size_t at = 0;  // bytes of the line copied so far
  for (std::size_t k = 0; k < links.size(); ++k) {
    const Link& l = links[k];
    const bool valid = l.first >= 1 && l.last >= l.first && l.last <= line.size() && l.first - 1u >= at;
    const std::size_t first = valid ? l.first - 1u : at, last = valid ? l.last : at;
    const bool marked = brackets && k == DesktopHelp().chosen && valid;
    shown.text += line.substr(at, first - at);
    if (marked) shown.text += '[';
    const int start = static_cast<int>(shown.text.size());
    shown.text += line.substr(first, last - first);
    shown.spans.push_back(ListLinkSpan{start, static_cast<int>(shown.text.size())});
    if (marked) shown.text += ']';
    at = last;
  }
  shown.text += line.substr(at);
  return shown;
}

HWND Lines();

// Puts line i in the list at its place (a new item when `insert`, else replacing it).
void ListLine(int i, bool selected, bool insert) {
  HWND list = Lines();
  const ShownLine shown = Shown(static_cast<std::size_t>(i), selected);
  if (!insert) SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
  SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(shown.text.c_str()));
  const ListItemLinks links{shown.spans.data(), static_cast<int>(shown.spans.size()), selected ? static_cast<int>(DesktopHelp().chosen) : -1};
  SendMessage(list, LB_SETITEMLINKS, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&links));
}

// Lists line i again, after its chosen cross-reference changed.
void Relist(int i, bool selected) {
  if (i < 0 || i >= static_cast<int>(DesktopHelp().lines.size())) return;
  ListLine(i, selected, false);
  if (selected) SendMessage(Lines(), LB_SETCURSEL, static_cast<WPARAM>(i), 0);
  if (selected) DesktopHelp().marked = i;
  else if (DesktopHelp().marked == i) DesktopHelp().marked = -1;
}

// Shows a topic in the window; `remember` keeps the one shown before for Back.
bool Show(TopicRef r, bool remember) {
  if (r == 0 || !LoadTopic(r)) return false;
  if (remember && DesktopHelp().current != 0 && DesktopHelp().current != r) {
    DesktopHelp().back.push_back(DesktopHelp().current);
    if (DesktopHelp().back.size() > kBackLimit) DesktopHelp().back.erase(DesktopHelp().back.begin());
  }
  DesktopHelp().current = r;
  DesktopHelp().chosen = 0;
  HWND list = Lines();
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  std::size_t first = DesktopHelp().links.size();
  for (std::size_t i = 0; i < DesktopHelp().links.size() && first == DesktopHelp().links.size(); ++i)
    if (!DesktopHelp().links[i].empty()) first = i;
  for (std::size_t i = 0; i < DesktopHelp().lines.size(); ++i) ListLine(static_cast<int>(i), i == first, true);
  DesktopHelp().marked = first < DesktopHelp().links.size() ? static_cast<int>(first) : -1;
  if (first < DesktopHelp().links.size()) SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(first), 0);
  SendMessage(list, LB_SETTOPINDEX, 0, 0);  // a topic opens at its top, wherever its first link is
  std::string title = "Help - " + BaseName(DesktopHelp().fileName);
  std::string heading = DesktopHelp().lines.empty() ? std::string() : DesktopHelp().lines[0];
  heading.erase(0, heading.find_first_not_of(' '));
  heading.erase(heading.find_last_not_of(' ') + 1);
  if (!heading.empty()) title += " - " + heading;
  SetWindowText(DesktopHelp().window, title.c_str());
  return true;
}

int Selected() { return static_cast<int>(SendMessage(Lines(), LB_GETCURSEL, 0, 0)); }

void Follow(int line) {
  if (line < 0 || line >= static_cast<int>(DesktopHelp().links.size()) ||
      DesktopHelp().links[static_cast<std::size_t>(line)].empty()) {
    MessageBeep(0);
    return;
  }
  const std::vector<Link>& links = DesktopHelp().links[static_cast<std::size_t>(line)];
  Link link = links[DesktopHelp().chosen < links.size() ? DesktopHelp().chosen : 0];
  if (!Show(FindLink(link), true)) MessageBox(BoxOwner(), "The topic was not found", "Help", MB_OK);
}

// Moves the choice to line `to` and its cross-reference `chosen`, listing both lines again.
void Choose(int from, int to, std::size_t chosen) {
  DesktopHelp().chosen = chosen;
  if (from != to && from >= 0 && from < static_cast<int>(DesktopHelp().links.size()) &&
      !DesktopHelp().links[static_cast<std::size_t>(from)].empty())
    Relist(from, false);
  if (to >= 0 && to < static_cast<int>(DesktopHelp().links.size()) &&
      !DesktopHelp().links[static_cast<std::size_t>(to)].empty())
    Relist(to, true);
  else
    SendMessage(Lines(), LB_SETCURSEL, static_cast<WPARAM>(to), 0);
}

// Chooses the next (or previous) cross-reference: in the selected line, then in the lines around.
void StepLink(bool backwards) {
  int n = static_cast<int>(DesktopHelp().links.size());
  int from = Selected();
  if (from >= 0 && from < n) {
    std::size_t count = DesktopHelp().links[static_cast<std::size_t>(from)].size();
    if (!backwards && DesktopHelp().chosen + 1 < count) return Choose(from, from, DesktopHelp().chosen + 1);
    if (backwards && DesktopHelp().chosen > 0 && DesktopHelp().chosen < count) return Choose(from, from, DesktopHelp().chosen - 1);
  }
  for (int step = 1; step <= n; ++step) {
    int i = ((from + (backwards ? -step : step)) % n + n) % n;
    std::size_t count = DesktopHelp().links[static_cast<std::size_t>(i)].size();
    if (count != 0) return Choose(from, i, backwards ? count - 1 : 0);
  }
  MessageBeep(0);
}

// A letter chooses the next cross-reference whose text starts with it; a capital, the previous.
void StepToLetter(char letter) {
  const bool backwards = base::IsAsciiUpper(letter);
  std::vector<std::pair<int, std::size_t>> all;  // every cross-reference in reading order
  for (std::size_t i = 0; i < DesktopHelp().links.size(); ++i)
    for (std::size_t j = 0; j < DesktopHelp().links[i].size(); ++j) all.push_back({static_cast<int>(i), j});
  const int n = static_cast<int>(all.size());
  const int from = Selected();
  int at = -1;
  for (int k = 0; k < n; ++k)
    if (all[static_cast<std::size_t>(k)].first == from &&
        all[static_cast<std::size_t>(k)].second == DesktopHelp().chosen)
      at = k;
  for (int step = 1; step <= n; ++step) {
    const int k = (((at < 0 ? (backwards ? 0 : -1) : at) + (backwards ? -step : step)) % n + n) % n;
    const auto [line, index] = all[static_cast<std::size_t>(k)];
    const Link& l = DesktopHelp().links[static_cast<std::size_t>(line)][index];
    const std::string& text = DesktopHelp().lines[static_cast<std::size_t>(line)];
    if (l.first >= 1 && l.first <= text.size() && base::AsciiUpper(text[l.first - 1]) == base::AsciiUpper(letter))
      return Choose(from, line, index);
  }
  MessageBeep(0);
}

// A single click on a cross-reference follows it.
void FollowClicked() {
  const int line = Selected();
  const LRESULT hit = SendMessage(Lines(), LB_GETLINKHIT, 0, 0);
  if (line < 0 || line >= static_cast<int>(DesktopHelp().links.size()) || hit < 0 ||
      static_cast<std::size_t>(hit) >= DesktopHelp().links[static_cast<std::size_t>(line)].size())
    return;
  Choose(DesktopHelp().marked, line, static_cast<std::size_t>(hit));
  Follow(line);
}

// The user moved the selection in the list: the new line's first cross-reference is chosen.
void SelectionMoved() { Choose(DesktopHelp().marked, Selected(), 0); }

void GoBack() {
  if (DesktopHelp().back.empty()) {
    MessageBeep(0);
    return;
  }
  TopicRef r = DesktopHelp().back.back();
  DesktopHelp().back.pop_back();
  Show(r, false);
}

void Search() {
  char text[128] = {};
  GetDlgItemText(DesktopHelp().window, IDC_HELP_SEARCH_TEXT, text, sizeof text);
  if (text[0] == '\0' || !Show(FindTopicOrTitle(text), true)) MessageBox(BoxOwner(), "The topic was not found", "Help", MB_OK);
}

void Layout(HWND hwnd) {
  Surface* s = CurrentSurface();
  if (s == nullptr) return;
  RECT c;
  GetClientRect(hwnd, &c);
  SurfaceMetrics m = s->Metrics();
  int gap = std::max(1, s->AverageCharWidth() / 2);
  int y = c.bottom - c.top > 3 * m.buttonHeight ? gap : 0;
  MoveWindow(Lines(), 0, y + m.buttonHeight + gap, c.right, std::max(1, static_cast<int>(c.bottom) - y - m.buttonHeight - gap), TRUE);
}

// The buttons and the search field in one row at the top, the lines below.
void CreateControls(HWND hwnd) {
  Surface* s = CurrentSurface();
  SurfaceMetrics m = s->Metrics();
  int avg = s->AverageCharWidth();
  int gap = std::max(1, avg / 2);
  struct Item { const char* text; int id; };
  const Item buttons[] = {{"&Index", IDC_HELP_INDEX}, {"&Back", IDC_HELP_BACK}, {"<<", IDC_HELP_PREVIOUS}, {">>", IDC_HELP_NEXT}};
  int x = gap;
  for (const Item& b : buttons) {
    int w = s->TextWidth(b.text, true) + 3 * avg;
    CreateWindow("Button", b.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, gap, w, m.buttonHeight, hwnd,
                 static_cast<HMENU>(b.id), 0, nullptr);
    x += w + gap;
  }
  int fieldWidth = 16 * avg;
  CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, x + gap, gap + (m.buttonHeight - m.lineHeight - 4) / 2,
               fieldWidth, std::min(m.buttonHeight, m.lineHeight + 4), hwnd, static_cast<HMENU>(IDC_HELP_SEARCH_TEXT), 0, nullptr);
  SendDlgItemMessage(hwnd, IDC_HELP_SEARCH_TEXT, EM_LIMITTEXT, 64, 0);
  x += fieldWidth + 2 * gap;
  CreateWindow("Button", "&Search", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, gap, s->TextWidth("&Search", true) + 3 * avg,
               m.buttonHeight, hwnd, static_cast<HMENU>(IDC_HELP_SEARCH), 0, nullptr);
  HWND lines = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 0, 1, 1, hwnd,
                            static_cast<HMENU>(IDC_HELP_LINES), 0, nullptr);
  // Help texts line up in columns: a fixed-pitch font.
  SendMessage(lines, WM_SETFONT, GetStockObject(SYSTEM_FIXED_FONT), 0);
}

bool IsNavigationKey(WPARAM key) {
  const BuildKeys& k = CurrentBuild().keys;
  return key == k.up || key == k.down || key == k.home || key == k.end || key == k.pageUp || key == k.pageDown;
}

LRESULT HelpWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      DesktopHelp().window = hwnd;
      CreateControls(hwnd);
      return 0;
    case WM_SIZE:
      Layout(hwnd);
      return 0;
    case WM_KEYDOWN:
      if (IsNavigationKey(wParam)) SendMessage(Lines(), WM_KEYDOWN, wParam, lParam);
      else if (IsShiftTabKey(wParam) && CurrentBuild().keys.shiftTab != 0) StepLink(true);
      return 0;
    case WM_SYSCHAR:
      // Alt with the marked letter presses that button.
      switch (base::AsciiUpper(static_cast<char>(wParam))) {
        case 'I': PostMessage(hwnd, WM_COMMAND, IDC_HELP_INDEX, 0); return 0;
        case 'B': PostMessage(hwnd, WM_COMMAND, IDC_HELP_BACK, 0); return 0;
        case 'S': PostMessage(hwnd, WM_COMMAND, IDC_HELP_SEARCH, 0); return 0;
        default: return DefWindowProc(hwnd, message, wParam, lParam);
      }
    case WM_CHAR:
      // The keys of the terminal viewer: Ctrl+S searches, Ctrl+N and Ctrl+P step through the
      // topics, Ctrl+B goes back, a letter picks the next cross-reference starting with it.
      if (wParam == kCtrlS) SetFocus(GetDlgItem(hwnd, IDC_HELP_SEARCH_TEXT));
      else if (wParam == kCtrlN) PostMessage(hwnd, WM_COMMAND, IDC_HELP_NEXT, 0);
      else if (wParam == kCtrlP) PostMessage(hwnd, WM_COMMAND, IDC_HELP_PREVIOUS, 0);
      else if (wParam == kCtrlB) GoBack();
      else if (wParam < 0x80 && std::isalpha(static_cast<int>(wParam))) StepToLetter(static_cast<char>(wParam));
      else if (wParam == VK_RETURN && GetFocus() == GetDlgItem(hwnd, IDC_HELP_SEARCH_TEXT)) PostMessage(hwnd, WM_COMMAND, IDC_HELP_SEARCH, 0);
      else if (wParam == VK_RETURN) Follow(Selected());
      else if (wParam == VK_BACK) GoBack();
      else if (wParam == VK_TAB) StepLink(IsShiftTabKey(VK_TAB));
      else if (wParam == VK_ESCAPE) PostMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_COMMAND: {
      switch (wParam) {
        case IDC_HELP_INDEX:
          if (!Show(FindTopic("h.index"), true)) MessageBox(BoxOwner(), "The topic was not found", "Help", MB_OK);
          break;
        case IDC_HELP_BACK: GoBack(); break;
        case IDC_HELP_PREVIOUS:
        case IDC_HELP_NEXT: {
          TopicRef r = wParam == IDC_HELP_NEXT ? NextTopic(DesktopHelp().current) : PrevTopic(DesktopHelp().current);
          if (!Show(r, true)) MessageBeep(0);
          break;
        }
        case IDC_HELP_SEARCH: Search(); break;
        case IDC_HELP_LINES:
          if (HIWORD(lParam) == LBN_DBLCLK) Follow(Selected());
          else if (HIWORD(lParam) == LBN_LINKCLICK) FollowClicked();
          else if (HIWORD(lParam) == LBN_SELCHANGE) SelectionMoved();
          break;
        case IDC_HELP_SEARCH_TEXT: return 0;  // the field keeps the focus while typing
        default: return 0;
      }
      if (IsWindow(hwnd)) SetFocus(hwnd);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      if (DesktopHelp().window == hwnd) DesktopHelp().window = 0;
      if (IsWindow(DesktopHelp().focusBefore) && IsWindowEnabled(DesktopHelp().focusBefore)) SetFocus(DesktopHelp().focusBefore);
      DesktopHelp().focusBefore = 0;
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

bool RegisterHelpClass() {
  WNDCLASS wc{};
  if (GetClassInfo(0, kClassName, &wc)) return true;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = HelpWindowProc;
  wc.hbrBackground = CreateSolidBrush(RGB(255, 255, 255));
  wc.lpszClassName = kClassName;
  return RegisterClass(&wc) != 0;
}

HWND OpenWindow() {
  HWND focus = GetFocus();
  if (focus != 0 && focus != DesktopHelp().window && GetParent(focus) != DesktopHelp().window) DesktopHelp().focusBefore = focus;
  if (IsWindow(DesktopHelp().window)) {
    BringWindowToTop(DesktopHelp().window);
    SetFocus(DesktopHelp().window);
    return DesktopHelp().window;
  }
  if (!RegisterHelpClass()) return 0;
  Surface* s = CurrentSurface();
  int sw = s != nullptr ? s->Width() : 80, sh = s != nullptr ? s->Height() : 25;
  // Over the window that asked, where it is now, and kept on the screen; owned by it, so the
  // window manager keeps the two together.
  RECT over{0, 0, sw, sh};
  if (DesktopHelp().asker != 0) GetWindowRect(DesktopHelp().asker, &over);
  const int w = std::min(sw, std::max(static_cast<int>(over.right - over.left) * 3 / 4, std::min(sw, 480)));
  const int h = std::min(sh, std::max(static_cast<int>(over.bottom - over.top) * 3 / 4, std::min(sh, 320)));
  const int x = std::max(0, std::min(static_cast<int>(over.left + (over.right - over.left - w) / 2 + (over.right - over.left) / 12), sw - w));
  const int y = std::max(0, std::min(static_cast<int>(over.top + (over.bottom - over.top - h) / 2 + (over.bottom - over.top) / 12), sh - h));
  HWND hwnd = CreateWindow(kClassName, "Help", WS_OVERLAPPEDWINDOW, x, y, w, h, DesktopHelp().asker, 0, 0, nullptr);
  if (hwnd == 0) return 0;
  ShowWindow(hwnd, SW_SHOW);
  SetFocus(hwnd);
  return hwnd;
}

bool HasTopic(const char* name) { return DesktopHelp().file != 0 && LookupTopic(name, DesktopHelp().file) != 0; }

}  // namespace

std::string DesktopHelpContextTopic(unsigned long context, bool (*fileHasTopic)(const char* name)) {
  return ContextTopicName(context, fileHasTopic);
}

HWND DesktopHelpWindow() { return IsWindow(DesktopHelp().window) ? DesktopHelp().window : 0; }

const std::vector<std::string>& DesktopHelpLines() { return DesktopHelp().lines; }

BOOL DesktopHelp(HWND asker, const char* file, WORD command, LPARAM datum) {
  // The program's window behind the asker: a dialog that asks for help goes before its help.
  HWND top = asker;
  while (top != 0 && (GetWindowStyle(top) & WS_CHILD) != 0) top = GetParent(top);
  while (top != 0 && IsDialogWindow(top) && GetWindow(top, GW_OWNER) != 0) top = GetWindow(top, GW_OWNER);
  if (top != 0 && top != DesktopHelp().window && IsWindow(top)) DesktopHelp().asker = top;
  if (command == HELP_QUIT) {
    if (IsWindow(DesktopHelp().window)) DestroyWindow(DesktopHelp().window);
    DesktopHelp().window = 0;
    DesktopHelp().current = 0;
    DesktopHelp().back.clear();
    CloseFile();
    return TRUE;
  }
  if (file == nullptr || file[0] == '\0' || !UseFile(file)) {
    MessageBox(BoxOwner(), "The help file was not found", "Help", MB_ICONEXCLAMATION);
    return FALSE;
  }
  std::string name;
  switch (command) {
    case HELP_CONTEXT: name = DesktopHelpContextTopic(static_cast<unsigned long>(datum), HasTopic); break;
    case HELP_INDEX: name = "h.index"; break;
    case HELP_HELPONHELP: name = "h.default"; break;
    case HELP_KEY: name = datum != 0 ? reinterpret_cast<const char*>(datum) : ""; break;
    default: return FALSE;
  }
  TopicRef r = FindTopic(name);
  if (r == 0) {
    MessageBox(BoxOwner(), "The topic was not found", "Help", MB_OK);
    return FALSE;
  }
  if (OpenWindow() == 0) return FALSE;
  return Show(r, true) ? TRUE : FALSE;
}

}  // namespace helpview
