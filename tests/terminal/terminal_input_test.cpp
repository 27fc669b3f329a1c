/*
 * Feeds literal terminal byte strings to an InputDecoder and compares the events that come out
 * with expected ones. Bytes go in through Feed with a made-up clock value, and events are drained
 * with Next until it returns false. Input that is still ambiguous, such as a lone escape, comes
 * out only after Timeout is told that enough time has passed. Tables of one-sequence cases use a
 * fresh decoder each, while the plain tests often keep one decoder over several reads, to check
 * what it remembers between them.
 */
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "toolkit/text/terminal_input.h"

using namespace text;

namespace {

// The decoder is the caller's, so an unfinished sequence stays in it and the next call can
// complete it. Timeout is not called here: an empty result can mean that the bytes are still being
// held.
std::vector<TermEvent> Decode(InputDecoder& d, const std::string& bytes, std::int64_t now) {
  d.Feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), now);
  std::vector<TermEvent> out;
  TermEvent e;
  while (d.Next(e)) out.push_back(e);
  return out;
}

// Decodes bytes that arrive in one read, then lets the escape delay pass.
std::vector<TermEvent> DecodeAll(const std::string& bytes, InputDecoderOptions options = {}) {
  // The read is stamped 1000 and the timeout 5000, far beyond the default escape delay of 30, so a
  // trailing escape is released and the second loop collects it.
  InputDecoder d(options);
  std::vector<TermEvent> out = Decode(d, bytes, 1000);
  d.Timeout(5000);
  TermEvent e;
  while (d.Next(e)) out.push_back(e);
  return out;
}

// A test name for a byte sequence: Esc for the escape byte, letters and digits as they are,
// every other byte in hexadecimal ("\x1b[1;2A" is "Esc_5B1_3B2A").
std::string SequenceName(const char* bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string name;
  for (const char* p = bytes; *p; ++p) {
    // The cast keeps bytes from 0x80 up positive, which isalnum and the table index both need:
    // 0xC3 gives index 12 and 3, so "_C3".
    const unsigned char b = static_cast<unsigned char>(*p);
    if (b == 0x1b) name += "Esc";
    else if (std::isalnum(b)) name += static_cast<char>(b);
    else name += {'_', kHex[b >> 4], kHex[b & 15]};
  }
  return name;
}

// Works for any case type with a bytes member, here KeyCase and MouseCase. GoogleTest wants unique
// names within an instantiation, so the same sequence cannot be listed twice in one table.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return SequenceName(info.param.bytes);
}

// One input and the single event it must give. The bytes end at the first zero byte, so a case
// cannot contain one. For a Char event the code is the character's code point.
struct KeyCase {
  const char* bytes;
  TermEventKind kind;
  std::uint32_t code;
  std::uint8_t mods;
};

class KeySequences : public ::testing::TestWithParam<KeyCase> {};

// Demanding exactly one event also catches a sequence that is recognised but leaves some of its
// bytes behind as characters.
TEST_P(KeySequences, DecodeToOneEvent) {
  const KeyCase& c = GetParam();
  const std::vector<TermEvent> events = DecodeAll(c.bytes);
  ASSERT_EQ(events.size(), 1u) << "for " << ::testing::PrintToString(std::string(c.bytes));
  EXPECT_EQ(events[0].kind, c.kind);
  EXPECT_EQ(events[0].code, c.code) << std::hex << events[0].code;
  EXPECT_EQ(events[0].mods, c.mods);
}

constexpr TermEventKind K = TermEventKind::Key;
constexpr TermEventKind C = TermEventKind::Char;

