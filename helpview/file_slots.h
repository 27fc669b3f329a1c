#pragma once
// Help files found along a search path, named by slot numbers 1 to 32, with one cached open file.
#include <cstdint>

namespace helpview {

constexpr int kFileSlotCount = 32;

std::uint16_t OpenOnHelpPath(const char* name, int mode);
void CloseFileSlot(std::uint16_t slot);
// Without a buffer: the file's size. Otherwise the number of bytes read at position, 0 on failure.
std::uint32_t ReadFileSlot(std::uint16_t slot, std::uint32_t position, std::uint8_t* buffer, std::uint32_t count);
// The path held by a slot, or none.
const char* FileSlotPath(std::uint16_t slot);

// The path of the running program, taken from /proc/self/exe unless tests set one ("" = unknown).
void SetProgramPath(const char* path);

}  // namespace helpview
