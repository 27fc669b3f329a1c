// The switches of a control file: one table that says how each switch is read, validated,
// stored into the settings record, derived back from it and in which order it is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "settings/option_set.h"

namespace settings {

enum class SwitchKind : std::uint8_t {
  Numeric,  // a letter and a decimal value carried by fields of the record
  Text,     // a text stored into one field or into the next empty entry of a list
  NotUsed,  // accepted, reported, never stored or written
  Comment,  // ";" to the end of the line
};

// Where a switch goes when a file is written.
enum class WritePlace : std::uint8_t {
  Never,
  Switches,    // the switch lines, in table order
  References,  // "@" lines; left out of a run's first file
  Sources,     // source-file lines; a run writes them to the second file
};

// Where the text of an item starts, relative to the end of its switch.
enum class TextStart : std::uint8_t {
  None,       // the item has no text
  Quote,      // after one optional opening double quote
  Comma,      // after one optional ","
  At,         // after the "@" itself
  Word,       // at the first character of the source-file word
  Rest,       // everything after the ";"
};

// How one bit value of a numeric switch maps onto a field.
enum class BitRule : std::uint8_t {
  Flag,          // set: 1, clear: 0; written when non-zero
  Choice,        // set: `on`, clear: `off`; written when the field holds `on`
  SharedChoice,  // set: `on`, clear: `off` only while the field holds `on`; written for `on`
  SetOnly,       // set: `on`, clear: unchanged; written for `on`
};

struct BitField {
  std::uint16_t bit;
  std::int16_t OptionSet::*field;
  BitRule rule;
  std::int16_t on;
  std::int16_t off;
};

struct ChoiceValue {
  std::int16_t value;
  Choice control;
};

// A choice carried by the switch value, or by the part of it under `mask`.
struct ChoiceMap {
  std::uint16_t mask;
  Choice OptionSet::*field;
  std::span<const ChoiceValue> values;
  const char* openMessage;  // for a value in range that no entry lists (null: none can occur)
  Choice openReplacement;
  const char* saveMessage;  // for a stored control number that no entry lists
  std::int16_t saveFallback;
};

// The user's bold control codes carried as the texts of two values of one switch.
struct UserCodes {
  std::int16_t onValue;
  CodesText OptionSet::*onCodes;
  std::int16_t offValue;
  CodesText OptionSet::*offCodes;
};

// A text field or a list entry of the record, with its capacity.
struct TextSlot {
  char* text;
  std::size_t capacity;
};

struct TextTarget {
  TextSlot (*slot)(OptionSet&, int index);
  int count;   // entries of a list; 1 for a plain field
  bool list;   // a list fills its first empty entry; a field is overwritten
  const char* fullMessage = nullptr;  // shown when a list is full (null: dropped silently)
  const char* keyword = nullptr;      // a text that sets `keywordFlag` instead of being stored
  Flag OptionSet::*keywordFlag = nullptr;
  Flag keywordValue = 0;
  bool ignoreEmpty = false;  // an empty text is no item at all
};

struct SwitchRule {
  const char* written;  // the switch as written: "-A", "-~a", "@", "" for a source file
  char letter;          // "A" to "Z" plain, "a" to "z" tilde, "@", "?" source, ";" comment
  SwitchKind kind;
  WritePlace place;

  // Numeric switches.
  std::int16_t low = 0;
  std::int16_t high = 0;
  std::int16_t replacement = 0;
  const char* message = nullptr;  // illegal value during open, or "switch is not used"
  Number OptionSet::*number = nullptr;
  const ChoiceMap* choice = nullptr;
  std::span<const BitField> bits = {};
  bool highestBitOnly = false;  // written as the largest bit value that is on, not the sum
  std::span<Flag OptionSet::* const> levels = {};  // value v turns the first v flags on
  const UserCodes* codes = nullptr;
  void (*afterRead)(OptionSet&) = nullptr;
  void (*beforeWrite)(OptionSet&) = nullptr;

  // Texts.
  TextStart textStart = TextStart::None;
  const char* terminators = "";  // besides the newline and the end of the piece
  const TextTarget* target = nullptr;
  const char* textFormat = nullptr;
};

// Every switch, in the order a file is written.
std::span<const SwitchRule> SwitchTable();

// The entry for a letter as described in SwitchRule::letter; null when there is none.
const SwitchRule* FindSwitch(char letter);

// Texts read from a file are stored with at most this many characters.
constexpr std::size_t kReadTextLimit = 32;

}  // namespace settings
