#pragma once

namespace veltran {

// Reads a tab size the way the C library's atoi reads a number: leading blanks and tabs skipped,
// an optional sign, then decimal digits up to the first other character; no digits give 0.
// A value beyond the range of int is held at INT_MAX or INT_MIN instead of wrapping.
int ParseTabSize(const char* text);

}  // namespace veltran
