// The build description: the values in which the text kit and the pixel kit differ.
#pragma once

#include "types.h"

struct BuildKeys {
  WPARAM up, down, left, right, home, end, pageUp, pageDown, insert, del;
  WPARAM f1, f10;
  WPARAM shiftTab;  // 0: Shift+Tab is Tab with Shift down
  WPARAM shift;     // the key whose state tells Shift (0: none)
};

// A whole style word of the text kit's own programs and the Windows style bits it stands for.
struct StyleAlias {
  DWORD kitStyle;
  DWORD windowsStyle;
};

struct BuildDescription {
  const char* name;
  BuildKeys keys;
  UINT mbYesNo;          // MessageBox button set Yes/No
  UINT mfChecked;        // CheckMenuItem check flag
  int messageFilterHook; // hook number of the message-filter hook
  char hotKeyMark;       // marks the hot-key letter in control and menu texts
  // The character a key-down of this key gives, 0 when it gives none.
  int (*charOfKey)(WPARAM key, bool shiftDown);
  // True: a key with an ASCII code (below 0x100) arrives as one character message, as on DOS, and
  // only extended keys arrive as key-downs. False: every key arrives as a key-down that
  // TranslateMessage turns into a character.
  bool asciiKeysAsCharacters;
  // Style words that mean a set of Windows style bits in this build (matched whole).
  const StyleAlias* styleAliases;
  int styleAliasCount;
  // True: a click on the control-menu box (or Alt+Space) opens the window's control menu, a
  // double click closes. False: a click on the box closes the window.
  bool controlMenu = false;
};

extern const BuildDescription TextKitBuild;
extern const BuildDescription PixelKitBuild;

// The build the kit runs as; the text kit until a program says otherwise.
const BuildDescription& CurrentBuild();
void SetBuild(const BuildDescription& build);

// Common key codes, the same in both builds.
constexpr WPARAM VK_BACK = 8;
constexpr WPARAM VK_TAB = 9;
constexpr WPARAM VK_RETURN = 13;
constexpr WPARAM VK_ESCAPE = 27;
constexpr WPARAM VK_SPACE = 32;

// Windows virtual keys of the pixel kit.
constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_CONTROL = 0x11;
constexpr WPARAM VK_MENU = 0x12;
constexpr WPARAM VK_PRIOR = 0x21;
constexpr WPARAM VK_NEXT = 0x22;
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_INSERT = 0x2D;
constexpr WPARAM VK_DELETE = 0x2E;
constexpr WPARAM VK_F1 = 0x70;
constexpr WPARAM VK_F10 = 0x79;

// The Windows style bits a style word stands for in the current build.
DWORD TranslateStyle(DWORD style);

// Key helpers over the current build.
bool IsShiftTabKey(WPARAM key);
