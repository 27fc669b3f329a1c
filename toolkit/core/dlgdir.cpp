// Directory lists: files matching a pattern and "[..]" / "[name]" entries, as on DOS.
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "toolkit/core/dialog.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_internal.h"

namespace {

// DlgDirSelect copies at most this many characters, the size of a DOS path buffer.
constexpr size_t kSelectLimit = 63;

void CopyLimited(char* buffer, const std::string& s) {
  size_t n = std::min(s.size(), kSelectLimit);
  std::memcpy(buffer, s.data(), n);
  buffer[n] = '\0';
}

// The path as the control can show it: whole when it fits, otherwise as much of its end as fits
// after "...".
std::string PathEndThatFits(const std::string& path, HWND control) {
  const Surface* surface = CurrentSurface();
  RECT r{};
  GetClientRect(control, &r);
  const int room = r.right - r.left;
  auto fits = [&](const std::string& t) { return surface->TextWidth(t.c_str(), false) <= room; };
  if (surface == nullptr || room <= 0 || fits(path)) return path;
  for (size_t cut = 1; cut < path.size(); ++cut)
    if (const std::string tail = "..." + path.substr(cut); fits(tail)) return tail;
  return "...";
}

std::string Bracketed(const std::string& name) {
  std::string s;
  s.reserve(name.size() + 2);
  s.push_back('[');
  s.append(name);
  s.push_back(']');
  return s;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool HasWildcard(const std::string& s) { return s.find_first_of("*?[") != std::string::npos; }

std::string CurrentDirectory() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

// Splits a path pattern into a directory to change to (may be empty) and a pattern.
bool SplitSpec(const char* pathSpec, std::string* dir, std::string* pattern) {
  std::string s = pathSpec != nullptr ? pathSpec : "";
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (s.empty()) {
    dir->clear();
    pattern->assign(1, '*');
    return true;
  }
  if (!HasWildcard(s) && IsDirectory(s)) {
    *dir = s;
    pattern->assign(1, '*');
    return true;
  }
  size_t slash = s.rfind('/');
  if (slash == std::string::npos) {
    dir->clear();
    *pattern = s;
  } else {
    if (slash == 0) dir->assign(1, '/');
    else dir->assign(s, 0, slash);
    pattern->assign(s, slash + 1, std::string::npos);
    if (pattern->empty()) pattern->assign(1, '*');
  }
  return true;
}

}  // namespace

// Fills a list box; returns TRUE, or FALSE when the directory part does not exist.
int FillDirectoryList(HWND list, const char* pathSpec, UINT attributes) {
  std::string dir, pattern;
  SplitSpec(pathSpec, &dir, &pattern);
  if (!dir.empty() && chdir(dir.c_str()) != 0) return FALSE;
  if (list == 0) return TRUE;
  bool wantDirs = (attributes & DDL_DIRECTORY) != 0;
  bool exclusive = (attributes & DDL_EXCLUSIVE) != 0 && (attributes & (DDL_DIRECTORY | DDL_DRIVES)) != 0;
  bool hidden = (attributes & DDL_HIDDEN) != 0;
  std::vector<std::string> files, dirs;
  if (DIR* d = opendir(".")) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      // Entries are read back with LB_GETTEXT into path buffers of 64 characters.
      if (name.size() + 2 > kSelectLimit) continue;
      if (name[0] == '.' && !hidden) continue;
      struct stat st;
      if (stat(name.c_str(), &st) != 0) continue;
      if (S_ISDIR(st.st_mode)) {
        if (wantDirs) dirs.push_back(Bracketed(name));
      } else if (S_ISREG(st.st_mode) && !exclusive) {
        if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) files.push_back(name);
      }
    }
    closedir(d);
  }
  auto byName = [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; };
  std::sort(files.begin(), files.end(), byName);
  std::sort(dirs.begin(), dirs.end(), byName);
  if (wantDirs && CurrentDirectory() != "/") dirs.insert(dirs.begin(), "[..]");
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  Window* lw = FindWindowRecord(list);
  DWORD sorted = lw != nullptr ? lw->style & LBS_SORT : 0;
  if (lw != nullptr) lw->style &= ~LBS_SORT;
  for (const std::string& f : files) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.c_str()));
  for (const std::string& f : dirs) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.c_str()));
  if (lw != nullptr) lw->style |= sorted;
  return TRUE;
}

int DlgDirList(HWND dlg, char* pathSpec, int listId, int staticId, UINT attributes) {
  std::string dir, pattern;
  SplitSpec(pathSpec, &dir, &pattern);
  HWND list = listId != 0 ? GetDlgItem(dlg, listId) : 0;
  if (!FillDirectoryList(list, pathSpec, attributes)) return FALSE;
  if (staticId != 0) {
    const HWND shown = GetDlgItem(dlg, staticId);
    SetDlgItemText(dlg, staticId, PathEndThatFits(CurrentDirectory(), shown).c_str());
  }
  // The path is left holding its pattern; it never grows, so a caller's buffer always fits.
  if (pathSpec != nullptr && pattern != pathSpec) {
    size_t n = std::min(pattern.size(), std::strlen(pathSpec));
    std::memcpy(pathSpec, pattern.c_str(), n);
    pathSpec[n] = '\0';
  }
  return TRUE;
}

BOOL DlgDirSelect(HWND dlg, char* buffer, int listId) {
  if (buffer == nullptr) return FALSE;
  buffer[0] = '\0';
  HWND list = GetDlgItem(dlg, listId);
  int sel = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
  if (sel < 0) return FALSE;
  const char* item = GetListBoxItem(list, sel);
  if (item == nullptr) return FALSE;
  std::string s = item;
  if (s.size() >= 2 && s.front() == '[' && s.back() == ']') {
    std::string name = s.substr(1, s.size() - 2);
    name.push_back('/');
    CopyLimited(buffer, name);
    return TRUE;
  }
  CopyLimited(buffer, s);
  return FALSE;
}
