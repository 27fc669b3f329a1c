// Turns the bytes a terminal sends into the kit's key, character and mouse events.
//
// How the kit turns these events into messages:
//   Key    -> key-down (256), wParam = code (a kit key code below). Alt+letter arrives as a Key
//             with kModAlt set and the PC Alt code (letter's scan code x 256, e.g. Alt+F 0x2100;
//             AltKeyLetter() gives the letter back) for the menu bar's hot keys.
//   Char   -> character (258), wParam = code: a printable code point, or a Ctrl letter 1..26
//             (kModCtrl set). Enter, Escape, Backspace and Tab arrive as Key, never as Char.
//   Mouse  -> Press of button 0: left button down (513), or left double click (515) when
//             doubleClick is set; Release of button 0: left button up (514); Drag: mouse move
//             (512) with the button held; buttons 1 and 2 likewise as middle/right messages;
//             WheelUp/WheelDown: a scroll of three lines up/down at (x, y) (the kit's vertical
//             scroll message, line up 0 / line down 1, to the window under the pointer).
//             lParam = MAKELPARAM(x, y) in screen cells, 0-based.
//   Resize -> the terminal now has x columns and y rows: the kit re-lays out and repaints.
// A terminal reports no key releases. For key-state queries (GetKeyState(F1) < 0 while a menu
// is open), treat the key as down from its key-down until the idle pass that follows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

// Kit key codes (extended keys as scan code x 256).
namespace kitkey {
constexpr std::uint32_t Backspace = 8;
constexpr std::uint32_t Tab = 9;
constexpr std::uint32_t Enter = 13;
constexpr std::uint32_t Escape = 27;
constexpr std::uint32_t ShiftTab = 0x0F03;
constexpr std::uint32_t F1 = 0x3B00;  // F1..F10: 0x3B00..0x4400
constexpr std::uint32_t F10 = 0x4400;
constexpr std::uint32_t F11 = 0x8500;
constexpr std::uint32_t F12 = 0x8600;
constexpr std::uint32_t Home = 0x4700;
constexpr std::uint32_t Up = 0x4800;
constexpr std::uint32_t PageUp = 0x4900;
constexpr std::uint32_t Left = 0x4B00;
constexpr std::uint32_t Right = 0x4D00;
constexpr std::uint32_t End = 0x4F00;
constexpr std::uint32_t Down = 0x5000;
constexpr std::uint32_t PageDown = 0x5100;
constexpr std::uint32_t Insert = 0x5200;
constexpr std::uint32_t Delete = 0x5300;
constexpr std::uint32_t Function(int n) { return n <= 10 ? 0x3A00u + 0x100u * n : 0x8500u + 0x100u * (n - 11); }
}  // namespace kitkey

// The PC Alt code of a letter or digit (Alt+F 0x2100, Alt+1 0x7800), 0 for other characters.
std::uint32_t AltKeyCode(char32_t ch);
// The lower-case letter or digit of a PC Alt code, 0 when the code is not one.
char AltKeyLetter(std::uint32_t code);
// A readable name of a key code ("F1", "Up", "Shift+Tab", "Alt+F", "Enter"), for logs and demos.
const char* KeyName(std::uint32_t code);

constexpr std::uint8_t kModShift = 1;
constexpr std::uint8_t kModAlt = 2;
constexpr std::uint8_t kModCtrl = 4;

enum class TermEventKind : std::uint8_t { Key, Char, Mouse, Resize };
enum class MouseAction : std::uint8_t { Press, Release, Drag, WheelUp, WheelDown };

struct TermEvent {
  TermEventKind kind = TermEventKind::Key;
  std::uint32_t code = 0;   // Key: kit key code; Char: code point
  std::uint8_t mods = 0;    // kModShift | kModAlt | kModCtrl
  int x = 0;                // Mouse: column (0-based); Resize: columns
  int y = 0;                // Mouse: row (0-based); Resize: rows
  std::uint8_t button = 0;  // Mouse: 0 left, 1 middle, 2 right
  MouseAction action = MouseAction::Press;
  bool doubleClick = false;  // Mouse: second left press at the same cell in time
};

struct InputDecoderOptions {
  bool utf8 = true;            // bytes from 0x80 are UTF-8; otherwise the high bit means Alt
  int escapeDelayMs = 30;      // a lone ESC becomes Escape after this long without more bytes
  int partialDelayMs = 150;    // how long an incomplete UTF-8 character may wait for the rest
  int doubleClickMs = 400;
};

class InputDecoder {
 public:
  explicit InputDecoder(InputDecoderOptions options = {}) : options_(options) {}

  // Takes bytes read at time `nowMs` (a monotonic clock in milliseconds).
  void Feed(const std::uint8_t* bytes, std::size_t count, std::int64_t nowMs);
  // Resolves what is still pending once Deadline() has passed (a lone ESC becomes Escape).
  void Timeout(std::int64_t nowMs);
  // When Timeout() should be called, or -1 when nothing is pending.
  std::int64_t Deadline() const;
  // Takes the next decoded event.
  bool Next(TermEvent& event);
  bool HasEvents() const { return !events_.empty(); }

 private:
  void Decode(bool final);
  std::size_t ParseOne(bool final);
  std::size_t ParseEscape(bool final);
  std::size_t ParseCsi(std::size_t start, bool final, std::uint8_t extraMods);
  std::size_t ParseSs3(std::size_t start, bool final, std::uint8_t extraMods);
  std::size_t ParseSgrMouse(std::size_t start, bool final);
  std::size_t ParseX10Mouse(std::size_t start, bool final);
  std::size_t ParseHigh(bool final);
  void Mouse(int b, int x, int y, bool release);
  void Key(std::uint32_t code, std::uint8_t mods = 0);
  void Char(char32_t cp, std::uint8_t mods = 0);
  void AltChar(char32_t ch);

  InputDecoderOptions options_;
  std::uint8_t buf_[64] = {};
  std::size_t len_ = 0;
  std::int64_t pendingSince_ = 0;
  std::int64_t now_ = 0;
  std::deque<TermEvent> events_;
  bool lastLeftValid_ = false;
  int lastLeftX_ = 0, lastLeftY_ = 0;
  std::int64_t lastLeftTime_ = 0;
  std::uint8_t x10Button_ = 0;
  bool skipping_ = false;
};
