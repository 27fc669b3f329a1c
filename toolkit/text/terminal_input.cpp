/*
 * Turns raw terminal bytes into a queue of key, character and mouse events. Feed appends bytes to
 * a buffer and Decode takes one item at a time off its front through ParseOne, which hands high
 * bytes, escape sequences and mouse reports to their own parsers. Each parser returns how many
 * bytes it used, or 0 to wait for more; with `final` set it must settle with what is there and
 * never returns 0. The caller drains events with Next and calls Timeout once Deadline has passed,
 * since a lone Escape can only be told from the start of a sequence by waiting.
 */
#include "toolkit/text/terminal_input.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/ascii.h"
#include "toolkit/text/terminal_cells.h"

namespace text {
namespace {

constexpr std::uint8_t ESC = 0x1B;
// How far a CSI or SGR mouse sequence may run before its parser gives up and sets skipping_, which
// makes ParseOne drop the rest.
constexpr std::size_t kMaxSequence = 32;
constexpr int kMetaSendsEscape = 1036;  // the DEC private mode of xterm's metaSendsEscape

// PC scan codes of the letters a..z.
constexpr std::uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                          0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                          0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// A code point that is a letter or digit with the meta bit (0x80) added.
bool MetaBitAlt(char32_t cp) {
  // For example U+00E1 minus the bit is 0x61, 'a', so it can stand for Alt+a; U+00E9 likewise
  // gives 'e'.
  if (cp < 0x80 || cp > 0xFF) return false;
  const char32_t c = cp & 0x7F;
  return base::IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

// The parameter is one more than a bit mask: 1 Shift, 2 Alt, 4 Ctrl, 8 Meta, with Meta folded into
// Alt. So 5 gives mask 4, Ctrl, and 6 gives mask 5, Shift and Ctrl. An absent parameter arrives as
// 0 and, like 1, means no modifiers.
std::uint8_t ModsFromParam(int p) {
  if (p < 2) return 0;
  const int m = p - 1;
  std::uint8_t mods = 0;
  if (m & 1) mods |= kModShift;
  if (m & (2 | 8)) mods |= kModAlt;
  if (m & 4) mods |= kModCtrl;
  return mods;
}

// The key of a "CSI n ~" sequence.
std::uint32_t TildeKey(int n) {
  switch (n) {
    case 1: case 7: return kitkey::Home;
    case 2: return kitkey::Insert;
    case 3: return kitkey::Delete;
    case 4: case 8: return kitkey::End;
    case 5: return kitkey::PageUp;
    case 6: return kitkey::PageDown;
    // The numbering has gaps at 16 and 22, so the offset grows by one after each: 15 is F5, 17 is
    // F6, 21 is F10 and 23 is F11.
    case 11: case 12: case 13: case 14: case 15: return kitkey::Function(n - 10);
    case 17: case 18: case 19: case 20: case 21: return kitkey::Function(n - 11);
    case 23: case 24: return kitkey::Function(n - 12);
    default: return 0;
  }
}

// The key of a CSI or SS3 sequence ending in a letter.
std::uint32_t LetterKey(std::uint8_t final) {
  switch (final) {
    case 'A': return kitkey::Up;
    case 'B': return kitkey::Down;
    case 'C': return kitkey::Right;
    case 'D': return kitkey::Left;
    case 'H': return kitkey::Home;
    case 'F': return kitkey::End;
    case 'P': return kitkey::F1;
    case 'Q': return kitkey::Function(2);
    case 'R': return kitkey::Function(3);
    case 'S': return kitkey::Function(4);
    default: return 0;
  }
}

}  // namespace

// The code holds the scan code in its high byte and zero in its low byte: 'a' gives 0x1E00, '1'
// gives 0x7800 and '0', which follows '9', gives 0x8100. Upper case gives the same code as lower
// case, so a caller that cares about Shift must look at `ch` itself. 0 means the character has no
// such code.
std::uint32_t AltKeyCode(char32_t ch) {
  ch = base::AsciiLower(ch);
  if (ch >= 'a' && ch <= 'z') return static_cast<std::uint32_t>(kLetterScan[ch - 'a']) << 8;
  if (ch >= '1' && ch <= '9') return (0x78u + (ch - '1')) << 8;
  if (ch == '0') return 0x8100;
  return 0;
}

// The inverse of AltKeyCode: 0x1E00 gives 'a' and 0x8100 gives '0'. Letters come back in lower
// case, and 0 means the code is not an Alt letter or digit.
char AltKeyLetter(std::uint32_t code) {
  if ((code & 0xFF) != 0) return 0;
  const std::uint32_t scan = code >> 8;
  for (int i = 0; i < 26; ++i)
    if (kLetterScan[i] == scan) return static_cast<char>('a' + i);
  if (scan >= 0x78 && scan <= 0x80) return static_cast<char>('1' + (scan - 0x78));
  if (scan == 0x81) return '0';
  return 0;
}

// Looks at the code alone, so modifiers kept apart in an event do not show in the name. The
// strings are static and need no freeing; an unknown code gives "?", never null.
const char* KeyName(std::uint32_t code) {
  static const struct {
    std::uint32_t code;
    const char* name;
  } kNames[] = {
      {kitkey::Backspace, "Backspace"}, {kitkey::Tab, "Tab"}, {kitkey::Enter, "Enter"},
      {kitkey::Escape, "Escape"}, {kitkey::ShiftTab, "Shift+Tab"}, {kitkey::Home, "Home"},
      {kitkey::Up, "Up"}, {kitkey::PageUp, "PageUp"}, {kitkey::Left, "Left"},
      {kitkey::Right, "Right"}, {kitkey::End, "End"}, {kitkey::Down, "Down"},
      {kitkey::PageDown, "PageDown"}, {kitkey::Insert, "Insert"}, {kitkey::Delete, "Delete"},
      {0x3B00, "F1"}, {0x3C00, "F2"}, {0x3D00, "F3"}, {0x3E00, "F4"}, {0x3F00, "F5"},
      {0x4000, "F6"}, {0x4100, "F7"}, {0x4200, "F8"}, {0x4300, "F9"}, {0x4400, "F10"},
      {kitkey::F11, "F11"}, {kitkey::F12, "F12"},
  };
  for (const auto& n : kNames)
    if (n.code == code) return n.name;
  static const char* const kAlt[] = {"Alt+A", "Alt+B", "Alt+C", "Alt+D", "Alt+E", "Alt+F", "Alt+G",
                                     "Alt+H", "Alt+I", "Alt+J", "Alt+K", "Alt+L", "Alt+M", "Alt+N",
                                     "Alt+O", "Alt+P", "Alt+Q", "Alt+R", "Alt+S", "Alt+T", "Alt+U",
                                     "Alt+V", "Alt+W", "Alt+X", "Alt+Y", "Alt+Z"};
  static const char* const kAltDigit[] = {"Alt+0", "Alt+1", "Alt+2", "Alt+3", "Alt+4",
                                          "Alt+5", "Alt+6", "Alt+7", "Alt+8", "Alt+9"};
  const char letter = AltKeyLetter(code);
  if (letter >= 'a' && letter <= 'z') return kAlt[letter - 'a'];
  if (letter >= '0' && letter <= '9') return kAltDigit[letter - '0'];
  return "?";
}

void InputDecoder::Feed(const std::uint8_t* bytes, std::size_t count, std::int64_t nowMs) {
  now_ = nowMs;
  while (count > 0) {
    // The wait is timed from the first byte of a pending item; later bytes of the same item do not
    // extend it.
    if (len_ == 0) pendingSince_ = nowMs;
    const std::size_t room = sizeof buf_ - len_;
    const std::size_t take = count < room ? count : room;
    std::memcpy(buf_ + len_, bytes, take);
    len_ += take;
    bytes += take;
    count -= take;
    Decode(false);
    // A buffer that is full and still waiting is forced out here. Otherwise `room` would be 0 on
    // the next pass, nothing would be copied and the loop would not end.
    if (len_ == sizeof buf_) Decode(true);
  }
}

void InputDecoder::Timeout(std::int64_t nowMs) {
  now_ = nowMs;
  if (len_ > 0 && nowMs >= Deadline()) Decode(true);
}

// -1 means nothing is pending. A buffer that starts with Escape has its own delay, because that
// delay is what the user feels after pressing the Escape key alone.
std::int64_t InputDecoder::Deadline() const {
  if (len_ == 0) return -1;
  return pendingSince_ + (buf_[0] == ESC ? options_.escapeDelayMs : options_.partialDelayMs);
}

bool InputDecoder::Next(TermEvent& event) {
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  return true;
}

void InputDecoder::Decode(bool final) {
  std::size_t pos = 0;
  while (pos < len_) {
    // The parsers read their item from buf_[0], so used bytes are shifted out before the next
    // call. What remains is a new item and gets a fresh waiting time.
    if (pos > 0) {
      std::memmove(buf_, buf_ + pos, len_ - pos);
      len_ -= pos;
      pos = 0;
      pendingSince_ = now_;
    }
    const std::size_t used = ParseOne(final);
    // Only possible when `final` is false: the unfinished item stays in the buffer for the next
    // Feed or Timeout.
    if (used == 0) return;
    pos = used;
  }
  len_ = 0;
}

void InputDecoder::Key(std::uint32_t code, std::uint8_t mods) {
  TermEvent e;
  e.kind = TermEventKind::Key;
  // Shift+Tab has a code of its own, so the Shift bit is dropped. A modified Tab and CSI Z then
  // give the same event.
  if (code == kitkey::Tab && (mods & kModShift)) {
    code = kitkey::ShiftTab;
    mods &= static_cast<std::uint8_t>(~kModShift);
  }
  e.code = code;
  e.mods = mods;
  events_.push_back(e);
}

void InputDecoder::Char(char32_t cp, std::uint8_t mods) {
  TermEvent e;
  e.kind = TermEventKind::Char;
  e.code = cp;
  e.mods = mods;
  events_.push_back(e);
}

// Alt held with an ASCII character (ESC prefix or the meta bit).
void InputDecoder::AltChar(char32_t ch) {
  // Letters and digits become key events with a scan code. A capital adds Shift, as the code
  // itself is the same for both cases.
  if (const std::uint32_t alt = AltKeyCode(ch)) {
    // The named keys below must be tested before the 1..26 range, which contains 0x08, '\t' and
    // '\r' and would report them as Ctrl characters.
    Key(alt, static_cast<std::uint8_t>(kModAlt | (ch >= 'A' && ch <= 'Z' ? kModShift : 0)));
  } else if (ch == 0x7F || ch == 0x08) {
    Key(kitkey::Backspace, kModAlt);
  } else if (ch == '\r') {
    Key(kitkey::Enter, kModAlt);
  } else if (ch == '\t') {
    Key(kitkey::Tab, kModAlt);
  } else if (ch >= 0x20 && ch < 0x7F) {
    Char(ch, kModAlt);
  } else if (ch >= 1 && ch <= 26) {
    // A control byte keeps its raw value: Escape followed by 0x01 is character 1 with Alt and
    // Ctrl. Zero and 27 to 31 match no branch and give no event.
    Char(ch, kModAlt | kModCtrl);
  }
}

std::size_t InputDecoder::ParseOne(bool final) {
  const std::uint8_t b = buf_[0];
  if (skipping_) {  // the rest of an over-long sequence, up to its final byte
    // Parameter and intermediate bytes are swallowed one by one. A final byte is swallowed too and
    // ends the skipping; any other byte, such as a new Escape, ends it and is parsed as usual
    // below.
    if (b >= 0x20 && b <= 0x3F) return 1;
    skipping_ = false;
    if (b >= 0x40 && b <= 0x7E) return 1;
  }
  if (b == ESC) return ParseEscape(final);
  if (b == '\r' || b == '\n') {
    Key(kitkey::Enter);
  } else if (b == '\t') {
    Key(kitkey::Tab);
  } else if (b == 0x7F || b == 0x08) {
    Key(kitkey::Backspace);
  } else if (b >= 1 && b < 0x20) {
    // Tab, Enter and Backspace share this range and are taken out above. The rest keep their
    // control value, so Ctrl+A is character 1 with Ctrl; a zero byte is used up without an event.
    Char(b, kModCtrl);
  } else if (b >= 0x20 && b < 0x7F) {
    Char(b);
  } else if (b >= 0x80) {
    return ParseHigh(final);
  }
  return 1;
}

std::size_t InputDecoder::ParseHigh(bool final) {
  // Without UTF-8 a high byte is read as a 7-bit character with the meta bit, so 0xE1 is Alt+a.
  if (!options_.utf8) {
    AltChar(buf_[0] & 0x7F);
    return 1;
  }
  const std::uint8_t b = buf_[0];
  // The sequence length that the lead byte announces; 0 for a stray continuation byte or a byte
  // that cannot lead.
  const std::size_t need = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  std::size_t have = 1;
  while (have < need && have < len_ && (buf_[have] & 0xC0) == 0x80) ++have;
  // Waits only if the buffer ended inside the sequence. If another kind of byte follows, the
  // sequence is already broken and waiting would not mend it.
  if (need != 0 && have < need && have == len_ && !final) return 0;
  char32_t cp = U'\uFFFD';
  if (need != 0 && have == need) {
    base::DecodeUtf8(std::string_view(reinterpret_cast<const char*>(buf_), need), cp);
    // Some terminals send Alt+a as U+00E1 encoded in UTF-8. That reading holds only until
    // escapeAltSeen_ is set, after which the same bytes are the accented letter.
    if (options_.utf8MetaBit && !escapeAltSeen_ && MetaBitAlt(cp)) {
      AltChar(cp & 0x7F);
      return need;
    }
    if (cp != U'\uFFFD') {
      Char(cp);
      return need;
    }
  }
  // Not UTF-8: a meta-bit letter is Alt+letter; anything else is dropped.
  if (base::IsAsciiLetter(b & 0x7F)) AltChar(b & 0x7F);
  // Continuation bytes already matched to the lead go with it; the byte that broke the sequence
  // stays. For 0xE1 followed by 'x', one byte is used and 'x' is parsed next.
  return need != 0 && have > 1 ? have : 1;
}

std::size_t InputDecoder::ParseEscape(bool final) {
  if (len_ == 1) {
    // A lone Escape may be the key or the start of a sequence; the key is reported only once the
    // wait is over.
    if (!final) return 0;
    Key(kitkey::Escape);
    return 1;
  }
  const std::uint8_t b1 = buf_[1];
  if (b1 == '[') return ParseCsi(2, final, 0);
  if (b1 == 'O') return ParseSs3(2, final, 0);
  // A second Escape may be Alt held with a sequence: ESC ESC [ A is Alt+Up. If neither '[' nor 'O'
  // follows, only the first Escape is used and the second is parsed afresh.
  if (b1 == ESC) {
    if (len_ == 2) {
      if (!final) return 0;
      Key(kitkey::Escape);
      return 1;
    }
    if (buf_[2] == '[') return ParseCsi(3, final, kModAlt);
    if (buf_[2] == 'O') return ParseSs3(3, final, kModAlt);
    Key(kitkey::Escape);
    return 1;
  }
  if (b1 < 0x80 && b1 != 0) {
    // An Escape before a letter or digit shows how this terminal sends Alt, so ParseHigh stops
    // reading U+0080 to U+00FF as meta-bit characters.
    if (AltKeyCode(b1) != 0) escapeAltSeen_ = true;
    AltChar(b1);
    return 2;
  }
  // A zero or high byte cannot be joined to the Escape; it is left in the buffer and parsed by
  // itself.
  Key(kitkey::Escape);
  return 1;
}

// `start` is the index just after the '[': 2, or 3 when an extra Escape came first and `extraMods`
// holds Alt.
std::size_t InputDecoder::ParseCsi(std::size_t start, bool final, std::uint8_t extraMods) {
  if (len_ == start) {
    if (!final) return 0;
    // Only the first Escape is used. ESC ESC [ cut off here gives Escape and then, on the next
    // pass, Alt+[.
    if (extraMods) {
      Key(kitkey::Escape);
      return 1;
    }
    AltChar('[');
    return start;
  }
  if (buf_[start] == '<') return ParseSgrMouse(start + 1, final);
  if (buf_[start] == 'M' && extraMods == 0) return ParseX10Mouse(start + 1, final);
  if (buf_[start] == '[') {  // Linux console: ESC [ [ A .. E for F1 .. F5
    if (len_ == start + 1) return final ? len_ : 0;
    const std::uint8_t c = buf_[start + 1];
    if (c >= 'A' && c <= 'E') Key(kitkey::Function(c - 'A' + 1), extraMods);
    return start + 2;
  }
  int params[4] = {0, 0, 0, 0};
  int count = 0;
  bool any = false;
  bool marked = false;
  std::size_t i = start;
  for (; i < len_; ++i) {
    const std::uint8_t c = buf_[i];
    if (c >= '0' && c <= '9') {
      // Further digits are ignored from 10000 on, so a value stays below 100000 and cannot
      // overflow. Parameters past the fourth are counted but not stored.
      if (count < 4 && params[count] < 10000) params[count] = params[count] * 10 + (c - '0');
      any = true;
    } else if (c == '$') {
      break;  // rxvt's final byte of shifted keys
    } else if (c == ';' || c == ':') {
      ++count;
    } else if (c >= 0x20 && c <= 0x3F) {
      marked = true;  // private markers and intermediates: a report, not a key
    } else {
      break;
    }
    if (i - start >= kMaxSequence) {
      skipping_ = true;
      return i + 1;
    }
  }
  if (i == len_) return final ? len_ : 0;
  const std::uint8_t fin = buf_[i];
  const std::size_t used = i + 1;
  // A control byte or Escape inside the sequence is not used up, so a new sequence that cuts this
  // one short is still decoded. '$' lies outside the final-byte range and needs the exception.
  if ((fin < 0x40 || fin > 0x7E) && fin != '$') return i;  // malformed: drop what came before this byte
  if (marked && fin == '$') {  // a report with an intermediate: "CSI ? mode ; state $ y" and the like
    // Here '$' is an intermediate and the real final byte is still to come.
    if (used == len_) return final ? len_ : 0;
    // The terminal says it sends Escape before an Alt letter: the meta bit is a character again.
    if (buf_[used] == 'y' && params[0] == kMetaSendsEscape && (params[1] == 1 || params[1] == 3)) escapeAltSeen_ = true;
    return used + 1;
  }
  if (marked) return used;
  // With no parameters at all the first one counts as 1; a sequence with a separator but no digits
  // keeps 0.
  const int p0 = any || count > 0 ? params[0] : 1;
  // The second parameter carries the modifiers: CSI 1 ; 5 A is Ctrl+Up.
  std::uint8_t mods = static_cast<std::uint8_t>(ModsFromParam(params[1]) | extraMods);
  switch (fin) {
    case '~':
    case '$':
    case '^':
    case '@': {
      // rxvt marks modifiers by the final byte: '$' is Shift, '^' Ctrl and '@' both.
      if (fin == '$' || fin == '@') mods |= kModShift;
      if (fin == '^' || fin == '@') mods |= kModCtrl;
      // For example CSI 27 ; 5 ; 9 ~ is Ctrl+Tab. All three parameters are required.
      if (p0 == 27 && count >= 2) {  // xterm modifyOtherKeys: CSI 27 ; mods ; code ~
        const int code = params[2];
        const std::uint8_t m = static_cast<std::uint8_t>(ModsFromParam(params[1]) | extraMods);
        if (code == 9) Key(kitkey::Tab, m);
        else if (code == 13) Key(kitkey::Enter, m);
        else if (code == 27) Key(kitkey::Escape, m);
        else if (code == 127 || code == 8) Key(kitkey::Backspace, m);
        else if (m & kModAlt) AltChar(static_cast<char32_t>(code));
        else if (code > 0) Char(static_cast<char32_t>(code), m);
        return used;
      }
      if (const std::uint32_t key = TildeKey(p0)) Key(key, mods);
      return used;
    }
    case 'Z':
      // The code already says Shift, so the bit is removed, as Key does for a shifted Tab.
      Key(kitkey::ShiftTab, static_cast<std::uint8_t>(mods & ~kModShift));
      return used;
    case 'u': {  // CSI code ; mods u
      // A Ctrl letter is turned into its control value, so CSI 97 ; 5 u gives character 1 with
      // Ctrl, the same event as the plain byte 0x01.
      if (p0 == 9) Key(kitkey::Tab, mods);
      else if (p0 == 13) Key(kitkey::Enter, mods);
      else if (p0 == 27) Key(kitkey::Escape, mods);
      else if (p0 == 127 || p0 == 8) Key(kitkey::Backspace, mods);
      else if ((mods & kModAlt) && p0 < 0x80) AltChar(static_cast<char32_t>(p0));
      else if ((mods & kModCtrl) && p0 >= 'a' && p0 <= 'z') Char(static_cast<char32_t>(p0 - 'a' + 1), mods);
      else if (p0 >= 0x20) Char(static_cast<char32_t>(p0), mods);
      return used;
    }
    default:
      if (const std::uint32_t key = LetterKey(fin)) Key(key, mods);
      return used;
  }
}

// Digits before the final byte are a modifier parameter: ESC O 5 P is Ctrl+F1.
std::size_t InputDecoder::ParseSs3(std::size_t start, bool final, std::uint8_t extraMods) {
  std::size_t i = start;
  int mod = 0;
  for (; i < len_ && buf_[i] >= '0' && buf_[i] <= '9'; ++i)
    if (mod < 10000) mod = mod * 10 + (buf_[i] - '0');
  if (i == len_) {
    if (!final) return 0;
    // A bare ESC O that timed out was Alt with a capital O. With digits or a leading Escape the
    // remains are dropped without an event.
    if (len_ == start && !extraMods) {
      AltChar('O');
      return start;
    }
    return len_;
  }
  const std::uint8_t fin = buf_[i];
  const std::uint8_t mods = static_cast<std::uint8_t>(ModsFromParam(mod) | extraMods);
  if (const std::uint32_t key = LetterKey(fin)) {
    Key(key, mods);
  } else if (fin == 'M') {
    Key(kitkey::Enter, mods);
  } else if (fin >= 'j' && fin <= 'y') {
    // The application keypad sends the character's place in this table as 'j' plus an index: 'p'
    // is 'j' + 6, which is '0'.
    static const char kKeypad[] = "*+,-./0123456789";
    Char(static_cast<char32_t>(kKeypad[fin - 'j']), mods);
  } else if (fin == 'X') {
    Char(U'=', mods);
  } else if (fin < 0x20) {
    // A control byte is not part of the sequence; it stays in the buffer so that an Escape here
    // can start the next one.
    return i;
  }
  return i + 1;
}

std::size_t InputDecoder::ParseSgrMouse(std::size_t start, bool final) {
  int params[3] = {0, 0, 0};
  int count = 0;
  for (std::size_t i = start; i < len_; ++i) {
    const std::uint8_t c = buf_[i];
    if (c >= '0' && c <= '9') {
      if (count < 3 && params[count] < 100000) params[count] = params[count] * 10 + (c - '0');
    } else if (c == ';') {
      ++count;
    } else if (c == 'M' || c == 'm') {
      // Coordinates are sent from 1 and reported from 0: ESC [ < 0 ; 10 ; 5 M is a left press at
      // column 9, row 4. A report without exactly three fields or with a zero coordinate gives no
      // event.
      if (count == 2 && params[1] >= 1 && params[2] >= 1) Mouse(params[0], params[1] - 1, params[2] - 1, c == 'm');
      return i + 1;
    } else {
      // The unexpected byte is left to be parsed next; what came before it is dropped.
      return i;
    }
    if (i - start >= kMaxSequence) {
      skipping_ = true;
      return i + 1;
    }
  }
  return final ? len_ : 0;
}

std::size_t InputDecoder::ParseX10Mouse(std::size_t start, bool final) {
  // The three bytes are raw values that may look like anything, so they are taken by count and not
  // searched for a final byte.
  if (len_ < start + 3) return final ? len_ : 0;
  const int b = buf_[start] - 32;
  const int x = buf_[start + 1] - 33;
  const int y = buf_[start + 2] - 33;
  // Button bits of 3 mean a release, except for the wheel. Motion without a button also has them,
  // as in 35, but Mouse tests the motion bit before `release` and drops it.
  if (b >= 0 && x >= 0 && y >= 0) Mouse(b, x, y, (b & 3) == 3 && (b & 64) == 0);
  return start + 3;
}

void InputDecoder::Mouse(int b, int x, int y, bool release) {
  TermEvent e;
  e.kind = TermEventKind::Mouse;
  e.x = x;
  e.y = y;
  if (b & 4) e.mods |= kModShift;
  if (b & 8) e.mods |= kModAlt;
  if (b & 16) e.mods |= kModCtrl;
  const int button = b & 3;
  // The order of the tests matters: wheel and motion reports carry button bits as well and must
  // not reach the press and release branches.
  if (b & 64) {
    if (button > 1) return;  // horizontal wheel
    e.action = button == 0 ? MouseAction::WheelUp : MouseAction::WheelDown;
  } else if (b & 32) {
    if (button == 3) return;  // motion without a button
    e.action = MouseAction::Drag;
    e.button = static_cast<std::uint8_t>(button);
  } else if (release) {
    e.action = MouseAction::Release;
    // An X10 release does not say which button went up, so the last one pressed is reported.
    e.button = button == 3 ? x10Button_ : static_cast<std::uint8_t>(button);
  } else {
    if (b & 128) return;  // extra buttons
    if (button == 3) return;  // "no button": only a release may say so, a press of it is noise
    e.action = MouseAction::Press;
    e.button = static_cast<std::uint8_t>(button);
    x10Button_ = e.button;
    if (button == 0) {
      // Both presses must hit the same cell within the time limit. A double click clears the
      // memory, so three quick clicks give single, double, single.
      if (lastLeftValid_ && lastLeftX_ == x && lastLeftY_ == y && now_ - lastLeftTime_ <= options_.doubleClickMs) {
        e.doubleClick = true;
        lastLeftValid_ = false;
      } else {
        lastLeftValid_ = true;
        lastLeftX_ = x;
        lastLeftY_ = y;
        lastLeftTime_ = now_;
      }
    } else {
      // A press of another button in between breaks the pair.
      lastLeftValid_ = false;
    }
  }
  events_.push_back(e);
}

}  // namespace text
