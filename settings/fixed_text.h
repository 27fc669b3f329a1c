// Fixed-capacity texts: N characters and a terminating NUL, nothing allocated.
#pragma once

#include <cstddef>
#include <cstring>

namespace settings {

template <std::size_t N>
struct FixedText {
  static constexpr std::size_t capacity = N;
  char text[N + 1] = {};

  constexpr FixedText() = default;
  constexpr FixedText(const char* s) { Assign(s); }

  // Copies at most `limit` characters of `s` (never more than N) and terminates the copy.
  constexpr void Assign(const char* s, std::size_t limit = N) {
    if (limit > N) limit = N;
    std::size_t i = 0;
    for (; i < limit && s[i] != '\0'; ++i) text[i] = s[i];
    text[i] = '\0';
  }
  constexpr void Clear() { text[0] = '\0'; }
  constexpr bool Empty() const { return text[0] == '\0'; }
  const char* c_str() const { return text; }
  std::size_t Length() const { return std::strlen(text); }

  bool operator==(const char* s) const { return std::strcmp(text, s) == 0; }
  bool operator==(const FixedText& other) const { return std::strcmp(text, other.text) == 0; }
};

}  // namespace settings
