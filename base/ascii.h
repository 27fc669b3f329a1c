// ASCII case: only A-Z and a-z change, whatever the locale (names, keys and switches are ASCII).
// Each works on any character or code type (char, unsigned char, int, char32_t, ...); other
// values come back unchanged.
#pragma once

#include <cstddef>
#include <string_view>

namespace base {

template <class C> constexpr bool IsAsciiUpper(C c) { return c >= 'A' && c <= 'Z'; }
template <class C> constexpr bool IsAsciiLower(C c) { return c >= 'a' && c <= 'z'; }
template <class C> constexpr bool IsAsciiLetter(C c) { return IsAsciiUpper(c) || IsAsciiLower(c); }
template <class C> constexpr C AsciiUpper(C c) { return IsAsciiLower(c) ? static_cast<C>(c - 'a' + 'A') : c; }
template <class C> constexpr C AsciiLower(C c) { return IsAsciiUpper(c) ? static_cast<C>(c - 'A' + 'a') : c; }

// True when a and b are the same text but for the case of ASCII letters.
constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

}  // namespace base
