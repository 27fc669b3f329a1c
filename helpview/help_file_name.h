#pragma once
// How the viewers complete the name of a help file.

namespace helpview {

// The part of a path after its last "/" or "\".
const char* PathBaseName(const char* path);

// True when the last part of the name holds no ".": the viewers then open the name with ".hlp".
bool NeedsHelpSuffix(const char* name);

}  // namespace helpview
