// The names of the new files a save writes beside its target before they replace it:
// ".NAME.PID.SERIAL.new", NAME the target's (at most 64 characters), PID the writing process.
#pragma once

#include <climits>
#include <cstddef>

namespace settings {

// Formats the name of this process's new file number `serial` beside `target`, whose directory
// part is its first `directory` characters. False when the name does not fit.
bool NewFileName(const char* target, std::size_t directory, unsigned serial, char (&name)[PATH_MAX]);

// Removes from a directory the new files (regular files of ours) whose writing process has
// ended: what a save killed between writing and putting its file in place left behind.
void RemoveStaleNewFiles(const char* directory);

}  // namespace settings