// The same key has several encodings that must end in one code: Home arrives as [H, OH, [1~ and
// [7~ after the escape. None of these carries a modifier, so mods is 0.
INSTANTIATE_TEST_SUITE_P(
    Cursor, KeySequences,
    ::testing::Values(
        KeyCase{"\x1b[A", K, kitkey::Up, 0}, KeyCase{"\x1b[B", K, kitkey::Down, 0},
        KeyCase{"\x1b[C", K, kitkey::Right, 0}, KeyCase{"\x1b[D", K, kitkey::Left, 0},
        KeyCase{"\x1b[H", K, kitkey::Home, 0}, KeyCase{"\x1b[F", K, kitkey::End, 0},
        KeyCase{"\x1bOA", K, kitkey::Up, 0}, KeyCase{"\x1bOB", K, kitkey::Down, 0},
        KeyCase{"\x1bOC", K, kitkey::Right, 0}, KeyCase{"\x1bOD", K, kitkey::Left, 0},
        KeyCase{"\x1bOH", K, kitkey::Home, 0}, KeyCase{"\x1bOF", K, kitkey::End, 0},
        KeyCase{"\x1b[1~", K, kitkey::Home, 0}, KeyCase{"\x1b[2~", K, kitkey::Insert, 0},
        KeyCase{"\x1b[3~", K, kitkey::Delete, 0}, KeyCase{"\x1b[4~", K, kitkey::End, 0},
        KeyCase{"\x1b[5~", K, kitkey::PageUp, 0}, KeyCase{"\x1b[6~", K, kitkey::PageDown, 0},
        KeyCase{"\x1b[7~", K, kitkey::Home, 0}, KeyCase{"\x1b[8~", K, kitkey::End, 0}),
    CaseName<KeyCase>);

// The numbers in the ~ form have gaps and so do the codes: 15~ is 0x3F00, 17~ is 0x4000, 21~ is
// 0x4400 and 23~ jumps to 0x8500. A decoder cannot compute the code from the number with one
// offset.
INSTANTIATE_TEST_SUITE_P(
    Function, KeySequences,
    ::testing::Values(
        KeyCase{"\x1bOP", K, 0x3B00, 0}, KeyCase{"\x1bOQ", K, 0x3C00, 0}, KeyCase{"\x1bOR", K, 0x3D00, 0},
        KeyCase{"\x1bOS", K, 0x3E00, 0}, KeyCase{"\x1b[11~", K, 0x3B00, 0}, KeyCase{"\x1b[12~", K, 0x3C00, 0},
        KeyCase{"\x1b[13~", K, 0x3D00, 0}, KeyCase{"\x1b[14~", K, 0x3E00, 0}, KeyCase{"\x1b[15~", K, 0x3F00, 0},
        KeyCase{"\x1b[17~", K, 0x4000, 0}, KeyCase{"\x1b[18~", K, 0x4100, 0}, KeyCase{"\x1b[19~", K, 0x4200, 0},
        KeyCase{"\x1b[20~", K, 0x4300, 0}, KeyCase{"\x1b[21~", K, 0x4400, 0}, KeyCase{"\x1b[23~", K, 0x8500, 0},
        KeyCase{"\x1b[24~", K, 0x8600, 0}, KeyCase{"\x1b[[A", K, 0x3B00, 0}, KeyCase{"\x1b[[E", K, 0x3F00, 0},
        KeyCase{"\x1b[P", K, 0x3B00, 0}),
    CaseName<KeyCase>);

// The modifier parameter is 1 plus a bit set of Shift 1, Alt 2 and Ctrl 4, so 2 is Shift, 5 is
// Ctrl and 6 is Shift with Ctrl. A final $ or ^ in place of ~ means Shift or Ctrl, and an extra
// leading escape means Alt. Shift+Tab has a key code of its own, so its mods stay 0, whichever of
// the three forms it comes in.
INSTANTIATE_TEST_SUITE_P(
    Modifiers, KeySequences,
    ::testing::Values(
        KeyCase{"\x1b[1;2A", K, kitkey::Up, kModShift}, KeyCase{"\x1b[1;5C", K, kitkey::Right, kModCtrl},
        KeyCase{"\x1b[1;3D", K, kitkey::Left, kModAlt}, KeyCase{"\x1b[1;6H", K, kitkey::Home, kModShift | kModCtrl},
        KeyCase{"\x1b[5;5~", K, kitkey::PageUp, kModCtrl}, KeyCase{"\x1b[1;2P", K, 0x3B00, kModShift},
        KeyCase{"\x1b[15;2~", K, 0x3F00, kModShift}, KeyCase{"\x1bO5P", K, 0x3B00, kModCtrl},
        KeyCase{"\x1b[2$", K, kitkey::Insert, kModShift}, KeyCase{"\x1b[3^", K, kitkey::Delete, kModCtrl},
        KeyCase{"\x1b\x1b[A", K, kitkey::Up, kModAlt}, KeyCase{"\x1b[Z", K, kitkey::ShiftTab, 0},
        KeyCase{"\x1b[9;2u", K, kitkey::ShiftTab, 0}, KeyCase{"\x1b[27;2;9~", K, kitkey::ShiftTab, 0},
        KeyCase{"\x1b[13;5u", K, kitkey::Enter, kModCtrl}),
    CaseName<KeyCase>);

