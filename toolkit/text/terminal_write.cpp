/*
 * Repeats write() from where the last call ended, since one call may take only part of the buffer.
 */
#include "toolkit/text/terminal_write.h"

#include <cstddef>
#include <unistd.h>

#include <cerrno>

namespace text {

void WriteAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

}  // namespace text
