#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace choose {

// Reads one word as the "%s" conversion does: white space skipped, then every byte up to the
// next white space, whatever the length; only its first `keep` bytes are kept in `word`. False
// at the end of the input with no word read.
bool ReadWord(FILE* in, std::string& word, std::size_t keep);

// Turns "a" to "z" into "A" to "Z" in place; every other byte stays as it is.
void FoldCase(char* text);
void FoldCase(std::string& text);

}  // namespace choose