// Control bytes keep their value as the code and gain Ctrl, as 0x01 and 0x1A do, except those that
// are keys themselves: 0x08, tab, newline and return. The last three cases are UTF-8 characters of
// two, three and four bytes, each of which must give one event.
INSTANTIATE_TEST_SUITE_P(
    Plain, KeySequences,
    ::testing::Values(
        KeyCase{"\r", K, kitkey::Enter, 0}, KeyCase{"\n", K, kitkey::Enter, 0}, KeyCase{"\t", K, kitkey::Tab, 0},
        KeyCase{"\x7f", K, kitkey::Backspace, 0}, KeyCase{"\x08", K, kitkey::Backspace, 0},
        KeyCase{"\x1b", K, kitkey::Escape, 0}, KeyCase{"a", C, 'a', 0}, KeyCase{"~", C, '~', 0},
        KeyCase{"\x01", C, 1, kModCtrl}, KeyCase{"\x1a", C, 26, kModCtrl}, KeyCase{"\x1bOM", K, kitkey::Enter, 0},
        KeyCase{"\x1bOq", C, '1', 0}, KeyCase{"\xc3\xa9", C, 0xE9, 0}, KeyCase{"\xe2\x82\xac", C, 0x20AC, 0},
        KeyCase{"\xf0\x9f\x98\x80", C, 0x1F600, 0}),
    CaseName<KeyCase>);

// Letters and digits become key codes, and a capital has the code of its small letter plus Shift;
// other characters stay Char events with Alt. Literals such as "\x1b" "f" are split because a
// hexadecimal escape would take the f as another digit. In [102;3u, 102 is the letter f and 3 is
// Alt.
INSTANTIATE_TEST_SUITE_P(
    Alt, KeySequences,
    ::testing::Values(
        KeyCase{"\x1b" "f", K, 0x2100, kModAlt}, KeyCase{"\x1b" "F", K, 0x2100, kModAlt | kModShift},
        KeyCase{"\x1bp", K, 0x1900, kModAlt}, KeyCase{"\x1bz", K, 0x2C00, kModAlt}, KeyCase{"\x1b" "1", K, 0x7800, kModAlt},
        KeyCase{"\x1b" "0", K, 0x8100, kModAlt}, KeyCase{"\x1b.", C, '.', kModAlt},
        KeyCase{"\x1b\x7f", K, kitkey::Backspace, kModAlt}, KeyCase{"\x1b[102;3u", K, 0x2100, kModAlt}),
    CaseName<KeyCase>);

// Getting every letter and digit back also proves that no two of them share a code. A code that
// AltKeyCode does not produce gives 0, even when it is the plain character 'f'.
TEST(InputDecoder, AltLettersRoundTrip) {
  for (char c = 'a'; c <= 'z'; ++c) EXPECT_EQ(AltKeyLetter(AltKeyCode(c)), c);
  for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(AltKeyLetter(AltKeyCode(c)), c);
  EXPECT_EQ(AltKeyLetter(kitkey::Up), 0);
  EXPECT_EQ(AltKeyLetter('f'), 0);
  EXPECT_STREQ(KeyName(AltKeyCode('f')), "Alt+F");
  EXPECT_STREQ(KeyName(kitkey::F1), "F1");
}

