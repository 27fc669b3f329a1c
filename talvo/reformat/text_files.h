// Whole files in and out, for the reformatted sources and the tools beside them.
#pragma once

#include <string>

#include "base/text_file.h"  // ReadTextFile

// Written to a scratch name beside `path` first and renamed, so that a failed write leaves no
// half file and an old file stays whole until the new one is.
bool WriteTextFile(const std::string& path, const std::string& text);
