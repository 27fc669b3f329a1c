// The search path the front ends start TALVO along.
#pragma once

namespace shell {

// Adds the program's own folder to the end of PATH: a TALVO found on PATH comes first;
// the one built beside the program is the last resort.
void AppendProgramDirectoryToPath();

}  // namespace shell