TEST(InputDecoder, MetaBitIsAltWhenNotUtf8) {
  InputDecoderOptions plain;
  plain.utf8 = false;
  std::vector<TermEvent> e = DecodeAll("\xe6", plain);  // 0x80 | 'f'
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].code, 0x2100u);
  EXPECT_EQ(e[0].mods, kModAlt);
  // In UTF-8 a byte that starts no valid character is read as the meta bit too.
  e = DecodeAll("\xe6x");
  // 0xE6 would lead a three-byte character, but x cannot continue one. The decoder must then
  // reinterpret the first byte and still deliver x as an event of its own.
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].code, 0x2100u);
  EXPECT_EQ(e[1].code, static_cast<std::uint32_t>('x'));
}

// xterm's default sends Alt+F as U+00E6 in UTF-8; once Escape comes before an Alt letter the
// terminal has been told to send that, and the same code points are characters again.
TEST(InputDecoder, MetaBitInUtf8IsAltUntilEscapeComes) {
  InputDecoderOptions xterm;
  xterm.utf8MetaBit = true;
  InputDecoder d(xterm);
  // Taking 0x80 off each code point leaves the key: U+00E6 is f, U+00C6 is F, U+00B1 is 1 and
  // U+00E9 is i. With this option on, an é is therefore read as Alt+I.
  std::vector<TermEvent> e = Decode(d, "\xc3\xa6\xc3\x86\xc2\xb1\xc3\xa9", 1000);
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].code, 0x2100u);  // Alt+F
  EXPECT_EQ(e[0].mods, kModAlt);
  EXPECT_EQ(e[1].code, 0x2100u);  // Alt+Shift+F
  EXPECT_EQ(e[1].mods, kModAlt | kModShift);
  EXPECT_EQ(e[2].code, 0x7800u);  // Alt+1
  EXPECT_EQ(e[3].code, 0x1700u);  // Alt+I
  EXPECT_EQ(Decode(d, "\xc3\xb7\xc2\xa9", 1000).size(), 2u);  // not letters: characters
  // The switch happens inside the read: the escape before f is seen first, so the U+00E6 right
  // behind it is already a character. The earlier reads on this same decoder gave Alt for the same
  // bytes.
  e = Decode(d, "\x1b" "f\xc3\xa6", 1000);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].code, 0x2100u);
  EXPECT_EQ(e[1].kind, TermEventKind::Char);
  EXPECT_EQ(e[1].code, 0xE6u);
  // The terminal's answer to whether it sends Escape decides it as well, and leaks no character.
  InputDecoder asked(xterm);
  // In a mode report the number after the semicolon is the state: 1 is set, 2 is reset. The reply
  // is consumed whole, and only its effect on later input can be seen.
  EXPECT_TRUE(Decode(asked, "\x1b[?1036;2$y", 1000).empty());
  EXPECT_EQ(Decode(asked, "\xc3\xa6", 1000)[0].kind, TermEventKind::Key) << "the mode is off: Alt";
  EXPECT_TRUE(Decode(asked, "\x1b[?1036;1$y", 1000).empty());
  e = Decode(asked, "\xc3\xa6", 1000);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].kind, TermEventKind::Char);
  EXPECT_EQ(e[0].code, 0xE6u);
  // Off (the default), the code points are characters.
  e = DecodeAll("\xc3\xa6");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].kind, TermEventKind::Char);
}

// The read at 100 sets the deadline to 130. Asking at 120 gives nothing, asking at exactly 130
// releases the key, and afterwards the deadline is -1 because nothing is waiting.
TEST(InputDecoder, LoneEscapeWaitsForTheDelay) {
  InputDecoder d;
  EXPECT_TRUE(Decode(d, "\x1b", 100).empty());
  EXPECT_EQ(d.Deadline(), 130);
  d.Timeout(120);
  TermEvent e;
  EXPECT_FALSE(d.Next(e));
  d.Timeout(130);
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.code, kitkey::Escape);
  EXPECT_EQ(d.Deadline(), -1);
}

// The decoder has to carry an unfinished sequence from one Feed to the next. The reads are 5
// apart, less than the escape delay, so the escape, "[1" and "5~" join to one key, as do the three
// bytes of U+20AC.
TEST(InputDecoder, SequencesSplitAcrossReads) {
  InputDecoder d;
  EXPECT_TRUE(Decode(d, "\x1b", 0).empty());
  EXPECT_TRUE(Decode(d, "[1", 5).empty());
  std::vector<TermEvent> e = Decode(d, "5~", 10);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].code, 0x3F00u);

  EXPECT_TRUE(Decode(d, "\xe2", 20).empty());
  EXPECT_TRUE(Decode(d, "\x82", 25).empty());
  e = Decode(d, "\xac" "b", 30);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].code, 0x20ACu);
  EXPECT_EQ(e[1].code, static_cast<std::uint32_t>('b'));
}

