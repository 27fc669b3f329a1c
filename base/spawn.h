// Starting a program in a child process, with a report of whether its exec succeeded.
#pragma once

#include <sys/types.h>

#include <functional>

namespace base {

// What became of a start. pid -1: no process was made (no pipe or no fork; `error` is the errno).
// Otherwise `error` is 0 when the program runs, or the errno of the child's failed exec (the
// child has then ended with status 127 and still needs reaping).
struct Spawned {
  pid_t pid = -1;
  int error = 0;
};

// Forks; the child runs `prepare` (process group, redirections, signal dispositions), unblocks
// every signal and calls execvp(argv[0], argv). Returns once the exec has happened or failed: a
// failing exec sends its errno through a close-on-exec pipe. `prepare` may fork again and end
// the first child (a detached start); the pipe then reports the grandchild's exec.
Spawned Spawn(const char* const argv[], const std::function<void()>& prepare = {});

// Launch results below 32 are failures, as the desktop build's program start reports them.
inline constexpr int kStartNotFound = 2;
inline constexpr int kStartNoAccess = 5;
inline constexpr int kStartNoMemory = 8;
inline constexpr int kStartNotProgram = 11;

// The launch result of an exec that failed with `error`.
int StartFailure(int error);

}  // namespace base
