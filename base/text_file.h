// Whole files in and out.
#pragma once

#include <string>

namespace base {

// The file's bytes as they are; false when it cannot be opened or read.
bool ReadTextFile(const std::string& path, std::string& text);

// Written to a scratch name beside `path` first and renamed, so that a failed write leaves no
// half file and an old file stays whole until the new one is.
bool WriteTextFile(const std::string& path, const std::string& text);

}  // namespace base
