// Splitting a piece of a control-file line into items.
#pragma once

#include <cstdint>
#include <string_view>

namespace settings {

// The name of one item: "A" to "Z", "~" and a letter, "?" (source file), "@" (control-file
// reference), ";" (comment) or "\n" (end of line).
struct SwitchName {
  char text[3] = {};
  std::uint16_t wordStart = 0;  // where a source-file name starts in the line
};

// An item's text holds at most as many characters as a piece of a line.
constexpr std::uint16_t kPieceChars = 199;
using ItemText = char[kPieceChars + 1];

// Reads the switch name of the item at or after `position`, moves past it and its digits, and
// sets `number` to the digits' value (16-bit, wrapping).
SwitchName ReadSwitchToken(std::string_view line, std::uint16_t& position, std::int16_t& number);

// Collects the text of the item just named, starting where its token ended, and moves past it.
void CollectSwitchText(const SwitchName& name, std::string_view line, std::uint16_t& position,
                       ItemText& text);

// The letter a name is looked up by: plain switches "A" to "Z", tilde switches "a" to "z".
char SwitchLetter(const SwitchName& name);

bool IsEndOfLine(const SwitchName& name);

}  // namespace settings
