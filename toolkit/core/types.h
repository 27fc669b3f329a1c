// The basic types of the window kit, in the Windows 3.0 model.
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using BOOL = int;

// Handles are small integers; 0 is "none".
using HANDLE = std::uint16_t;
using HWND = HANDLE;
using HMENU = HANDLE;
using HINSTANCE = HANDLE;
using HBRUSH = HANDLE;
using HICON = HANDLE;
using HCURSOR = HANDLE;

// The word parameter has 16 bits. The long parameter carries a 32-bit value (MAKELPARAM,
// LOWORD, HIWORD) or an address; it is pointer-sized so that an address fits on this platform.
using WPARAM = std::uint16_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

constexpr WORD LOWORD(std::intptr_t v) { return static_cast<WORD>(static_cast<std::uint32_t>(v) & 0xFFFF); }
constexpr WORD HIWORD(std::intptr_t v) { return static_cast<WORD>((static_cast<std::uint32_t>(v) >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) {
  return static_cast<LPARAM>(static_cast<LONG>((static_cast<DWORD>(hi) << 16) | lo));
}
constexpr LONG MAKELONG(WORD lo, WORD hi) { return static_cast<LONG>((static_cast<DWORD>(hi) << 16) | lo); }

struct RECT {
  int left, top, right, bottom;
};
struct POINT {
  int x, y;
};
