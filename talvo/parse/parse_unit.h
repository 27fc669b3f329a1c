// Parsing one translation unit with libclang into its part of the model.
#pragma once

#include <string>
#include <vector>

#include "talvo/model/unit_model.h"
#include "talvo/parse/parse_rules.h"

namespace talvo {

struct ParsedUnit {
  UnitModel model;
  std::vector<std::string> warnings;  // "FILE:LINE: message": missing headers, errors
  std::uint32_t lines = 0;            // lines of the source itself
  bool parsed = false;                // false: the compiler could not read it at all
  std::size_t libclangBytes = 0;      // what libclang told it held of the translation unit
  std::vector<std::string> includes;  // every header the unit read, as CleanPath gives it
  // Headers not found: the including file and the name written in its #include.
  std::vector<std::pair<std::string, std::string>> missing;
};

// `index` is a libclang CXIndex owned by the calling thread.
ParsedUnit ParseUnit(void* index, const std::string& source, const ParseRules& rules);

// A path as reports show it: "./" and "dir/.." taken out, relative to the current directory
// when it lies below it.
std::string CleanPath(const std::string& path);

}  // namespace talvo
