// Everything the kit keeps between calls, in one record behind one accessor: what a program
// attached (its driver, surface, build, resources and message-box sink, kept by KitReset) and
// what a session made (windows, classes, menus, brushes, icons, the queue, focus, hooks, keys,
// menu tracking, a thumb drag; KitReset clears it in one assignment).
#pragma once

#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "toolkit/core/build.h"
#include "toolkit/core/menu_internal.h"
#include "toolkit/core/message_box.h"
#include "toolkit/core/resource.h"
#include "toolkit/core/window_internal.h"

class Driver;
class Surface;

struct KitAttachments {
  Driver* driver = nullptr;
  Surface* surface = nullptr;
  const BuildDescription* build = &TextKitBuild;
  const ResourceSet* resources = nullptr;
  MessageBoxSink messageBoxSink = nullptr;
};

struct Brush {
  bool used = false;
  COLORREF color = 0;
};

// A thumb being dragged: the window whose bar it is, which bar, who is told, the bar's cells.
struct ThumbDrag {
  HWND hwnd = 0;
  int bar = SB_VERT;
  HWND notify = 0;
  RECT rect{};
  bool vertical = true;
};

// The entries of the current directory as one pass read them; kept until the next wait for
// input, so that the two lists of a dialog, filled one after the other, share one pass.
struct DirectoryEntry {
  std::string name;
  unsigned char type;  // DT_DIR, DT_REG, or DT_UNKNOWN until a stat tells (for links, too)
};

struct DirectoryScan {
  bool valid = false;
  unsigned long waits = 0;
  dev_t device = 0;
  ino_t inode = 0;
  timespec changed{};
  std::vector<DirectoryEntry> entries;
};

// The open-file dialog running now: its mask and the file chosen.
struct OpenFileState {
  std::string mask;
  std::string chosen;
};

struct KitSession {
  // Windows and their classes.
  std::vector<std::unique_ptr<Window>> windows = std::vector<std::unique_ptr<Window>>(1);
  std::vector<HWND> topLevels;
  HWND nextHandle = 1;
  std::vector<WindowClassRecord> classes;
  bool systemClassesRegistered = false;
  // The message queue.
  std::deque<MSG> queue;
  bool quitPending = false;
  int quitCode = 0;
  unsigned long inputWaits = 0;
  // Input, focus and hooks.
  std::vector<bool> keysDown = std::vector<bool>(0x10000, false);
  std::vector<WPARAM> heldKeys;
  int beeps = 0;
  HWND focus = 0;
  HWND capture = 0;
  std::vector<HOOKPROC> filterHooks;
  // Painting.
  bool dirty = true;
  bool composing = false;
  // Menus and menu tracking.
  std::vector<Menu> menus;
  MenuTrackView menuView;
  int menuInputSerial = 0;
  WPARAM menuSentW = 0;
  LPARAM menuSentL = -1;
  // True while the bar is in its dropped state: moving along it opens each title's pop-up, even
  // after passing a plain title that has none.
  bool menuBarDropped = false;
  // Brushes and icons handed out.
  std::vector<Brush> brushes;
  std::vector<const char*> icons;
  // Scroll bars, the open-file dialog and its directory lists.
  ThumbDrag thumbDrag;
  OpenFileState* openFile = nullptr;
  DirectoryScan directoryScan;
};

struct KitState {
  KitAttachments attached;
  KitSession session;
};

KitState& Kit();
