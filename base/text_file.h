// Reading a whole file into a string.
#pragma once

#include <string>

// The file's bytes as they are; false when it cannot be opened or read.
bool ReadTextFile(const std::string& path, std::string& text);
