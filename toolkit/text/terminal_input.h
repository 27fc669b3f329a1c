// Turns the bytes a terminal sends into the kit's key, character and mouse events.
//
// How they become the kit's input (TerminalDriver::Feed does exactly this):
//   Key    -> KitKeyDown(code): a key-down (256) with the kit code as wParam; in the text kit the
//             codes below 0x100 (Enter 13, Escape 27, Tab 9, Backspace 8) arrive as characters
//             (258), as on DOS. Alt+letter arrives as a Key with kModAlt and the PC Alt code
//             (the letter's scan code x 256, Alt+F 0x2100): KitAltChar(AltKeyLetter(code)),
//             the system character (262) the menu bar's hot keys answer.
//   Char   -> a printable code point or a Ctrl letter 1..26 (kModCtrl): ASCII through
//             KitKeyDown (the kit posts a character, 258), 0x80..0xFF through KitChar; with
//             kModAlt, KitAltChar. The kit's characters have eight bits; others are dropped.
//   Mouse  -> left Press: WM_LBUTTONDOWN (513), or WM_LBUTTONDBLCLK (515) when doubleClick is
//             set; left Release: WM_LBUTTONUP (514); Drag: WM_MOUSEMOVE (512); right button:
//             WM_RBUTTONDOWN/UP; WheelUp/WheelDown: three Up/Down keys. x, y are screen cells,
//             0-based (KitMouse).
//   Resize -> KitResize(x columns, y rows), at least 80x25; the kit re-lays out and repaints.
// A terminal reports no key releases: KitReleaseKeys() before each new input keeps a key down
// (GetKeyState(F1) < 0 while a menu is open) until the next input arrives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace text {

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
  // Alt+letter as the letter with the meta bit, sent as UTF-8 (xterm's default: Alt+F comes as
  // U+00E6): the code points U+00B0..U+00B9, U+00C1..U+00DA and U+00E1..U+00FA read as Alt with
  // the digit or letter, until the terminal is seen sending Escape before an Alt letter or
  // reports (CSI ? 1036 ; 1 $ y) that it does.
  bool utf8MetaBit = false;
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
  bool escapeAltSeen_ = false;
};

}  // namespace text
