/*
 * Cuts a piece of a control-file line into items, in two steps that share `position`.
 * ReadSwitchToken names the item and takes its digits; CollectSwitchText then looks that name up
 * in the switch table to learn where the text starts and what ends it. The second step relies on
 * `position` being exactly where the first left it.
 */
#include "settings/switch_token.h"

#include <cstdint>
#include <cstring>

#include "base/ascii.h"
#include "settings/switch_table.h"

namespace settings {
namespace {

constexpr int kEnd = -1;

// Bytes are widened as unsigned so that none can equal kEnd: 0xFF gives 255, not -1.
int CharAt(std::string_view line, std::uint16_t position) {
  return position < line.size() ? static_cast<unsigned char>(line[position]) : kEnd;
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// strchr also finds the zero that closes `terminators`, so a zero byte is ruled out first and
// counts as text.
bool EndsText(int c, const char* terminators) {
  if (c == kEnd || c == '\n') return true;
  return c != '\0' && std::strchr(terminators, c) != nullptr;
}

SwitchName Named(char c, std::uint16_t wordStart) {
  SwitchName name;
  name.text[0] = c;
  name.wordStart = wordStart;
  return name;
}

}  // namespace

SwitchName ReadSwitchToken(std::string_view line, std::uint16_t& position, std::int16_t& number) {
  number = 0;
  while (CharAt(line, position) == ' ') ++position;
  int c = CharAt(line, position);
  if (c == kEnd) return Named('\n', position);
  // These are named without being passed, because CollectSwitchText steps over "@" and ";" itself.
  if (c == '@' || c == '?' || c == ';' || c == '\n') return Named(static_cast<char>(c), position);
  if (c != '-') {
    ++position;
    return Named('?', static_cast<std::uint16_t>(position - 1));
  }
  ++position;
  c = CharAt(line, position);
  if (c == kEnd || c == '\n') return Named('?', position);
  bool tilde = false;
  if (c == '~') {
    tilde = true;
    ++position;
    c = CharAt(line, position);
  }
  if (c == ';') return Named(';', position);
  if (!base::IsAsciiLetter(c)) {
    SwitchName word = Named('?', position);
    if (c != kEnd) ++position;
    return word;
  }
  SwitchName name;
  if (tilde) {
    name.text[0] = '~';
    name.text[1] = static_cast<char>(base::AsciiUpper(c));
  } else {
    name.text[0] = static_cast<char>(base::AsciiUpper(c));
  }
  ++position;
  while (IsDigit(c = CharAt(line, position))) {
    // Unsigned arithmetic lets long numbers wrap: "40000" gives -25536 and "65537" gives 1.
    const auto value = static_cast<std::uint16_t>(static_cast<std::uint16_t>(number) * 10u +
                                                  static_cast<unsigned>(c - '0'));
    number = static_cast<std::int16_t>(value);
    ++position;
  }
  return name;
}

void CollectSwitchText(const SwitchName& name, std::string_view line, std::uint16_t& position,
                       ItemText& text) {
  text[0] = '\0';
  const SwitchRule* rule = FindSwitch(SwitchLetter(name));
  if (rule == nullptr || rule->textStart == TextStart::None) return;
  std::size_t length = 0;
  switch (rule->textStart) {
    case TextStart::Rest:
      for (std::uint16_t p = static_cast<std::uint16_t>(position + 1); p < line.size(); ++p) {
        if (length < kPieceChars) text[length++] = line[p];
      }
      text[length] = '\0';
      position = static_cast<std::uint16_t>(line.size());
      return;
    case TextStart::Word:
      position = name.wordStart;
      break;
    case TextStart::Quote:
      if (CharAt(line, position) == '"') ++position;
      break;
    case TextStart::Comma:
      if (CharAt(line, position) == ',') ++position;
      break;
    case TextStart::At:
      ++position;
      break;
    case TextStart::None:
      return;
  }
  // Characters beyond kPieceChars are dropped but still passed, so the next item starts after the
  // whole text.
  while (!EndsText(CharAt(line, position), rule->terminators)) {
    if (length < kPieceChars) text[length++] = line[position];
    ++position;
  }
  text[length] = '\0';
  // A closing quote belongs to this item; left in place, it would be named as the start of a
  // source-file word.
  if (CharAt(line, position) == '"') ++position;
}

char SwitchLetter(const SwitchName& name) {
  if (name.text[0] == '~') {
    const char c = name.text[1];
    return base::AsciiLower(c);
  }
  return name.text[0];
}

bool IsEndOfLine(const SwitchName& name) { return name.text[0] == '\n'; }

}  // namespace settings
