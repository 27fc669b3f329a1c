// Writing to a terminal or pipe descriptor, safe to call from a signal handler.
#pragma once

#include <cstddef>

namespace text {

// Writes all `n` bytes, going on after interruptions; stops quietly on any other error.
void WriteAll(int fd, const char* p, std::size_t n);

}  // namespace text
