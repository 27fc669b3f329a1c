// Directory lists: files matching a pattern and "[..]" / "[name]" entries, as on DOS.
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "toolkit/core/control_view.h"
#include "base/ascii.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/window_internal.h"
#include "toolkit/core/kit_state.h"

namespace {

// DlgDirSelect copies at most this many characters, the size of a DOS path buffer.
constexpr std::size_t kSelectLimit = 63;

void CopyLimited(char* buffer, const std::string& s) {
  std::size_t n = std::min(s.size(), kSelectLimit);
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
  for (std::size_t cut = 1; cut < path.size(); ++cut)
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
  std::size_t slash = s.rfind('/');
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

using Entry = DirectoryEntry;


// What kind of file a name is: the directory entry's own type where the file system gives one,
// otherwise (and for symbolic links, which count as what they point to) a stat.
unsigned char KindOf(Entry& e) {
  if (e.type == DT_DIR || e.type == DT_REG) return e.type;
  if (e.type != DT_UNKNOWN && e.type != DT_LNK) return e.type;
  struct stat st;
  e.type = stat(e.name.c_str(), &st) != 0 ? DT_WHT : S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_FIFO;
  return e.type;
}

// Reads the current directory unless the last pass read the same one since the last wait for
// input and it has not changed since.
std::vector<Entry>& ScanCurrentDirectory() {
  DirectoryScan& scan = Kit().session.directoryScan;
  struct stat here;
  if (stat(".", &here) != 0) {
    scan.valid = false;
    scan.entries.clear();
    return scan.entries;
  }
  if (scan.valid && scan.waits == InputWaits() && scan.device == here.st_dev && scan.inode == here.st_ino &&
      scan.changed.tv_sec == here.st_mtim.tv_sec && scan.changed.tv_nsec == here.st_mtim.tv_nsec)
    return scan.entries;
  scan.entries.clear();
  if (DIR* d = opendir(".")) {
    while (dirent* e = readdir(d)) {
      const std::size_t length = std::strlen(e->d_name);
      if ((length == 1 && e->d_name[0] == '.') || (length == 2 && e->d_name[0] == '.' && e->d_name[1] == '.')) continue;
      // Entries are read back with LB_GETTEXT into path buffers of 64 characters.
      if (length + 2 > kSelectLimit) continue;
      unsigned char type = e->d_type;
      if (type != DT_DIR && type != DT_REG && type != DT_LNK && type != DT_UNKNOWN) type = DT_FIFO;  // neither kind
      scan.entries.push_back(Entry{std::string(e->d_name, length), type});
    }
    closedir(d);
  }
  scan.valid = true;
  scan.waits = InputWaits();
  scan.device = here.st_dev;
  scan.inode = here.st_ino;
  scan.changed = here.st_mtim;
  return scan.entries;
}

// Sorts names as strcasecmp orders them, comparing each name's folded form once made.
void SortByName(std::vector<std::string>& names, std::size_t skip) {
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(names.size() - skip);
  for (std::size_t i = skip; i < names.size(); ++i) {
    std::string key = names[i];
    for (char& c : key) c = base::AsciiLower(c);
    keys.emplace_back(std::move(key), i);
  }
  std::sort(keys.begin(), keys.end());
  std::vector<std::string> sorted(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(skip));
  sorted.reserve(names.size());
  for (auto& k : keys) sorted.push_back(std::move(names[k.second]));
  names.swap(sorted);
}

}  // namespace

// Fills a list box; returns TRUE, or FALSE when the directory part does not exist. The pattern
// is matched before anything is asked of a file, and only names that are kept are looked at.
int FillDirectoryList(HWND list, const char* pathSpec, UINT attributes) {
  std::string dir, pattern;
  SplitSpec(pathSpec, &dir, &pattern);
  if (!dir.empty() && chdir(dir.c_str()) != 0) return FALSE;
  if (list == 0) return TRUE;
  bool wantDirs = (attributes & DDL_DIRECTORY) != 0;
  bool exclusive = (attributes & DDL_EXCLUSIVE) != 0 && (attributes & (DDL_DIRECTORY | DDL_DRIVES)) != 0;
  bool hidden = (attributes & DDL_HIDDEN) != 0;
  std::vector<std::string> files, dirs;
  if (wantDirs && CurrentDirectory() != "/") dirs.push_back("[..]");
  for (Entry& e : ScanCurrentDirectory()) {
    if (e.name[0] == '.' && !hidden) continue;
    const bool matches = !exclusive && fnmatch(pattern.c_str(), e.name.c_str(), FNM_CASEFOLD) == 0;
    if (!matches && !wantDirs) continue;
    const unsigned char kind = KindOf(e);
    if (kind == DT_DIR) {
      if (wantDirs) dirs.push_back(Bracketed(e.name));
    } else if (kind == DT_REG && matches) {
      files.push_back(e.name);
    }
  }
  SortByName(files, 0);
  SortByName(dirs, dirs.empty() || dirs[0] != "[..]" ? 0 : 1);
  files.insert(files.end(), std::make_move_iterator(dirs.begin()), std::make_move_iterator(dirs.end()));
  if (GetControlKind(list) == ControlKind::ListBox) {
    SetListBoxItems(list, std::move(files));
    return TRUE;
  }
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& f : files) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.c_str()));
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
    std::size_t n = std::min(pattern.size(), std::strlen(pathSpec));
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