TEST(InputDecoder, EscapeThenKeysInOneReadAreSeparate) {
  // Escape pressed alone, then later an arrow: two reads, two keys.
  InputDecoder d;
  Decode(d, "\x1b", 0);
  // The pending escape must be released before the arrow arrives. In one read an escape followed
  // by an arrow sequence is a single Alt+arrow, as the Modifiers table shows.
  d.Timeout(100);
  TermEvent escape;
  ASSERT_TRUE(d.Next(escape));
  EXPECT_EQ(escape.code, kitkey::Escape);
  std::vector<TermEvent> e = Decode(d, "\x1b[A", 200);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].code, kitkey::Up);
  // Two escapes in a row are two Escape keys.
  e = DecodeAll("\x1b\x1b");
  // The first escape must not be taken as an Alt prefix of the second, since no sequence follows
  // to carry it.
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].code, kitkey::Escape);
  EXPECT_EQ(e[1].code, kitkey::Escape);
}

TEST(InputDecoder, UnknownAndMalformedSequencesLeakNoCharacters) {
  EXPECT_TRUE(DecodeAll("\x1b[?25;1R").empty());
  EXPECT_TRUE(DecodeAll("\x1b[I\x1b[O").empty());  // focus reports
  // A control byte inside a sequence breaks it off: the digits are dropped, 0x01 is delivered as
  // itself and x is ordinary text again.
  std::vector<TermEvent> e = DecodeAll("\x1b[12\x01x");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].code, 1u);
  EXPECT_EQ(e[1].code, static_cast<std::uint32_t>('x'));
  // Twenty eights are more than 64 bits can hold. The P must still end the sequence, so that z
  // comes out as the second event; what the first event is stays unchecked.
  e = DecodeAll(std::string("\x1bO") + std::string(20, '8') + "Pz");  // numbers beyond any modifier
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[1].code, static_cast<std::uint32_t>('z'));
  // With a hundred digits the number of events is left open. What counts is that z arrives last
  // and that no digit leaks out as text.
  e = DecodeAll(std::string("\x1b[") + std::string(100, '1') + "~z");
  ASSERT_FALSE(e.empty());
  EXPECT_EQ(e.back().code, static_cast<std::uint32_t>('z'));
  for (const TermEvent& ev : e) EXPECT_NE(ev.code, static_cast<std::uint32_t>('1'));
}

// 300 pairs of a three-byte arrow and a two-byte character make 1500 bytes in one Feed. All 600
// events must come out in order, so nothing may be lost or merged when much input arrives at once.
TEST(InputDecoder, LongInputInOneRead) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "\x1b[A\xc3\xa9";
  const std::vector<TermEvent> e = DecodeAll(text);
  ASSERT_EQ(e.size(), 600u);
  for (std::size_t i = 0; i < e.size(); i += 2) {
    EXPECT_EQ(e[i].code, kitkey::Up);
    EXPECT_EQ(e[i + 1].code, 0xE9u);
  }
}

// Columns and rows are expected from 0, while the reports count from 1.
struct MouseCase {
  const char* bytes;
  MouseAction action;
  int button, x, y;
  std::uint8_t mods;
};

class MouseReports : public ::testing::TestWithParam<MouseCase> {};

// Each case has a new decoder with no earlier press, so a double click here would be wrong.
TEST_P(MouseReports, Decode) {
  const MouseCase& c = GetParam();
  const std::vector<TermEvent> e = DecodeAll(c.bytes);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].kind, TermEventKind::Mouse);
  EXPECT_EQ(e[0].action, c.action);
  EXPECT_EQ(e[0].button, c.button);
  EXPECT_EQ(e[0].x, c.x);
  EXPECT_EQ(e[0].y, c.y);
  EXPECT_EQ(e[0].mods, c.mods);
  EXPECT_FALSE(e[0].doubleClick);
}

