#pragma once
// Help files found along a search path, named by slot numbers 1 to 32, with one cached open file.
#include <cstdint>

namespace helpview {

constexpr int kFileSlotCount = 32;

uint16_t OpenOnHelpPath(const char* name, int mode);
void CloseFileSlot(uint16_t slot);
// Without a buffer: the file's size. Otherwise the number of bytes read at position, 0 on failure.
uint32_t ReadFileSlot(uint16_t slot, uint32_t position, uint8_t* buffer, uint32_t count);
// The path held by a slot, or none.
const char* FileSlotPath(uint16_t slot);

// The path of the running program, taken from /proc/self/exe unless tests set one ("" = unknown).
void SetProgramPath(const char* path);

}  // namespace helpview
