// What one run of the analyser is asked to do: the switches as the front end reads them, and
// the texts (sources, include paths, defines, names) in full, without the dialogs' limits.
#pragma once

#include <string>
#include <vector>

#include "settings/option_set.h"

namespace talvo {

struct RunSettings {
  settings::OptionSet options;  // every numeric switch, with the front end's defaults and replacements
  std::vector<std::string> sources;       // names and wildcard patterns, in the order given
  std::vector<std::string> sourcePlaces;  // where each was given: "FILE:LINE" or "command line"
  std::vector<std::string> includePaths;  // -I, in order
  bool useIncludeVariable = false;        // -IINCLUDE: also the paths of $INCLUDE
  std::vector<std::string> defines;       // -~d NAME or NAME=VALUE
  std::string topFunction;                // -M
  std::string outputName;                 // -O, without extension
  std::string userTitle;                  // -U
  std::vector<std::string> responseFiles; // every response file read, once each
  int problems = 0;                       // problems reported while reading
};

// The output name when -O gives none.
inline constexpr const char* kDefaultOutputName = "TALVO";

// Reads `TALVO [@RESPONSE | SWITCH | SOURCE]...` with the front end's switch table and reader
// rules. Every problem is reported on standard error as "PROGRAM: FILE:LINE: message".
RunSettings ReadCommandLine(const char* program, int argc, const char* const* argv);

}  // namespace talvo
