/*
 * Looks for the dot only in the last part of a path: "docs.v2/guide" still needs the suffix,
 * "guide.txt" does not.
 */
#include "helpview/help_file_name.h"

#include <cstring>

namespace helpview {

const char* PathBaseName(const char* path) {
  const char* base = path;
  for (const char* p = path; *p != '\0'; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  return base;
}

bool NeedsHelpSuffix(const char* name) { return std::strchr(PathBaseName(name), '.') == nullptr; }

}  // namespace helpview
