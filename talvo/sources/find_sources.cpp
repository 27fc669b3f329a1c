/*
 * Turns names and wildcard patterns into paths of regular files. FindSources expands the patterns
 * one by one through Matches, which takes an existing file as it stands or else scans a single
 * directory. Patterns that gave nothing are returned separately.
 */
#include "talvo/sources/find_sources.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>

namespace talvo {
namespace {

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A name without wildcards that names no file is looked for in any case too.
std::vector<std::string> Matches(const std::string& pattern) {
  if (pattern.find_first_of("*?") == std::string::npos && IsRegularFile(pattern)) return {pattern};
  const std::size_t slash = pattern.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "" : pattern.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  std::vector<std::string> found;
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return found;
  while (const dirent* entry = readdir(dir)) {
    // Names starting with a dot, "." and ".." among them, need a pattern whose last part starts
    // with one.
    if (entry->d_name[0] == '.' && name[0] != '.') continue;
    if (fnmatch(name.c_str(), entry->d_name, FNM_CASEFOLD | FNM_NOESCAPE) != 0) continue;
    const std::string path = directory + entry->d_name;
    if (IsRegularFile(path)) found.push_back(path);
  }
  closedir(dir);
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

FoundSources FindSources(const std::vector<std::string>& patterns) {
  FoundSources result;
  std::set<std::string> seen;
  for (const std::string& pattern : patterns) {
    const std::vector<std::string> files = Matches(pattern);
    if (files.empty()) result.unmatched.push_back(pattern);
    for (const std::string& file : files) {
      // Paths are compared as text, so "a.c" and "./a.c" count as two files.
      if (seen.insert(file).second) result.files.push_back(file);
    }
  }
  return result;
}

}  // namespace talvo
