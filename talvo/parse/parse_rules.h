// What the switches ask of the parse: the compiler arguments and the tracking rules.
#pragma once

#include <string>
#include <vector>

#include "talvo/cli/run_settings.h"

namespace talvo {

struct ParseRules {
  bool trackMacros = true;        // -V 1: #define macros with parameters as user functions
  bool trackLibrary = true;       // -V 2: calls of functions not defined in the sources
  bool trackDeclarations = false; // -V 4: extern and prototype statements as places
  bool trackIndirect = false;     // -V 8: a function's address taken, its name used as a value
  bool expandMacros = true;       // -X 1: calls in a macro with parameters belong to the caller
  bool expandConstants = false;   // -X 2: calls in a macro without parameters always do
  bool keepExpanded = false;      // -X 4: macro expansions kept for the listings
  bool readStructure = true;      // a listing, metrics, identifier or class report is wanted:
  bool readDetails = true;        //   the listing, metrics, comment documentation or heading blocks
  bool readIdentifiers = true;    //   an identifier report (-R)
  bool readClasses = true;        //   the class tree (-~t)
  bool nullFunctions = true;      // -~n 1: references outside every function go to "(null)"
  bool nestedComments = false;    // -~a 1
  bool cppEverywhere = false;     // -~r 1
  std::vector<std::string> arguments;  // for every unit; the language comes per source
};

ParseRules MakeParseRules(const RunSettings& settings);

// The compiler arguments for one source: its language, then the common ones.
std::vector<std::string> ArgumentsFor(const ParseRules& rules, const std::string& source);

}  // namespace talvo
