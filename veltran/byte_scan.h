// Copies the bytes up to the next one that the tab encoder must look at. A lone blank takes
// one column and is written as it stands, like a letter; a tab, a line end, a quote, or a
// blank that another blank follows (or that ends the range, where the next may follow) needs
// the encoder. The search runs over wide registers where the processor has them (SSE2, AVX2;
// chosen at start) and byte by byte elsewhere.
#pragma once

#include <cstdint>

namespace veltran {

// Copies [p, stop) to `out`, where stop is the first byte in [p, end) that the encoder must
// look at (end when there is none), and returns stop. Whole blocks are stored: up to 32 bytes
// after the copied ones may be written too, but only while the input has that many left, so
// an output that never runs ahead of the input stays inside a buffer as long as the input.
const unsigned char* CopyToSpecialByte(const unsigned char* p, const unsigned char* end, unsigned char* out);

// Bit i set when p[i] is a byte the encoder must look at, for i below 64; a blank is marked
// when p[i + 1] is a blank too. `blanks` gets bit i set when p[i] is a blank. Reads p[0] to p[64].
std::uint64_t SpecialMask64(const unsigned char* p, std::uint64_t* blanks);

// The first byte in [p, end) that is not a blank; end when there is none.
const unsigned char* SkipBlanks(const unsigned char* p, const unsigned char* end);

// Each way of copying, for tests: the byte-by-byte one and those the processor runs (null
// where it cannot).
using ByteCopy = const unsigned char* (*)(const unsigned char*, const unsigned char*, unsigned char*);
ByteCopy ByteCopyScalar();
ByteCopy ByteCopySse2();
ByteCopy ByteCopyAvx2();

}  // namespace veltran
