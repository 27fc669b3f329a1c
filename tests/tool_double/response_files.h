// Reads the items of a TALVO command line and of the response files it names.
#pragma once

#include <string>
#include <vector>

struct ResponseItems {
  std::vector<std::string> switches;      // "-A2", "-Ufoo bar", ...
  std::vector<std::string> sources;       // source names or patterns, as given
  std::vector<std::string> filesRead;     // every response file read, in order
  std::vector<std::string> filesMissing;  // response files that could not be opened
};

// Takes one command-line argument: "@name" reads that file (and the files it names, once each).
void AddArgument(const std::string& argument, ResponseItems& items);
