// Finds the next byte that the tab encoder must look at. A lone blank takes one column and is
// written as it stands, like a letter; a tab, a line end, a quote, or a blank that another
// blank follows (or that ends the range, where the next may follow) needs the encoder. Bytes
// before it are copied as they stand, so the search runs over wide registers where the
// processor has them (SSE2, AVX2; chosen when first used) and byte by byte elsewhere.
#pragma once

// The first byte in [p, end) that the encoder must look at; end when there is none.
const unsigned char* FindSpecialByte(const unsigned char* p, const unsigned char* end);

// Each way of searching, for tests: the byte-by-byte one and those the processor runs (null
// where it cannot).
using ByteScan = const unsigned char* (*)(const unsigned char*, const unsigned char*);
ByteScan ByteScanScalar();
ByteScan ByteScanSse2();
ByteScan ByteScanAvx2();
