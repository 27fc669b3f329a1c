#pragma once
// Compiling a parsed help source into a compressed help database or a marked text file.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/vantohelp/help_source.h"

namespace vantohelp {

struct CompileOptions {
  bool huffman = true;
  bool keywords = true;
  bool marked = false;
};

// The file's bytes; false with error set when the source does not fit the format.
bool CompileHelp(const HelpSource& source, const CompileOptions& options, std::vector<std::uint8_t>& out,
                 SourceError& error);

// Reads, parses, checks and compiles source files.
bool CompileFiles(const std::vector<std::string>& files, const CompileOptions& options,
                  std::vector<std::uint8_t>& out, SourceError& error);

}  // namespace vantohelp