// In the form with < the first number is the button plus 16 for Ctrl, 32 for motion or 64 for the
// wheel, and the final M or m tells press from release. The older form sends three bytes, each
// raised by 32: in "\x22+%" they are 34, 43 and 37, so button 2, column 11, row 5, expected as 10
// and 4. One byte could not hold column 300.
INSTANTIATE_TEST_SUITE_P(
    SgrAndX10, MouseReports,
    ::testing::Values(MouseCase{"\x1b[<0;1;1M", MouseAction::Press, 0, 0, 0, 0},
                      MouseCase{"\x1b[<0;80;25m", MouseAction::Release, 0, 79, 24, 0},
                      MouseCase{"\x1b[<2;10;5M", MouseAction::Press, 2, 9, 4, 0},
                      MouseCase{"\x1b[<64;3;4M", MouseAction::WheelUp, 0, 2, 3, 0},
                      MouseCase{"\x1b[<65;3;4M", MouseAction::WheelDown, 0, 2, 3, 0},
                      MouseCase{"\x1b[<32;7;8M", MouseAction::Drag, 0, 6, 7, 0},
                      MouseCase{"\x1b[<16;300;200M", MouseAction::Press, 0, 299, 199, kModCtrl},
                      MouseCase{"\x1b[M !!", MouseAction::Press, 0, 0, 0, 0},
                      MouseCase{"\x1b[M\x22+%", MouseAction::Press, 2, 10, 4, 0},
                      MouseCase{"\x1b[M`!!", MouseAction::WheelUp, 0, 0, 0, 0},
                      MouseCase{"\x1b[Ma!!", MouseAction::WheelDown, 0, 0, 0, 0}),
    CaseName<MouseCase>);

// The low two bits being 3 means no button: 3, 7 (3+4) and 19 (3+16). Events of other kinds are
// tolerated, as is none at all.
TEST(InputDecoder, APressOfNoButtonIsNoMouseEvent) {
  for (const char* bytes : {"\x1b[<3;10;5M", "\x1b[<7;44;4M", "\x1b[<19;2;2M"}) {
    for (const TermEvent& e : DecodeAll(bytes)) EXPECT_NE(e.kind, TermEventKind::Mouse) << bytes;
  }
}

// The release byte # is 35, less 32 is 3, which names no button. The decoder has to remember
// button 2 from the press before it.
TEST(InputDecoder, X10ReleaseNamesThePressedButton) {
  const std::vector<TermEvent> e = DecodeAll("\x1b[M\"++\x1b[M#++");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[1].action, MouseAction::Release);
  EXPECT_EQ(e[1].button, 2);
}

// All presses go through one decoder, so each result depends on the presses before it and the
// order of the lines matters.
TEST(InputDecoder, DoubleClickNeedsSameCellWithinTime) {
  InputDecoder d;
  const std::string press = "\x1b[<0;5;5M", release = "\x1b[<0;5;5m";
  auto pressAt = [&](const std::string& bytes, std::int64_t t) {
    const std::vector<TermEvent> e = Decode(d, bytes, t);
    // A non-fatal check, because the fatal ones need a function returning void; hence the guard
    // against an empty list below.
    EXPECT_EQ(e.size(), 1u);
    return e.empty() ? false : e[0].doubleClick;
  };
  EXPECT_FALSE(pressAt(press, 1000));
  Decode(d, release, 1050);
  EXPECT_TRUE(pressAt(press, 1300));
  EXPECT_FALSE(pressAt(press, 1350));  // a third press starts over
  EXPECT_FALSE(pressAt(press, 2000));  // too late after the one before
  EXPECT_TRUE(pressAt(press, 2400));   // at the limit
  EXPECT_FALSE(pressAt(press, 3000));
  EXPECT_FALSE(pressAt("\x1b[<0;6;5M", 3100));  // another cell
  EXPECT_FALSE(pressAt("\x1b[<2;6;5M", 3150));  // right button between
  // Same cell as the left press at 3100 and only 100 later, yet no double click, because the right
  // press came between them.
  EXPECT_FALSE(pressAt("\x1b[<0;6;5M", 3200));
}

}  // namespace
